/*
 * Paints a list of cells and reports which one was tapped, in one of three shapes: an even grid,
 * full-width rows, or both mixed. Painting and tap detection both ask cellRect for a cell's place,
 * so what is drawn and what answers a tap agree. Mixed rectangles are worked out ahead by
 * layoutMixed and cached; the other two shapes are computed from the index alone. The shape
 * setters only store numbers, so setItems or setGridWidth must follow them to lay out, resize and
 * repaint.
 */
#include "checklists/ItemGrid.h"

#include "checklists/ChecklistScores.h"
#include "core/util/TextManager.h"

#include <QMouseEvent>
#include <QPainter>

ItemGrid::ItemGrid(QWidget* parent) : QWidget(parent) { setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); }

void ItemGrid::setItems(const QList<Cell>& cells, int width)
{
    cells_ = cells;
    for (Cell& c : cells_)
        c.score = 0;
    width_ = qMax(30, width);
    layoutMixed();
    setFixedSize(sizeHint());
    update();
}

void ItemGrid::setGridWidth(int width)
{
    width_ = qMax(30, width);
    layoutMixed();
    setFixedSize(sizeHint());
    update();
}

void ItemGrid::setScore(int itemId, int score)
{
    for (Cell& c : cells_)
        if (c.id == itemId)
            c.score = score;
    update();
}

void ItemGrid::setShape(int columns, int heightDivisor)
{
    columns_ = qMax(1, columns);
    heightDivisor_ = qMax(1, heightDivisor);
    // A row height of 0 is what makes cellRect, isRow and sizeHint choose the even grid.
    rowHeight_ = 0;
    mixed_ = false;
}

void ItemGrid::setRows(int rowHeight)
{
    rowHeight_ = qMax(10, rowHeight);
    mixed_ = false;
}

// Column count and divisor are kept from setShape, which must therefore come before this call:
// called afterwards it would switch the mixing off again.
void ItemGrid::setMixedRows(int rowHeight)
{
    rowHeight_ = qMax(10, rowHeight);
    mixed_ = true;
}

void ItemGrid::layoutMixed()
{
    mixedRects_.clear();
    if (!mixed_)
        return;
    // With width 300, 3 columns, divisor 5 and row height 40, a cell is 100 by 60. For cell, wide,
    // cell the tops are 0, 60 and 100.
    const int w = width_ / columns_, h = width_ / heightDivisor_;
    int y = 0, column = 0;
    for (const Cell& c : cells_) {
        if (c.wide) {
            // A line only partly filled is closed first, or the wide row would lie over its cells.
            if (column > 0) {
                y += h;
                column = 0;
            }
            mixedRects_ << QRect(0, y, width_, rowHeight_);
            y += rowHeight_;
            continue;
        }
        mixedRects_ << QRect(column * w, y, w, h);
        if (++column == columns_) {
            column = 0;
            y += h;
        }
    }
}

void ItemGrid::setScoreAt(int index, int score)
{
    if (index < 0 || index >= cells_.size())
        return;
    cells_[index].score = score;
    update();
}

void ItemGrid::clearScores()
{
    for (Cell& c : cells_)
        c.score = 0;
    update();
}

QRect ItemGrid::cellRect(int index) const
{
    // An index without a cached rectangle gives a null QRect, which contains no point and meets no
    // repaint area.
    if (mixed_)
        return mixedRects_.value(index);
    if (rowHeight_ > 0)
        return QRect(0, index * rowHeight_, width_, rowHeight_);
    const int w = width_ / columns_, h = width_ / heightDivisor_;
    return QRect((index % columns_) * w, (index / columns_) * h, w, h);
}

QColor ItemGrid::cellColour(int index) const { return QColor::fromRgb(ChecklistScores::colour(cells_.at(index).score)); }

QSize ItemGrid::sizeHint() const
{
    if (mixed_) {
        int bottom = 0;
        // QRect::bottom() is top + height - 1, so 1 is added to get the real lower edge.
        for (const QRect& r : mixedRects_)
            bottom = qMax(bottom, r.bottom() + 1);
        return {width_, qMax(rowHeight_, bottom) + 1};
    }
    if (rowHeight_ > 0)
        return {width_, qMax(1, int(cells_.size())) * rowHeight_ + 1};
    // Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows. An empty grid still gets the
    // height of one row.
    const int rows = (int(cells_.size()) + columns_ - 1) / columns_;
    return {width_, qMax(1, rows) * (width_ / heightDivisor_) + 1};
}

void ItemGrid::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xF3F3F3));
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    QFont rowFont(family_.isEmpty() ? TextManager::getFontName() : family_);
    QFont cellFont = rowFont;
    rowFont.setPixelSize(qMax(10, rowHeight_ / 2));
    // The text size follows the column width: 300 wide with 3 columns gives 300 / 16 = 18 pixels,
    // and never less than 10.
    cellFont.setPixelSize(qMax(10, width_ / (columns_ * 5 + 1)));
    for (int i = 0; i < cells_.size(); ++i) {
        const QRect r = cellRect(i);
        // Cells outside the area to repaint are skipped, which keeps scrolling through a long
        // sheet cheap.
        if (!r.intersects(e->rect()))
            continue;
        const bool row = isRow(i);
        p.setFont(row ? rowFont : cellFont);
        p.setPen(cellColour(i));
        const Qt::Alignment align = row ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
        p.drawText(r.adjusted(4, 2, -4, -2), int(align) | Qt::TextWordWrap, cells_.at(i).title);
    }
}

void ItemGrid::mouseReleaseEvent(QMouseEvent* e)
{
    if (!tappable_ || e->button() != Qt::LeftButton)
        return;
    for (int i = 0; i < cells_.size(); ++i)
        if (cellRect(i).contains(e->position().toPoint())) {
            emit tapped(i);
            return;
        }
}
