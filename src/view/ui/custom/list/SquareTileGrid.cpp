/*
 * Lays child widgets out as rows of equal squares whose side is derived from the grid's width.
 * Adding a tile places it at once, while a resize places them all again through the same tileRect.
 * Height follows from width and tile count, and it is handed to the parent layout both as
 * height-for-width and as the minimum height.
 */
#include "view/ui/custom/list/SquareTileGrid.h"

#include <QResizeEvent>

#include <cmath>

SquareTileGrid::SquareTileGrid(int columns, QWidget* parent) : QWidget(parent), columns_(std::max(1, columns))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// A width of 400 in 4 columns gives 99.75; the floor of zero covers widths too small for the
// quarter pixel.
double SquareTileGrid::sideFor(int width) const { return std::max(0.0, double(width) / columns_ - 0.25); }

void SquareTileGrid::addTile(QWidget* tile)
{
    if (!tile)
        return;
    tile->setParent(this);
    tiles_ << tile;
    tile->setGeometry(tileRect(int(tiles_.size()) - 1));
    // setParent hides the tile, so a grid already on screen must show it.
    if (isVisible())
        tile->show();
    setMinimumHeight(heightForWidth(width()));
    updateGeometry();
}

void SquareTileGrid::clear()
{
    for (const QPointer<QWidget>& t : tiles_)
        delete t.data();
    tiles_.clear();
    setMinimumHeight(0);
    updateGeometry();
}

QList<QWidget*> SquareTileGrid::tiles() const
{
    QList<QWidget*> out;
    for (const QPointer<QWidget>& t : tiles_)
        if (t)
            out << t.data();
    return out;
}

// With side 99.75 the column edges round to 0, 100, 200, 299 and 399, so the third tile is 99 wide
// and its neighbours 100.
QRect SquareTileGrid::tileRect(int index) const
{
    const double side = this->side();
    const int column = index % columns_, row = index / columns_;
    const int x = int(std::lround(side * column)), y = int(std::lround(side * row));
    // Each edge rounded on its own, so the tiles meet without gaps.
    const int right = int(std::lround(side * (column + 1))), bottom = int(std::lround(side * (row + 1)));
    return QRect(x, y, std::max(1, right - x), std::max(1, bottom - y));
}

int SquareTileGrid::heightForWidth(int width) const
{
    // Rounds up: 5 tiles in 4 columns make 2 rows.
    const int rows = (int(tiles_.size()) + columns_ - 1) / columns_;
    return int(std::ceil(sideFor(width) * rows));
}

QSize SquareTileGrid::sizeHint() const
{
    const int w = width() > 0 ? width() : 400;
    return {w, heightForWidth(w)};
}

void SquareTileGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOutTiles();
    const int h = heightForWidth(event->size().width());
    if (minimumHeight() != h)
        setMinimumHeight(h);
}

void SquareTileGrid::layOutTiles()
{
    int i = 0;
    for (const QPointer<QWidget>& t : tiles_)
        if (t)
            t->setGeometry(tileRect(i++));
}
