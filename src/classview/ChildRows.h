#pragma once

#include "classes/Child.h"
#include "classview/ChildItem.h"
#include "view/ui/custom/pickers/PersonPicker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSet>
#include <QWidget>

class QVBoxLayout;

// A child photo drawn to fit its square whole, smoothed; empty until the record has one.
class ChildPhoto : public QWidget {
    Q_OBJECT
public:
    explicit ChildPhoto(int side, QWidget* parent = nullptr);
    void setPhoto(const QPixmap& photo);
    const QPixmap& photo() const { return photo_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap photo_;
};

// The base of the child list rows: the full width, 100 high, the photo (80 square) and the
// name in a row, a grey line along the bottom. The child is shown once, when the row is
// first shown; a later child is not. Row kinds add their content in initUI().
class ChildItemBase : public QWidget {
    Q_OBJECT
public:
    explicit ChildItemBase(QWidget* parent = nullptr);

    void setChild(const ChildPtr& child) { child_ = child; }
    const ChildPtr& child() const { return child_; }
    QLabel* nameLabel() const { return nameLabel_; }
    ChildPhoto* photo() const { return photo_; }

protected:
    bool event(QEvent* event) override;
    virtual void initUI() {}
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    QHBoxLayout* contentHGroup;
    QLabel* nameLabel_;
    const double SCALE;

private:
    ChildPtr child_;
    ChildPhoto* photo_;
    bool created_ = false;
};

// The coloured bar under a screen's header that names the child the screen is about, with
// the child's photo (as the record holds it: nothing is loaded). A tap on the photo, while
// enabled and a child is held, asks for the photo full screen (the signal, and a bubbling
// ProfileEvent::VIEW_FULL_PHOTO that the main screen answers with the photo popup).
class ChildInfoSubHeader : public QWidget {
    Q_OBJECT
public:
    explicit ChildInfoSubHeader(unsigned background = 0x000000, unsigned text = 0xFFFFFF, int height = 80, int photoSide = 70,
                                int fontSize = 21, QWidget* parent = nullptr);

    void setChild(const ChildPtr& child);
    const ChildPtr& child() const { return child_; }
    void setEnableImageClick(bool on) { enableImageClick_ = on; }
    bool enableImageClick() const { return enableImageClick_; }

    ChildPhoto* childImage;
    QLabel* childNameLabel;

signals:
    // The full photo is asked for: not editable, rotation 0.
    void viewFullPhoto(const QPixmap& photo, int rotation, bool editable);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QColor background_;
    ChildPtr child_;
    bool enableImageClick_ = true;
};

// A vertical scrolling list of child rows, with one message label for the empty list.
// (ChildList names the list of child records.)
class ChildRowList : public QScrollArea {
    Q_OBJECT
public:
    explicit ChildRowList(QWidget* parent = nullptr);

    void addItem(QWidget* element);
    QWidget* getItemAt(int index) const;
    int count() const;
    void clear();
    void setEmptyMessage(const QString& text);
    int topPadding() const;

private:
    QWidget* group_;
    QVBoxLayout* layout_;
    QLabel* message_ = nullptr;
};

// The grid of multi-select child tiles, three per row, in the picker's frame: a tap shades or
// unshades the tile and raises ClassEvent::CHILD_SELECTED, bubbling from the tile, with the
// child. Every new list starts with no tile shaded. A child of id 0 is the "all" tile
// (TeacherClass::filterList): it selects every other child, and is shaded while all are.
class ChildSelection : public TilePicker<ChildItem> {
    Q_OBJECT
public:
    explicit ChildSelection(QWidget* parent = nullptr);

    // Keeps the list and rebuilds the tiles from it (none for null).
    void setChildren(const std::optional<ChildList>& children);
    const std::optional<ChildList>& children() const { return children_; }
    // The chosen children in the order they were chosen (all at once: in grid order).
    ChildList selectedChildren() const;
    // Marks the tiles of these children as having unread notes (the marks of the tiles shown).
    void markUnread(const QSet<int>& childIds);

private:
    std::optional<ChildList> children_;
};
