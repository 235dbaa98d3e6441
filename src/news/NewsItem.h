#pragma once

#include "news/News.h"
#include "view/ui/custom/rows/PostedItemRow.h"

#include <functional>

class ImageButton;

// A row of the news list: the title (apostrophe runs collapsed), "Posted on" or, for a draft,
// "Created on" with the day of posting, the bold face while unread, and one row button: for a
// published item Acknowledgement status when it asks for one, else Viewed by; for a draft or an
// item waiting for vetting Edit.
class NewsItem : public PostedItemRow {
    Q_OBJECT
public:
    enum class Button { None, Edit, Acknowledge, View };

    explicit NewsItem(QWidget* parent = nullptr);

    void setNews(const News& news);
    const News& news() const { return news_; }
    void setIsNew(bool isNew);
    Button button() const { return button_; }
    // The button shown, or null.
    ImageButton* buttonWidget() const { return shownButton(); }

    static Button buttonFor(const News& news);

    // A tap on the row button.
    std::function<void(NewsItem* row, Button button)> onButton;

protected:
    void buttonTapped(int kind) override;

private:
    News news_;
    Button button_ = Button::None;
};
