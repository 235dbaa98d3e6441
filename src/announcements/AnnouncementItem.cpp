/*
 * Fills a list row from an announcement and reports taps on its one button. The kind of button
 * follows from the acknowledgement option alone; it travels through the base row as an int and
 * comes back to buttonTapped as the same enum value.
 */
#include "announcements/AnnouncementItem.h"

#include "core/util/DateTimeManager.h"
#include "inbox/InboxType.h"

AnnouncementItem::AnnouncementItem(QWidget* parent) : PostedItemRow(parent) {}

AnnouncementItem::Button AnnouncementItem::buttonFor(const Announcement& a)
{
    // Without an option nothing was asked of the parents: who viewed it is what there is.
    return a.acknowledgementType && a.acknowledgementType->asksAcknowledgement() ? Button::Acknowledge : Button::View;
}

void AnnouncementItem::buttonTapped(int kind)
{
    // A row without a callback ignores the tap; the row passes itself so that the callback can
    // read the announcement it holds now.
    if (onButton)
        onButton(this, Button(kind));
}

void AnnouncementItem::setAnnouncement(const Announcement& a)
{
    announcement_ = a;
    setRead(a.isNew);
    showTexts(a.title, DateTimeManager::formatInboxDate(InboxType::ANNOUNCEMENT, a.postedDate, false));
    button_ = buttonFor(a);
    showButton(int(button_), button_ == Button::Acknowledge ? QStringLiteral("Good") : QStringLiteral("View_up"));
}
