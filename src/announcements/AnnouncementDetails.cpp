/*
 * Shows one announcement under a sub-header and decides whether the teacher may send a reminder
 * for it. setAnnouncement is the way in: it stores the record, empties the widgets and fills them
 * as far as the record goes, title and date first, the rest only once the text is there. The
 * reminder button belongs to the header and is made by createHeader, so the code that fills the
 * panel has to cope with its absence. A click on it raises the stored announcement, not the one
 * shown when the button was made.
 */
#include "announcements/AnnouncementDetails.h"

#include "announcements/AnnouncementEvent.h"
#include "attachments/rows/AttachmentDisplayCommonView.h"
#include "core/config/AppConfig.h"
#include "core/util/Clock.h"
#include "core/util/DateTimeManager.h"
#include "core/util/StringManager.h"
#include "inbox/InboxType.h"
#include "modules/AcknowledgementOption.h"
#include "modules/ModuleScreen.h"
#include "modules/DetailsBody.h"
#include "view/ui/custom/bars/SubHeaderBar.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/text/TextDisplay.h"

#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimeZone>
#include <QVBoxLayout>

AnnouncementDetails::AnnouncementDetails(ViewBase* view, QWidget* group, int state) : DetailsPanel(view, group, state)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    subHeader_ = new SubHeaderBar(InboxType::ANNOUNCEMENT);
    box->addWidget(subHeader_);

    body_ = new DetailsBody;
    box->addWidget(body_, 1);
}

void AnnouncementDetails::createHeader()
{
    ViewBase* screen = parentView();
    screen->addBackButton([this] { parentView()->onPreviousState(); });
    // Made at the first header only and then used again; a second button here would mean a second
    // connection and lose the state setAnnouncement gave the first. It starts hidden and disabled
    // because no announcement with a text has been set yet.
    if (!reminderButton_) {
        reminderButton_ = new ImageButton(QStringLiteral("Reminder_up"));
        reminderButton_->hide();
        reminderButton_->setEnabled(false);
        connect(reminderButton_, &QAbstractButton::clicked, this, [this] {
            if (announcement_)
                EventDispatcher::of(this)->dispatch(AnnouncementEvent(AnnouncementEvent::REMIND_ANNOUNCEMENT, announcement_));
        });
    }
    screen->setActionContent({reminderButton_});
    screen->removeResultLabel();
}

// Empties the widgets only. setAnnouncement stores announcement_ before it calls this, so
// resetting the field here would lose the new record.
void AnnouncementDetails::clear()
{
    subHeader_->clear();
    body_->clear();
}

bool AnnouncementDetails::cutOffAhead(const QString& cutOffDate, const QDateTime& now)
{
    const std::optional<QDate> day = DateTimeManager::readDate(cutOffDate);
    if (!day || !day->isValid())
        return false;
    // The end of the day stands unless a full time follows the date. With "2024-05-10" the cut-off
    // is 23:59:59 at GMT+08:00, which is 15:59:59 UTC: a now of 15:59:58 UTC gives true, 15:59:59
    // UTC gives false, since the comparison is strict.
    QTime time(23, 59, 59);
    static const QRegularExpression clock(QStringLiteral("(?:T|\\s)(\\d{1,2}):(\\d{2}):(\\d{2})"));
    if (const auto m = clock.match(cutOffDate); m.hasMatch())
        time = QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The pattern checks digits, not ranges: "2024-05-10 25:00:00" matches, but hour 25 makes an
    // invalid QTime and the cut-off counts as passed.
    if (!time.isValid())
        return false;
    return QDateTime(*day, time, QTimeZone(8 * 3600)) > now;
}

void AnnouncementDetails::setAnnouncement(const std::optional<Announcement>& announcement)
{
    announcement_ = announcement;
    clear();
    // Disabled before the early returns below, so that without an announcement or its text no
    // reminder can be clicked.
    if (reminderButton_)
        reminderButton_->setEnabled(false);
    if (!announcement)
        return;
    subHeader_->setTitle(StringManager::removeMultipleSingleQoutes(announcement->title));
    subHeader_->setIsEditable(false);
    subHeader_->setDate(announcement->postedDate);
    if (!announcement->hasContent())
        return;

    if (reminderButton_) {
        reminderButton_->setEnabled(true);
        reminderButton_->setVisible(cutOffAhead(announcement->cutOffDate, Clock::now()));
    }
    body_->showBody(announcement->content, announcement->title, announcement->attachments);
    if (announcement->acknowledgementType && announcement->acknowledgementType->asksAcknowledgement())
        body_->showOption(announcement->acknowledgementType->id, AppConfig::ui(msgkey::ui::Label183), announcement->cutOffDate);
}
