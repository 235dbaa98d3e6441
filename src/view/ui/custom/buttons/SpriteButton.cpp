/*
 * Shows one of two images as the whole button and fixes the widget's size to the up image.
 * Painting picks the image from the pressed state and centres it. On a RescaleEvent the images are
 * fetched again from the sheet if a symbol name was recorded, and otherwise stretched; the fixed
 * size is then renewed.
 */
#include "view/ui/custom/buttons/SpriteButton.h"

#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Rescale.h"

#include <QPainter>

#include <cmath>

SpriteButton::SpriteButton(const QPixmap& up, const QPixmap& down, QWidget* parent)
    : QAbstractButton(parent), up_(up), down_(down)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    setFixedSize(sizeHint());
}

QSize SpriteButton::sizeHint() const { return up_.isNull() ? QSize(0, 0) : up_.size() / up_.devicePixelRatio(); }

// Without a down image the up image stays while pressed.
const QPixmap& SpriteButton::shownState() const { return isDown() && !down_.isNull() ? down_ : up_; }

QPoint SpriteButton::shownOffset() const
{
    const QPixmap& p = shownState();
    const QSize s = p.size() / p.devicePixelRatio();
    // The widget has the up image's size, so a smaller down image is centred: 36 in 40 gives an
    // offset of 2.
    return QPoint((width() - s.width()) / 2, (height() - s.height()) / 2);
}

void SpriteButton::paintEvent(QPaintEvent*)
{
    const QPixmap& p = shownState();
    if (p.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(shownOffset(), p);
}

void SpriteButton::setSheetSymbol(const QString& name, double scale)
{
    // Just records the source; the images shown stay until the next RescaleEvent.
    symbol_ = name;
    symbolScale_ = scale;
}

bool SpriteButton::event(QEvent* e)
{
    if (e->type() == RescaleEvent::eventType()) {
        const double ratio = static_cast<RescaleEvent*>(e)->ratio();
        if (!symbol_.isEmpty()) {
            // 1.0 asks the sheet for the screen scale in force; any other scale is absolute,
            // and one that comes out at exactly 1.0 is asked as the next number above it.
            if (symbolScale_ != 1.0) {
                // The scale accumulates over successive events. For example, 0.5 with ratio 2
                // comes to exactly 1.0 and is nudged up.
                symbolScale_ *= ratio;
                if (symbolScale_ == 1.0)
                    symbolScale_ = std::nextafter(1.0, 2.0);
            }
            up_ = Assets::bitmap(symbol_ + QStringLiteral("_up"), symbolScale_);
            down_ = Assets::bitmap(symbol_ + QStringLiteral("_down"), symbolScale_);
        } else {
            // A null image stays null, which keeps the fallback in shownState() working.
            const auto stretched = [ratio](const QPixmap& p) {
                return p.isNull() ? p
                                  : p.scaled(Rescale::scaled(p.width(), ratio), Rescale::scaled(p.height(), ratio),
                                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            };
            up_ = stretched(up_);
            down_ = stretched(down_);
        }
        // The size was fixed to the old image, so it has to be set anew.
        setFixedSize(sizeHint());
        update();
        return true;
    }
    return QAbstractButton::event(e);
}
