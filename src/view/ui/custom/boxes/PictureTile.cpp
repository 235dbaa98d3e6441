/*
 * Lays out a picture over a name and paints the ground and border behind them. Construction and
 * each resize run the same layout, which places the picture first and then fits the name into what
 * is left. Selection only changes the ground colour, and a tap is only reported through onTap, so
 * the owner has to call setSelected itself.
 */
#include "view/ui/custom/boxes/PictureTile.h"

#include "view/ui/custom/base/ElidedLabel.h"
#include "view/ui/custom/base/Ui.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

PictureTile::PictureTile(const QString& name, double nameDesignSize, int maxLines, QWidget* parent)
    : QWidget(parent), nameSize_(nameDesignSize), maxLines_(std::max(1, maxLines))
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(name);
    picture_ = new QLabel(this);
    picture_->setAlignment(Qt::AlignCenter);
    name_ = new ElidedLabel(name, maxLines_, this);
    name_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    name_->setFont(Ui::font(nameSize_));
    layOut();
}

void PictureTile::setPicture(const QPixmap& picture)
{
    // The full-size picture is kept because each resize scales from it again; scaling the shown
    // copy would lose detail each time.
    source_ = picture;
    showPicture();
}

void PictureTile::showPicture()
{
    if (source_.isNull() || picture_->width() <= 0 || picture_->height() <= 0) {
        picture_->setPixmap(QPixmap());
        return;
    }
    picture_->setPixmap(source_.scaled(picture_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void PictureTile::setSelected(bool on)
{
    selected_ = on;
    update();
}

void PictureTile::setSelectionColour(const QColor& colour)
{
    mark_ = colour;
    update();
}

QColor PictureTile::groundColour() const
{
    if (!selected_)
        return Qt::white;
    // The mark at its opacity over white.
    const double a = mark_.alphaF();
    // Black at opacity 0.2 gives 0 * 0.2 + 255 * 0.8 = 204 for each channel.
    const auto over = [a](int c) { return int(std::lround(c * a + 255 * (1 - a))); };
    return QColor(over(mark_.red()), over(mark_.green()), over(mark_.blue()));
}

void PictureTile::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void PictureTile::layOut()
{
    const int w = width(), h = height();
    const int top = std::max(1, h / 40);
    // A 200 x 200 tile gets a 160 x 130 picture box at x 20, y 5; the name then starts at y 135
    // with 64 pixels of height.
    const QSize box(w * 8 / 10, h * 65 / 100);
    picture_->setGeometry((w - box.width()) / 2, top, box.width(), box.height());
    showPicture();
    // The name takes the room under the picture, inside the border.
    const int nameTop = picture_->geometry().bottom() + 1;
    const QRect room(2, nameTop, std::max(1, w - 4), std::max(1, h - 1 - nameTop));
    // An earlier pass may have lowered the limit at its end, so the full one is restored before
    // measuring.
    name_->setMaxLines(maxLines_);
    name_->setGeometry(room);
    QFont font = Ui::font(nameSize_);
    // Tries whole steps down to 60%: a design size of 21 is tried from 21 to 13, since 12 is below
    // 12.6. The first size with no cut text and enough height wins.
    for (double size = nameSize_; size >= nameSize_ * 0.6; size -= 1) {
        font = Ui::font(size);
        name_->setFont(font);
        const int lines = int(name_->shownLines().size());
        if (!name_->isElided() && lines * QFontMetrics(font).lineSpacing() <= room.height())
            break;
    }
    // When no size fitted, the smallest one tried stays and the limit drops to the whole lines
    // that fit: 64 pixels at a line spacing of 30 allow 2.
    const int fitting = std::max(1, room.height() / std::max(1, QFontMetrics(font).lineSpacing()));
    name_->setMaxLines(std::min(maxLines_, fitting));
}

void PictureTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), groundColour());
    p.setPen(QPen(Qt::black, 1));
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so without
    // the -1 the right and bottom edges would fall outside the tile.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PictureTile::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap)
        onTap();
}
