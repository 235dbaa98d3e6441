#pragma once

#include "modules/ModuleScreen.h"
#include "news/NewsStates.h"
#include "picking/AttachmentReceiver.h"

class NewsDetails;
class NewsList;

// The class-news screen: the list (state 0) and the details (state 1) of the selected class's
// items, the composer with its template, class and option pickers, and the reader panels. It
// opens in the model's initialViewState (NewsMediator). Picked files go to the composer.
class NewsView : public ModuleScreen, public AttachmentReceiver {
    Q_OBJECT
public:
    explicit NewsView(QWidget* parent = nullptr);

    // The panels once made, else null.
    NewsList* newsList() const;
    NewsDetails* newsDetails() const;
    void addAttachmentToList(const QString& file) override;
    void reloadAttachmentLists(const std::optional<Attachment>& turned, const QString& previousUrl) override;
};
