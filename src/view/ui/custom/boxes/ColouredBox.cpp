/*
 * Paints two simple widgets: a box filled with one colour around a centred row, and a frame that
 * fits a picture inside itself. The frame keeps the picture unscaled and works out its rectangle
 * again at each paint, so a resize needs no extra step.
 */
#include "view/ui/custom/boxes/ColouredBox.h"

#include "view/ui/custom/base/Ui.h"

#include <QHBoxLayout>
#include <QPainter>

// The mask drops the top byte: 0xFFE9E9E9 is kept as 0xE9E9E9.
ColouredBox::ColouredBox(quint32 colour, QWidget* parent) : QWidget(parent), colour_(colour & 0xFFFFFF)
{
    container_ = new QHBoxLayout(this);
    container_->setContentsMargins(0, 0, 0, 0);
    container_->setSpacing(0);
    container_->setAlignment(Qt::AlignCenter);
}

void ColouredBox::addUI(QWidget* element) { container_->addWidget(element, 0, Qt::AlignCenter); }

void ColouredBox::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Ui::colour(colour_)); }

ImageItemContainer::ImageItemContainer(QWidget* parent) : QWidget(parent) {}

void ImageItemContainer::setImage(const QPixmap& image)
{
    image_ = image;
    update();
}

QRect ImageItemContainer::imageRect() const
{
    if (image_.isNull() || width() <= 0 || height() <= 0)
        return {};
    // Dividing by the pixel ratio gives the logical size. A 200 x 100 picture at ratio 1 in a 100
    // x 100 frame becomes 100 x 50, drawn from y 25.
    const QSize fitted = (image_.size() / image_.devicePixelRatio()).scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

void ImageItemContainer::paintEvent(QPaintEvent*)
{
    const QRect target = imageRect();
    if (target.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(target, image_);
}
