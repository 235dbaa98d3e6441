/*
 * Works out a scale, a corner and a rotation for a bitmap once per fit and uses them both for
 * painting and for visibleRect(). A scale of 0 means nothing is drawn, whether there is no bitmap
 * or no fit was found. The captioned variant splits its height between a picture and a label and
 * refits the picture on each resize.
 */
#include "viewer/PictureView.h"

#include "core/util/ScreenManager.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/text/OutsideText.h"
#include "viewer/ViewerFit.h"

#include <QLabel>

#include <QPainter>

PictureView::PictureView(const QImage& bitmap, QWidget* parent) : QWidget(parent), photo_(bitmap)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureView::fit(int rotation, bool allowTurn)
{
    if (photo_.isNull())
        return;
    rotation_ = rotation;
    allowTurn_ = allowTurn;
    // Set before the fit is tried, so a view that has no room yet tries again with the same
    // arguments when it is resized.
    fitted_ = true;
    const auto f = viewerfit::pictureFit(photo_.size(), size(), rotation, allowTurn);
    if (!f) {
        scale_ = 0;
        QWidget::update();
        return;
    }
    scale_ = f->scale;
    topLeft_ = f->topLeft;
    drawnRotation_ = f->rotation;
    // The class has its own update(const QImage&), which hides the inherited one, so a repaint has
    // to name QWidget.
    QWidget::update();
}

void PictureView::update(const QImage& bitmap)
{
    // The old state is cleared first: if the new bitmap is null, fit() returns at once and the
    // view stays blank.
    cleanUp();
    photo_ = bitmap;
    fit();
}

void PictureView::cleanUp()
{
    photo_ = QImage();
    fitted_ = false;
    scale_ = 0;
    drawnRotation_ = 0;
    QWidget::update();
}

QRectF PictureView::visibleRect() const
{
    if (photo_.isNull() || scale_ <= 0)
        return {};
    const QSizeF scaled(photo_.width() * scale_, photo_.height() * scale_);
    const QRectF box(topLeft_, scaled);
    if (drawnRotation_ == 0)
        return box;
    // Turns the box about its own centre and returns the upright bounds. A box at (100, 100) sized
    // 400 by 200 has its centre at (300, 200); turned by 90 it becomes 200 by 400 at (200, 0).
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.rotate(drawnRotation_);
    t.translate(-box.center().x(), -box.center().y());
    return t.mapRect(box);
}

void PictureView::resizeEvent(QResizeEvent*)
{
    if (fitted_)
        fit(rotation_, allowTurn_);
}

void PictureView::paintEvent(QPaintEvent*)
{
    if (photo_.isNull() || scale_ <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF scaled(photo_.width() * scale_, photo_.height() * scale_);
    const QPointF centre = topLeft_ + QPointF(scaled.width() / 2, scaled.height() / 2);
    // The painter applies these to the image in reverse order: drawn centred on the origin, it is
    // scaled, turned about its middle, then moved to its place.
    p.translate(centre);
    p.rotate(drawnRotation_);
    p.scale(scale_, scale_);
    p.drawImage(QPointF(-photo_.width() / 2.0, -photo_.height() / 2.0), photo_);
}

PictureViewDesc::PictureViewDesc(const QImage& bitmap, const QString& description, QWidget* parent)
    : QWidget(parent), picture_(new PictureView(bitmap, this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!description.isEmpty() && description != QLatin1String("null")) {
        caption_ = OutsideText::wrappedLabel(description, this);
        caption_->setFont(Ui::font(30));
        Ui::setTextColour(caption_, 0xFFFFFF);
        caption_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        const int m = ScreenManager::px(viewerfit::MARGIN);
        caption_->setContentsMargins(m, m, m, m);
    }
}

void PictureViewDesc::cleanUp() { picture_->cleanUp(); }

void PictureViewDesc::resizeEvent(QResizeEvent*)
{
    // The caption takes what its text needs, up to a third of the height; the picture the rest.
    const int captionHeight = caption_ ? std::min(caption_->heightForWidth(width()), height() / 3) : 0;
    picture_->setGeometry(0, 0, width(), height() - captionHeight);
    // The first fit has to be asked for here, because the picture's own resizeEvent does nothing
    // until fit() has run once.
    picture_->fit();
    if (caption_)
        caption_->setGeometry(0, height() - captionHeight, width(), captionHeight);
}
