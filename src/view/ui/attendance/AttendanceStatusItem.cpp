#include "view/ui/attendance/AttendanceStatusItem.h"

#include "core/util/ScreenManager.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

AttendanceStatusItem::AttendanceStatusItem(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    const int m = Ui::px(10);
    column->setContentsMargins(m, m, m, m);
    column->setSpacing(0);
    picture_ = new QLabel(this);
    picture_->setAlignment(Qt::AlignCenter);
    // The picture gives way to the tile's size rather than holding the tile at its own.
    picture_->setMinimumSize(1, 1);
    label_ = Ui::plainLabel({}, this);
    label_->setFont(Ui::font(26, true));
    label_->setAlignment(Qt::AlignCenter);
    label_->setContentsMargins(0, 0, 0, Ui::px(10));
    column->addStretch(1);
    column->addWidget(picture_, 0, Qt::AlignHCenter);
    column->addWidget(label_, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

void AttendanceStatusItem::setIcon(const QString& name)
{
    icon_ = Assets::bitmap(name, 3 * ScreenManager::scale());
    fitPicture();
}

// At most its drawn size, and never more than the room the label leaves in the tile.
void AttendanceStatusItem::fitPicture()
{
    if (icon_.isNull()) {
        picture_->clear();
        return;
    }
    const QMargins m = layout()->contentsMargins();
    const int roomW = width() - m.left() - m.right();
    const int roomH = height() - m.top() - m.bottom() - label_->sizeHint().height();
    QSize side = icon_.size();
    if (roomW > 0 && roomH > 0 && (side.width() > roomW || side.height() > roomH))
        side = side.scaled(roomW, roomH, Qt::KeepAspectRatio);
    if (picture_->pixmap().size() != side)
        picture_->setPixmap(side == icon_.size() ? icon_ : icon_.scaled(side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QSize AttendanceStatusItem::sizeHint() const
{
    const QMargins m = layout()->contentsMargins();
    const QSize text = label_->sizeHint();
    return {std::max(icon_.width(), text.width()) + m.left() + m.right(), icon_.height() + text.height() + m.top() + m.bottom()};
}

void AttendanceStatusItem::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    fitPicture();
}

void AttendanceStatusItem::setText(const QString& text) { label_->setText(text); }

void AttendanceStatusItem::setSelected(bool selected)
{
    selected_ = selected;
    update();
}

void AttendanceStatusItem::setCurrent(bool current)
{
    current_ = current;
    update();
}

void AttendanceStatusItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (selected_)
        p.fillRect(rect(), Ui::colour(0x000000, SHADE_ALPHA));
    if (current_) {
        QPen pen(Ui::colour(FRAME_COLOUR), FRAME_WIDTH, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The line is centred on the rectangle's edge: inset by half its width to keep it whole.
        const double half = FRAME_WIDTH / 2.0;
        p.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    }
}

void AttendanceStatusItem::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit tapped();
    QWidget::mouseReleaseEvent(e);
}
