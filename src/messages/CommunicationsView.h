#pragma once

#include "messages/MessageStates.h"
#include "modules/ModuleScreen.h"
#include "picking/AttachmentReceiver.h"

class MessageChildSelection;
class MessageComposer;
class MessageConversations;
class MessageListPanel;
class MessageTemplateSelection;

// The messages screen: the thread list (0), a thread (1), the composer (2), the child grid (3)
// and the templates (4) of the selected class. It opens in the model's initialViewState.
class CommunicationsView : public ModuleScreen, public AttachmentReceiver {
    Q_OBJECT
public:
    explicit CommunicationsView(QWidget* parent = nullptr);

    // The teacher id handed to the thread panel and the composer when they are made.
    int userId = 0;

    // The panels once made, else null.
    MessageListPanel* messageList() const;
    MessageConversations* conversations() const;
    MessageComposer* composer() const;
    MessageChildSelection* childSelection() const;
    MessageTemplateSelection* templateSelection() const;

    // A picked or captured file for the composer while it is shown.
    void addAttachmentToList(const QString& file) override;
    void reloadAttachmentLists(const std::optional<Attachment>& turned, const QString& previousUrl) override;
};
