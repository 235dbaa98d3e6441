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
    setFixedSize(sizeHint());
    update();
}

void ItemGrid::setGridWidth(int width)
{
    width_ = qMax(30, width);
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

void ItemGrid::clearScores()
{
    for (Cell& c : cells_)
        c.score = 0;
    update();
}

QRect ItemGrid::cellRect(int index) const
{
    const int w = width_ / 3, h = width_ / 5;
    return QRect((index % 3) * w, (index / 3) * h, w, h);
}

QColor ItemGrid::cellColour(int index) const { return QColor::fromRgb(ChecklistScores::colour(cells_.at(index).score)); }

QSize ItemGrid::sizeHint() const
{
    const int rows = (int(cells_.size()) + 2) / 3;
    return {width_, qMax(1, rows) * (width_ / 5) + 1};
}

void ItemGrid::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xF3F3F3));
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    QFont f(TextManager::getFontName());
    f.setPixelSize(qMax(10, width_ / 16));
    p.setFont(f);
    for (int i = 0; i < cells_.size(); ++i) {
        const QRect r = cellRect(i);
        if (!r.intersects(e->rect()))
            continue;
        p.setPen(cellColour(i));
        p.drawText(r.adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap, cells_.at(i).title);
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
