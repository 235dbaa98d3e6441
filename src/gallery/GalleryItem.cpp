/*
 * Draws one gallery cell and keeps its state: picture, tap mode, check box, upload progress and
 * banner. setMedia() takes the item and resets the cell when the item or its thumbnail key
 * differs; setThumbnail() then fetches the picture from the cache or through a loader. The setters
 * only change fields and ask for a repaint, and paintEvent() draws everything from those fields.
 * hitAt() uses the same rectangles and conditions as the painting, so a change to one must be made
 * to the other.
 */
#include "gallery/GalleryItem.h"

#include "attachments/AttachmentLoader.h"
#include "core/config/AppConfig.h"
#include "core/files/AttachmentType.h"
#include "core/util/ScreenManager.h"
#include "gallery/GalleryThumbnails.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/busy/Spinner.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// Cuts off the fraction but never goes below 1, so marks and fonts keep a usable size: 48 at a
// scale of 0.5 gives 24, and at 0.01 it gives 1 instead of 0.
int px(double design) { return std::max(1, int(design * ScreenManager::scale())); }
}  // namespace

GalleryItem::GalleryItem(QWidget* parent) : QWidget(parent), spinner_(new Spinner(0x444444, this))
{
    spinner_->hide();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void GalleryItem::dropLoad()
{
    // deleteLater() waits for the event loop, so a loader that is still in the middle of a call is
    // not destroyed under it.
    if (loader_)
        loader_->deleteLater();
    loader_ = nullptr;
}

void GalleryItem::setMedia(const Media& item, bool isCenterAdmin)
{
    // An update that changes only tags, sharing or approval keeps the loaded picture and the mode,
    // which avoids a reload. It must be worked out before media_ is overwritten.
    const bool same = item.id == media_.id && GalleryThumbnails::keyOf(item) == GalleryThumbnails::keyOf(media_);
    media_ = item;
    isCenterAdmin_ = isCenterAdmin;
    if (!same) {
        dropLoad();
        picture_ = QImage();
        shown_ = QImage();
        built_ = false;
        mode_ = Mode::None;
        progress_ = -1;
        setConverting(false);
    }
    // This comes after the reset, which would otherwise set the mode back to None and lose the
    // retry mark.
    if (media_.isRetry)
        setFailed();
    update();
}

void GalleryItem::setThumbnail()
{
    if (built_)
        return;
    // Set before the load starts, so that repeated calls while it runs do not start a second one.
    // setMedia() clears it for a different picture.
    built_ = true;
    const QImage hit = GalleryThumbnails::cached(media_);
    const Mode shown = media_.fileType == AttachmentType::VIDEO ? Mode::PlayVideo : Mode::ViewImage;
    if (!hit.isNull()) {
        picture_ = hit;
        shown_ = QImage();
        // Only an unset mode is replaced: a cell already in Upload or Retry keeps that mode when
        // its picture arrives.
        if (mode_ == Mode::None)
            mode_ = shown;
        update();
        return;
    }
    loader_ = GalleryThumbnails::load(
        media_, size(), this,
        [this, shown](QImage picture) {
            picture_ = picture;
            // The scaled copy must go with the old picture. shownPicture() compares only size and
            // pixel ratio, so a new picture of equal size would otherwise be painted with the old
            // copy.
            shown_ = QImage();
            if (mode_ == Mode::None)
                mode_ = picture.isNull() ? Mode::Reload : shown;
            if (loader_)
                loader_->deleteLater();
            loader_ = nullptr;
            update();
        },
        pictureBox(), devicePixelRatioF());
}

void GalleryItem::setCheckBox(bool shown, bool ticked)
{
    // Read-only items and local ones get no check box even when the list asks for it, and a box
    // that is not shown is never ticked.
    const bool allowed = shown && !media_.readOnly && !media_.isLocal();
    checkShown_ = allowed;
    ticked_ = allowed && ticked;
    update();
}

void GalleryItem::setUploadProgress(int percent)
{
    // A negative value hides the bar and leaves the mode alone; others are limited to 0 to 100, so
    // 130 counts as 100. A value of 0 already switches the mode to Upload.
    progress_ = percent < 0 ? -1 : std::clamp(percent, 0, 100);
    if (progress_ >= 0)
        mode_ = Mode::Upload;
    update();
}

void GalleryItem::setConverting(bool busy)
{
    spinner_->setVisible(busy);
    if (busy)
        spinner_->playAnim();
    else
        spinner_->stopAnim();
}

bool GalleryItem::converting() const { return spinner_->isVisible(); }

void GalleryItem::setFailed()
{
    setConverting(false);
    progress_ = -1;
    mode_ = Mode::Retry;
    update();
}

// Only an item on the server whose approve is 0 can have the banner. A centre administrator sees
// it on each of these, others only where the item is shared and not read-only.
bool GalleryItem::bannerShown() const
{
    if (media_.isLocal() || media_.approve != 0)
        return false;
    return isCenterAdmin_ || (media_.shared() && !media_.readOnly);
}

QRect GalleryItem::tagRect() const
{
    // In a cell 200 wide at scale 1 the mark starts at x 150 and is 48 wide, which leaves 2 pixels
    // to the right edge.
    const int side = px(48);
    return QRect(width() - side - 2, 2, side, side);
}

QRect GalleryItem::checkRect() const
{
    const int side = px(50);
    return QRect(width() - side - 2, height() - side - 2, side, side);
}

GalleryItem::Hit GalleryItem::hitAt(const QPoint& pos) const
{
    // The check box is tested first, so it wins where a small cell makes the two areas overlap.
    if (checkShown_ && checkRect().contains(pos))
        return Hit::CheckBox;
    if (!media_.tags.isEmpty() && !media_.readOnly && tagRect().contains(pos))
        return Hit::TagMark;
    return Hit::Thumbnail;
}

void GalleryItem::mousePressEvent(QMouseEvent* event)
{
    // The place is noted before the event is passed on, since the parent that handles the tap gets
    // the event and not the part of the cell that was hit.
    lastHit_ = hitAt(event->position().toPoint());
    event->ignore();  // the grid tells a tap from a drag
}

const QImage& GalleryItem::shownPicture()
{
    if (picture_.isNull()) {
        shown_ = QImage();
        return shown_;
    }
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = GalleryThumbnails::fittedPixels(picture_.size(), pictureBox(), ratio);
    // Scaling smoothly is costly, so the copy is kept between paints and rebuilt only when the
    // target size or the screen's pixel ratio changes. The size is in device pixels, which keeps
    // the picture sharp on high-density screens.
    if (shown_.isNull() || shown_.size() != pixels || shown_.devicePixelRatio() != ratio) {
        shown_ = pixels == picture_.size() ? picture_ : picture_.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // When no scaling was needed, shown_ shares its data with picture_; QImage detaches on
        // this call, so picture_ keeps its own ratio.
        if (shown_.devicePixelRatio() != ratio)
            shown_.setDevicePixelRatio(ratio);
    }
    return shown_;
}

void GalleryItem::resizeEvent(QResizeEvent*)
{
    spinner_->setScale(ScreenManager::scale());
    spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
}

void GalleryItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect r = rect();
    QColor grey(0xCC, 0xCC, 0xCC);
    grey.setAlphaF(0.25);
    p.fillRect(r, grey);
    p.setPen(QColor(0xCC, 0xCC, 0xCC));
    p.drawRect(r.adjusted(0, 0, -1, -1));

    if (const QImage& shown = shownPicture(); !shown.isNull()) {
        // The image is stored in device pixels but painted in logical ones: 400 pixels at ratio 2
        // take up 200, and centring must use the 200.
        const QSize fitted = shown.deviceIndependentSize().toSize();
        p.drawImage(QPoint((r.width() - fitted.width()) / 2, (r.height() - fitted.height()) / 2), shown);
    }
    // The overlay of the tap mode.
    const int mark = px(60);
    const QRect centre((r.width() - mark) / 2, (r.height() - mark) / 2, mark, mark);
    if (mode_ == Mode::PlayVideo || mode_ == Mode::Retry || mode_ == Mode::Reload) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 120));
        p.drawEllipse(centre);
        p.setPen(Qt::white);
        QFont f = font();
        f.setPixelSize(px(36));
        p.setFont(f);
        p.drawText(centre, Qt::AlignCenter, mode_ == Mode::PlayVideo ? QStringLiteral("\u25B6") : QStringLiteral("\u21BB"));
    }
    if (bannerShown()) {
        const int h = px(30);
        const QRect band(0, r.height() - h, r.width(), h);
        p.fillRect(band, QColor(0x80, 0x80, 0x80, 220));
        p.setPen(Qt::white);
        QFont f = font();
        f.setPixelSize(px(16));
        p.setFont(f);
        p.drawText(band.adjusted(px(10), 0, -px(10), 0), Qt::AlignVCenter | Qt::AlignLeft, AppConfig::ui(msgkey::ui::Label120));
    }
    if (!media_.tags.isEmpty() && !media_.readOnly) {
        const QPixmap icon = Assets::bitmap(media_.shared() ? QStringLiteral("ShareWithParent") : QStringLiteral("Tagged"),
                                            ScreenManager::scale() * 0.8);
        if (!icon.isNull())
            p.drawPixmap(tagRect().topLeft(), icon.scaled(tagRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        else {
            p.setPen(Qt::NoPen);
            p.setBrush(media_.shared() ? QColor(0x2E, 0xA0, 0x43) : QColor(0xF0, 0x90, 0x20));
            p.drawEllipse(tagRect().adjusted(4, 4, -4, -4));
        }
    }
    if (checkShown_) {
        const QRect box = checkRect().adjusted(6, 6, -6, -6);
        p.setOpacity(0.75);
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(Qt::white);
        p.drawRect(box);
        if (ticked_) {
            p.setPen(QPen(QColor(0x1E, 0x88, 0xE5), std::max(2, px(6)), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // The points are fractions of the box, so the tick scales with it. For a box of 38 by
            // 38 at 0,0 they are (7,18), (15,30) and (31,7).
            const QPolygon tick{QPoint(box.left() + box.width() / 5, box.center().y()),
                                QPoint(box.left() + box.width() * 2 / 5, box.bottom() - box.height() / 5),
                                QPoint(box.right() - box.width() / 6, box.top() + box.height() / 5)};
            p.drawPolyline(tick);
        }
        // The bar below must be painted solid, so the opacity of the check box is taken back
        // first.
        p.setOpacity(1.0);
    }
    // Drawn last, over the bottom edge of everything else. Multiplying before dividing keeps the
    // whole-number result right: 200 wide at 35 percent gives 70, while 35 / 100 first would give
    // 0.
    if (progress_ >= 0)
        p.fillRect(QRect(0, r.height() - px(20), r.width() * progress_ / 100, px(20)), Qt::black);
}
