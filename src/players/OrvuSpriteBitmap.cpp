/*
 * Draws a symbol's artwork once into an image of its own and shows that image as a pixmap item.
 * The constructor does all the work: it settles the pixel size, renders a duplicate of the symbol
 * through a temporary scene and takes over the symbol's alpha. Later changes to the symbol do not
 * reach the bitmap.
 */
#include "players/OrvuSpriteBitmap.h"

#include "animation/Clip.h"
#include "core/util/LogManager.h"

#include <QGraphicsScene>
#include <QPainter>

#include <cmath>

namespace orvu {
namespace {

// A fresh copy of the symbol's artwork at its first frame, for drawing.
QGraphicsItem* artworkOf(const anim::Node* source)
{
    // Only a clip yields artwork; for another kind of node the image keeps its size but stays
    // transparent.
    if (const auto* clip = qobject_cast<const anim::Clip*>(source)) {
        anim::Clip* copy = clip->duplicate(nullptr, nullptr);
        copy->setTransform(QTransform());
        copy->setPos(0, 0);
        return copy;
    }
    return nullptr;
}

}  // namespace

OrvuSpriteBitmap::OrvuSpriteBitmap(const anim::Node* source, double scaleX, double scaleY, double width, double height,
                                   bool constrain, QGraphicsItem* parent)
    : QGraphicsPixmapItem(parent)
{
    setTransformationMode(Qt::SmoothTransformation);
    if (!source)
        return;
    const QRectF own = source->childrenBoundingRect();
    double w = width, h = height;
    // Only when both are 0 does the symbol decide: 100 wide, m11 of 2 and scaleX 0.5 give 100
    // pixels. A single 0 is taken as given and refused below.
    if (width == 0 && height == 0) {
        w = own.width() * source->transform().m11() * scaleX;
        h = own.height() * source->transform().m22() * scaleY;
    }
    const int pw = int(constrain ? std::floor(w) : std::ceil(w));
    const int ph = int(constrain ? std::floor(h) : std::ceil(h));
    if (pw < 1 || ph < 1 || pw > 16384 || ph > 16384) {
        LogManager::log(QStringLiteral("OrvuSpriteBitmap: a bitmap of %1 x %2 pixels cannot be made").arg(w).arg(h));
        return;
    }
    QImage image(pw, ph, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The scene takes ownership of the duplicate and deletes it when the block ends.
        QGraphicsScene scene;
        QGraphicsItem* art = artworkOf(source);
        if (art) {
            scene.addItem(art);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.scale(scaleX, scaleY);
            // From the origin only: what lies left of or above it stays out.
            scene.render(&painter, QRectF(0, 0, pw / scaleX, ph / scaleY), QRectF(0, 0, pw / scaleX, ph / scaleY),
                         Qt::IgnoreAspectRatio);
        }
    }
    image_ = image;
    setPixmap(QPixmap::fromImage(image_));
    setOpacity(source->colorTransform().ma * source->opacity());
}

void OrvuSpriteBitmap::dispose()
{
    image_ = QImage();
    setPixmap(QPixmap());
}

}  // namespace orvu
