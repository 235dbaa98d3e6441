#pragma once

#include "events/Schedule.h"
#include "view/ui/custom/base/ViewPanel.h"

#include <QDateTime>

#include <optional>

class ImageButton;
class QVBoxLayout;
class SubHeaderBar;
class TextDisplay;

// The details panel of the events screen (state 1): the title and date of the event, its text
// (links live, dates in it add calendar entries). The Reminder button shows once the text is
// there and while the event is more than a day ahead in the centre's time. Raises
// ScheduleEvent::REMIND_EVENT on itself with the event.
class ScheduleDetails : public ViewPanel {
    Q_OBJECT
public:
    ScheduleDetails(ViewBase* view, QWidget* group, int state);

    void createHeader() override;
    // Shows an event: the title and date at once, the text when it is there.
    void setSchedule(const Schedule& schedule);
    const std::optional<Schedule>& schedule() const { return schedule_; }
    // Empties the heading and the text.
    void cleanContent();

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
    ImageButton* reminderButton_ = nullptr;
};
