#pragma once

#include "announcements/Announcement.h"
#include "modules/DetailsBody.h"

#include <QDateTime>

#include <optional>

class ImageButton;

// The details panel of the announcements screen (state 1): the title and day of posting, the
// text (dates in it add calendar entries), the attachments and, for an announcement that asks
// the parents for an answer, the option's text and the cut-off day. The Reminder button is
// shown once the text is there and while the cut-off lies ahead. Raises AnnouncementEvent
// REMIND_ANNOUNCEMENT on itself with the announcement.
class AnnouncementDetails : public DetailsPanel {
    Q_OBJECT
public:
    AnnouncementDetails(ViewBase* view, QWidget* group, int state);

    void createHeader() override;
    void setAnnouncement(const std::optional<Announcement>& announcement);
    const std::optional<Announcement>& announcement() const { return announcement_; }
    void clear();

    // Whether the cut-off lies ahead of `now`. The cut-off is the centre's time (GMT+08:00), as
    // the cut-off line shows it, whatever the device's zone; a day without a time lasts until
    // 23:59:59; the time may follow a blank or a "T". No date, or not a date, has passed.
    static bool cutOffAhead(const QString& cutOffDate, const QDateTime& now);

    ImageButton* reminderButton() const { return reminderButton_; }

private:
    std::optional<Announcement> announcement_;
    ImageButton* reminderButton_ = nullptr;
};
