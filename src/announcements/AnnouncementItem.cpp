#include "announcements/AnnouncementItem.h"

#include "core/util/DateTimeManager.h"
#include "core/util/StringManager.h"
#include "inbox/InboxType.h"
#include "view/ui/custom/base/ElidedLabel.h"
#include "view/ui/custom/buttons/ImageButton.h"

AnnouncementItem::AnnouncementItem(QWidget* parent) : InboxContentBase(false, parent) {}

AnnouncementItem::Button AnnouncementItem::buttonFor(const Announcement& a)
{
    // Without an option nothing was asked of the parents: who viewed it is what there is.
    return a.acknowledgementType && a.acknowledgementType->asksAcknowledgement() ? Button::Acknowledge : Button::View;
}

ImageButton* AnnouncementItem::make(const QString& icon, Button which)
{
    auto* b = new ImageButton(icon);
    connect(b, &QAbstractButton::clicked, this, [this, which] {
        if (onButton)
            onButton(this, which);
    });
    addButton(b);
    return b;
}

void AnnouncementItem::setAnnouncement(const Announcement& a)
{
    announcement_ = a;
    setRead(a.isNew);
    titleLabel->setText(StringManager::removeMultipleSingleQoutes(a.title));
    dateLabel->setText(DateTimeManager::formatInboxDate(InboxType::ANNOUNCEMENT, a.postedDate, false));
    button_ = buttonFor(a);
    if (button_ == Button::Acknowledge && !acknowledge_)
        acknowledge_ = make(QStringLiteral("Good"), Button::Acknowledge);
    if (button_ == Button::View && !view_)
        view_ = make(QStringLiteral("View_up"), Button::View);
    for (ImageButton* b : {acknowledge_, view_})
        if (b)
            b->setVisible(b == buttonWidget());
}
