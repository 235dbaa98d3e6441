#pragma once

#include "view/ui/custom/popups/PopUpBase.h"

#include <QStringList>

class ImageButton;
class QGridLayout;
class QLabel;

// The classes an item was posted to, a page at a time: a title, previous and next arrows,
// the page's names numbered across pages ("1.)  Class A") in columns, and a close button.
class SharedClassPopup : public PopUpBase {
    Q_OBJECT
public:
    explicit SharedClassPopup(QWidget* parent = nullptr);

    // The names to list, how many a page and in how many columns; shows the first page.
    void setValues(const QStringList& names, int perPage = 10, int columnsPerPage = 2);
    // Where the popup lies: as wide as `area`, `gap` design px below its top.
    void setArea(QWidget* area, double gap);

    int page() const { return page_; }
    void previous();
    void next();
    // The shown page, column by column.
    const QList<QStringList>& columns() const { return columns_; }
    // Design px of each column of the shown page.
    int columnWidth() const { return columnWidth_; }

    ImageButton* previousArrow() const { return previous_; }
    ImageButton* nextArrow() const { return next_; }
    ImageButton* closeButton() const { return close_; }
    // The arrows' opacity (0.5 dimmed, 1 full).
    double previousAlpha() const;
    double nextAlpha() const;

protected:
    void place() override;

private:
    void draw();
    void setArrow(ImageButton* arrow, bool shown, bool enabled);

    QStringList names_;
    int perPage_ = 10;
    int columnsPerPage_ = 2;
    int page_ = 1;
    QList<QStringList> columns_;
    int columnWidth_ = 0;
    QWidget* area_ = nullptr;
    double gap_ = 0;
    QGridLayout* grid_;
    ImageButton* previous_;
    ImageButton* next_;
    ImageButton* close_;
};
