#pragma once

#include "gallery/Media.h"
#include "view/ui/custom/popups/PopUpBase.h"

#include <QList>

class ButtonIcon;
class MyButton;
class QHBoxLayout;
class QLabel;
class SpriteButton;

// The question before gallery items are deleted: title Label89, the question Text56 as
// plain text, OK (MessagePopUpEvent OK) and the close image (CANCEL), each closing it. A
// close without an answer (the back key) leaves it unanswered: its opener counts that as a
// cancel.
class DeleteMediaPopup : public PopUpBase {
    Q_OBJECT
public:
    explicit DeleteMediaPopup(QWidget* parent = nullptr);
    // The sheet's OK button, drawn the same in either language (null without the sheet).
    SpriteButton* okButton() const;
    SpriteButton* closeImage() const { return close_; }
    bool answered() const { return hasAnswered(); }

protected:
    void place() override;

private:
    ButtonIcon* ok_;
    SpriteButton* close_;
};

// The children tagged on one item, a page at a time in columns, each with a mark when the
// parents liked the item and one when they shared it.
class MediaSharedListPopup : public PopUpBase {
    Q_OBJECT
public:
    // What one page shows: the records [first, end), the width of each column in design
    // pixels, and the two arrows.
    struct Page {
        int first = 0;
        int end = 0;
        QList<int> columnWidths;
        QList<int> columnStarts;  // the record each column begins with
        bool arrowsShown = true;
        bool previousEnabled = false;
        bool nextEnabled = false;
    };
    static Page pageOf(int count, int page, int recordsPerPage = 10, int columnsPerPage = 2);

    explicit MediaSharedListPopup(QWidget* parent = nullptr);

    // The item's tags (never empty) and the paging; shows page 1.
    void setValues(const QList<MediaTag>& tags, int recordsPerPage = 10, int columnsPerPage = 2);
    int page() const { return page_; }
    void showPage(int page);
    QString title() const;
    // The texts of the rows shown, in order.
    QStringList rowTexts() const;
    SpriteButton* previousArrow() const { return previous_; }
    SpriteButton* nextArrow() const { return next_; }
    SpriteButton* closeImage() const { return close_; }

protected:
    void place() override;

private:
    QList<MediaTag> tags_;
    int perPage_ = 10;
    int columns_ = 2;
    int page_ = 1;
    QLabel* title_;
    SpriteButton* previous_;
    SpriteButton* next_;
    SpriteButton* close_;
    QWidget* content_;
    QHBoxLayout* columnsLayout_;
};
