#pragma once

#include "events/Schedule.h"
#include "view/ui/custom/base/ViewPanel.h"

#include <QDateTime>
#include <QList>
#include <QPointer>

#include <optional>

class ImageButton;
class ScheduleMediaItem;
class ShareSelectionPopup;
class QVBoxLayout;
class SubHeaderBar;
class TextDisplay;

// The details panel of the events screen (state 1): the title and date of the event, its text
// (links live, dates in it add calendar entries) and a row per attachment (ScheduleMediaItem)
// under a thin rule: the pictures, then the videos, then the other files. The Reminder button
// shows once the text is there and while the event is more than a day ahead in the centre's
// time. Raises on itself ScheduleEvent::REMIND_EVENT with the event, and the share chooser's
// ShareLikeMediaEvent::SHARE (the rows' events bubble through it).
class ScheduleDetails : public ViewPanel {
    Q_OBJECT
public:
    ScheduleDetails(ViewBase* view, QWidget* group, int state);

    void createHeader() override;
    // Shows an event: the title and date at once, the text when it is there.
    void setSchedule(const Schedule& schedule);
    const std::optional<Schedule>& schedule() const { return schedule_; }
    // Empties the heading and the text and removes the media rows.
    void cleanContent();
    // The share chooser, modal over the screen, for one of the rows' media.
    void showShareMediaPopup(const Attachment& media);
    // The first row of that media id takes the record and shows its like or share count.
    void updateLikeStatus(const Attachment& media);
    void updateShareStatus(const Attachment& media);
    QList<ScheduleMediaItem*> mediaRows() const { return rows_; }
    ShareSelectionPopup* sharePopup() const;

    // The attachments in the order of their rows: the pictures, then the videos, then the other
    // files, each kind in the event's order. The pictures and videos are numbered for the
    // viewer (no from 1, the videos after the last picture) and marked as the event's gallery.
    static AttachmentList rowOrder(const AttachmentList& attachments);
    // The pictures and videos of rows in that order: the list the viewer steps through.
    static AttachmentList viewerList(const AttachmentList& rows);

    SubHeaderBar* subHeader() const { return subHeader_; }
    TextDisplay* text() const { return text_; }
    ImageButton* reminderButton() const { return reminderButton_; }

private:
    std::optional<Schedule> schedule_;
    SubHeaderBar* subHeader_;
    QVBoxLayout* content_;
    TextDisplay* text_;
    QWidget* rule_;
    QVBoxLayout* rowsBox_;
    QList<ScheduleMediaItem*> rows_;
    QPointer<ShareSelectionPopup> chooser_;
    ImageButton* reminderButton_ = nullptr;
};
