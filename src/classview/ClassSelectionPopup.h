#pragma once

#include "classes/TeacherClass.h"
#include "view/ui/custom/popups/PopUpBase.h"

#include <QPointer>

class ClassItem;
class QScrollArea;

// The panel of all the teacher's classes, three square tiles per row, each a third of the
// panel's width, scrolling vertically. A pick (a tile's ClassEvent::CLASS_SELECTED) closes
// the popup and bubbles on to it, where the opener hears it; a tap outside the panel closes
// it without a pick. A loading veil covers it from its making until hidden.
class ClassSelectionPopup : public PopUpBase {
    Q_OBJECT
public:
    explicit ClassSelectionPopup(QWidget* parent = nullptr);
    ~ClassSelectionPopup() override;

    // The classes shown, in order; the grid is built from them once, when the popup opens.
    void setSelection(const TeacherClassList& classes) { selection_ = classes; }
    const TeacherClassList& selection() const { return selection_; }
    void setLoaderVisibility(bool visible);
    bool isLoaderVisible() const;
    // Each tile takes the count of the class at its place in selection(); the veil goes.
    void updateClassLists();

    // Where the popup goes, in the coordinates of the window; until given it fills the window.
    void setPlacement(const QRect& inWindow);

    const QList<ClassItem*>& items() const { return items_; }
    QScrollArea* scroller() const { return scroller_; }

protected:
    void place() override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGrid();
    void layoutTiles();

    TeacherClassList selection_;
    QList<ClassItem*> items_;
    QScrollArea* scroller_;
    QWidget* grid_;
    QWidget* veil_;
    QWidget* frame_;
    QRect placement_;
    bool built_ = false;
    bool picked_ = false;
};
