/*
 * Lays out and paints a push button whose background comes from a replaceable skin. skinState()
 * turns Qt's enabled, pressed and hover flags into one state, and paintEvent() hands it to the
 * skin before drawing the icon and label on top. sizeHint() and paintEvent() use the same gap and
 * text measure, so a button at its hinted size shows its whole label. A RescaleEvent reaches
 * rescaleIcon(), which subclasses may replace.
 */
#include "view/ui/custom/buttons/SkinnedButton.h"

#include "view/ui/custom/base/Rescale.h"
#include "view/ui/custom/base/Ui.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {
// The text's width rounded up: the whole-pixel advance may round down and have the text
// elided in the room made for it.
int textWidthOf(const QFont& font, const QString& text) { return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text))); }
}  // namespace

SkinnedButton::SkinnedButton(std::unique_ptr<ButtonSkin> skin, QWidget* parent) : QAbstractButton(parent), skin_(std::move(skin))
{
    // Makes Qt send the hover events on which event() repaints.
    setAttribute(Qt::WA_Hover);
    // Focus comes by the Tab key; a click does not take it.
    setFocusPolicy(Qt::TabFocus);
}

SkinnedButton::~SkinnedButton() = default;

void SkinnedButton::setChromeColour(quint32 rgb)
{
    // Drops the top byte, keeping plain RGB.
    chrome_ = rgb & 0xFFFFFF;
    update();
}

void SkinnedButton::setCornerRadius(double designRadius)
{
    cornerRadius_ = designRadius;
    update();
}

void SkinnedButton::setIconPixmap(const QPixmap& pixmap)
{
    pixmap_ = pixmap;
    // The size hint depends on the pixmap, so layouts must ask for it again.
    updateGeometry();
    update();
}

ButtonSkin::State SkinnedButton::skinState() const
{
    // The order is the priority: a disabled button under the mouse is Disabled, and a pressed one
    // is Down although it is hovered as well.
    if (!isEnabled())
        return ButtonSkin::State::Disabled;
    if (isDown())
        return ButtonSkin::State::Down;
    if (underMouse())
        return ButtonSkin::State::Over;
    return ButtonSkin::State::Up;
}

QSize SkinnedButton::minimumSizeHint() const
{
    const QSize m = skin_->minimumDesignSize();
    return QSize(Ui::px(m.width()), Ui::px(m.height()));
}

QSize SkinnedButton::sizeHint() const
{
    const int pad = Ui::px(10);
    const int gap = Ui::px(8);
    int w = 0;
    int h = 0;
    if (!pixmap_.isNull()) {
        // Converts device pixels to logical ones: a 128-pixel image at ratio 2 counts as 64.
        const QSize s = pixmap_.size() / pixmap_.devicePixelRatio();
        w += s.width();
        h = std::max(h, s.height());
    }
    if (!text().isEmpty()) {
        const QFontMetrics fm(font());
        // The gap counts only beside an icon. Where a design pixel is one screen pixel, a 64-wide
        // icon and a 100-wide text give 64 + 8 + 100 + 2 * 10 = 192.
        w += (w ? gap : 0) + textWidthOf(font(), text());
        h = std::max(h, fm.height());
    }
    return QSize(w + 2 * pad, h + 2 * pad).expandedTo(minimumSizeHint());
}

bool SkinnedButton::event(QEvent* e)
{
    if (e->type() == RescaleEvent::eventType()) {
        rescaleIcon(static_cast<RescaleEvent*>(e)->ratio());
        return true;
    }
    if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave)
        update();
    return QAbstractButton::event(e);
}

void SkinnedButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const ButtonSkin::State state = skinState();
    p.setOpacity(skin_->opacity(state));
    skin_->paint(p, *this, state);
    // Set again because a skin may change the painter's opacity; LinkButtonSkin leaves it at 1.0.
    p.setOpacity(skin_->opacity(state));

    const QSize iconSize = pixmap_.isNull() ? QSize() : pixmap_.size() / pixmap_.devicePixelRatio();
    const QFontMetrics fm(font());
    const int gap = (!pixmap_.isNull() && !text().isEmpty()) ? Ui::px(8) : 0;
    // The text gets at most the room the icon and gap leave, and is elided to that. Without an
    // icon the empty QSize has width -1, which makes this room one pixel wider.
    const int textWidth = text().isEmpty() ? 0 : std::min(textWidthOf(font(), text()), width() - iconSize.width() - gap);
    const int total = iconSize.width() + gap + textWidth;
    int x = (width() - total) / 2;
    if (!pixmap_.isNull()) {
        p.drawPixmap(x, (height() - iconSize.height()) / 2, pixmap_);
        x += iconSize.width() + gap;
    }
    if (!text().isEmpty()) {
        p.setPen(palette().color(QPalette::ButtonText));
        p.setFont(font());
        const QString shown = fm.elidedText(text(), Qt::ElideRight, std::max(0, textWidth));
        p.drawText(QRect(x, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, shown);
    }
}

void SkinnedButton::rescaleIcon(double ratio)
{
    if (pixmap_.isNull())
        return;
    // Stretches the current pixmap, not a kept original, so quality lost in one rescale carries
    // into the next.
    QPixmap p = pixmap_.scaled(Rescale::scaled(pixmap_.width(), ratio), Rescale::scaled(pixmap_.height(), ratio),
                               Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // sizeHint() and paintEvent() divide by this ratio, so it must carry over to the new pixmap.
    p.setDevicePixelRatio(pixmap_.devicePixelRatio());
    setIconPixmap(p);
}
