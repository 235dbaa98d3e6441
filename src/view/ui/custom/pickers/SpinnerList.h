#pragma once

#include <QPointer>
#include <QStandardItemModel>
#include <QWidget>

class QAbstractItemDelegate;

// A spinning wheel: the entries stand one above the other and the selected one sits in the
// middle between two rules. A finger spins it with momentum and it comes to rest on an
// entry, which becomes the selection; a tap on an entry or the Up and Down keys select too.
// Entries are maps with "label" (shown) and "data".
class SpinnerList : public QWidget {
    Q_OBJECT
public:
    explicit SpinnerList(QWidget* parent = nullptr);

    void setEntries(const QVariantList& entries);
    int count() const { return model_.rowCount(); }
    QVariant entryAt(int index) const;
    const QAbstractItemModel* model() const { return &model_; }

    int selectedIndex() const { return selected_; }
    // Selects without animation; -1 only for an empty wheel. Raises no change signal.
    void setSelectedIndex(int index);
    QVariant selectedItem() const { return entryAt(selected_); }

    // Draws the rows; the wheel does not own it unless it is its child.
    void setItemDelegate(QAbstractItemDelegate* delegate);
    void setTextAlignment(Qt::Alignment align)
    {
        alignment_ = align;
        update();
    }
    int rowHeight() const;
    // The row drawn at a point of the wheel, or -1.
    int indexAt(const QPoint& pos) const;
    QRect rowRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user moved the selection (spin, tap or key).
    void changed();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void select(int index, bool byUser);
    void settle();
    void updateSnap();
    qreal restingOffset(int index) const { return index * rowHeight(); }

    QStandardItemModel model_;
    QPointer<QAbstractItemDelegate> delegate_;
    Qt::Alignment alignment_ = Qt::AlignCenter;
    int selected_ = -1;
    qreal offset_ = 0;  // content position: the selected row rests at index * rowHeight
    QPoint pressPos_;
    bool pressed_ = false;
    int wheelDelta_ = 0;
};
