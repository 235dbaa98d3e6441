#pragma once

#include "modules/DetailsBody.h"
#include "news/News.h"
#include "news/SharedClassPopup.h"
#include "view/ui/custom/bars/VettingBannerSlot.h"

#include <QPointer>

#include <optional>

class ImageButton;
class VettingNotificationHeader;

// The details panel of the news screen (state 1): the title and day of posting, a banner while
// the item waits for vetting, the text (dates in it add calendar entries), the attachments,
// and for an item that asks for an acknowledgement the option's text and the cut-off day. The
// action button is Edit for a draft or an item waiting for vetting, and Reminder for a
// published item whose cut-off lies ahead; it is shown only once the item's text is there. The
// shared-classes button lists the classes the item was posted to. Raises NewsEvent EDIT_NEWS
// and REMIND_NEWS on itself with the item.
class NewsDetails : public DetailsPanel {
    Q_OBJECT
public:
    NewsDetails(ViewBase* view, QWidget* group, int state);

    void createHeader() override;
    // A new screen scale: the column's sizes and the shown item made again at it.
    void rescale() override;
    void setNews(const std::optional<News>& news);
    const std::optional<News>& news() const { return news_; }

    // The day of a cut-off date as the screens write it: "DD-MMM-YY", in Chinese "5日1月21年";
    // a date-only text is a calendar day, the same in every zone. Empty for no date.
    static QString cutOffDay(const QString& cutOffDate) { return DetailsBody::cutOffDay(cutOffDate); }

    VettingNotificationHeader* banner() const { return banner_->banner(); }
    // The action bar's Edit and Reminder buttons, made on the first showing; one at most visible.
    ImageButton* editButton() const { return editButton_; }
    ImageButton* reminderButton() const { return reminderButton_; }
    ImageButton* sharedButton() const { return sharedButton_; }
    SharedClassPopup* sharedPopup() const { return popup_; }
    void openSharedClasses();
    void closeSharedClasses();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void clearContent();
    bool reminderAhead(const News& news) const;

    std::optional<News> news_;
    ImageButton* sharedButton_;
    VettingBannerSlot* banner_;
    ImageButton* editButton_ = nullptr;
    ImageButton* reminderButton_ = nullptr;
    QPointer<SharedClassPopup> popup_;
};
