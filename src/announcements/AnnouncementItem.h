#pragma once

#include "announcements/Announcement.h"
#include "view/ui/custom/rows/PostedItemRow.h"

#include <functional>

class ImageButton;

// A row of the announcements list: the title (apostrophe runs collapsed), "Posted on" with the
// day of posting, the bold face while unread, and one row button: Acknowledgement status when
// the announcement asks the parents for an answer, else Viewed by.
class AnnouncementItem : public PostedItemRow {
    Q_OBJECT
public:
    enum class Button { Acknowledge, View };

    explicit AnnouncementItem(QWidget* parent = nullptr);

    void setAnnouncement(const Announcement& announcement);
    const Announcement& announcement() const { return announcement_; }
    Button button() const { return button_; }
    ImageButton* buttonWidget() const { return shownButton(); }

    static Button buttonFor(const Announcement& announcement);

    std::function<void(AnnouncementItem* row, Button button)> onButton;

protected:
    void buttonTapped(int kind) override;

private:
    Announcement announcement_;
    Button button_ = Button::View;
};
