/*
 * Paints button backgrounds for three looks, driven by the state that the host passes in. The
 * standard look picks a gradient per state, tints it with the host's chrome colour, then layers
 * shading and an outline over it. The flat and link looks draw nothing unless the button is
 * hovered or pressed. The skins keep no state of their own and read size, radius and colour from
 * the host at each paint.
 */
#include "view/ui/custom/buttons/ButtonSkin.h"

#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/SkinnedButton.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

// Up and Disabled share the default pair; a disabled button differs through ButtonSkin::opacity().
QPair<quint32, quint32> ImageButtonSkin::gradient(State state)
{
    switch (state) {
    case State::Over:
        return {0xBBBDBD, 0x9FA0A1};
    case State::Down:
        return {0xAAAAAA, 0x929496};
    default:
        return {0xFFFFFF, 0xD8D8D8};
    }
}

quint32 ImageButtonSkin::tint(quint32 rgb, quint32 chromeColour)
{
    quint32 out = 0;
    for (int shift : {16, 8, 0}) {
        // Worked in int because the sum can leave the byte range before clamping. White with
        // chrome 0x6699CC gives red 255 + 102 - 204 = 153, green 204 and blue 255, so 0x99CCFF;
        // chrome 0xCCCCCC leaves a colour unchanged.
        const int c = int((rgb >> shift) & 0xFF) + int((chromeColour >> shift) & 0xFF) - 0xCC;
        out |= quint32(std::clamp(c, 0, 255)) << shift;
    }
    return out;
}

void ImageButtonSkin::paint(QPainter& p, const SkinnedButton& host, State state) const
{
    // The half-pixel inset centres the one-pixel outline on a pixel row or column, which keeps its
    // straight edges sharp under antialiasing.
    const QRectF r = QRectF(host.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = std::max(0, Ui::px(host.cornerRadius()));
    const quint32 chrome = host.chromeColour();
    auto rounded = [&](const QRectF& rect) {
        QPainterPath path;
        path.addRoundedRect(rect, radius, radius);
        return path;
    };
    p.setRenderHint(QPainter::Antialiasing);

    if (state == State::Down) {
        // Inner shadows first, so the pressed button looks sunk.
        p.fillRect(QRectF(r.left(), r.top(), r.width(), 1), Ui::colour(0x000000, 0.25));
        p.fillRect(QRectF(r.left(), r.top() + 1, r.width(), 1), Ui::colour(0x000000, 0.07));
        p.fillRect(QRectF(r.left(), r.top() + 1, 1, r.height() - 2), Ui::colour(0x000000, 0.07));
        p.fillRect(QRectF(r.right() - 1, r.top() + 1, 1, r.height() - 2), Ui::colour(0x000000, 0.07));
    }

    const auto [top, bottom] = gradient(state);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, Ui::colour(tint(top, chrome)));
    fill.setColorAt(1, Ui::colour(tint(bottom, chrome)));
    p.fillPath(rounded(r), fill);

    // Low light over the lower half, a highlight over the upper half.
    QLinearGradient low(r.topLeft(), r.bottomLeft());
    // A gradient holds its first stop's colour before that stop, so the upper half stays fully
    // transparent.
    low.setColorAt(0.5, Ui::colour(0x000000, 0.0));
    low.setColorAt(1.0, Ui::colour(0x000000, 0.08));
    p.fillPath(rounded(r), low);
    if (state != State::Down) {
        QLinearGradient high(r.topLeft(), r.bottomLeft());
        high.setColorAt(0.0, Ui::colour(0xFFFFFF, 0.33));
        high.setColorAt(0.5, Ui::colour(0xFFFFFF, 0.0));
        p.fillPath(rounded(r), high);
    } else {
        p.setPen(QPen(Ui::colour(0x000000, 0.25), 1));
        p.drawPath(rounded(r.adjusted(1, 1, -1, -1)));
        p.setPen(QPen(Ui::colour(0x000000, 0.09), 1));
        p.drawPath(rounded(r.adjusted(2, 2, -2, -2)));
    }
    // The outline comes last so that the fills do not cover its inner half.
    p.setPen(QPen(Ui::colour(0x000000, state == State::Down ? 0.6 : 0.45), 1));
    p.drawPath(rounded(r));
}

void FlatIconSkin::paint(QPainter& p, const SkinnedButton& host, State state) const
{
    if (state != State::Over && state != State::Down)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = Ui::px(8);
    QPainterPath path;
    path.addRoundedRect(QRectF(host.rect()), radius, radius);
    p.fillPath(path, Ui::colour(0x000000, state == State::Down ? DOWN_ALPHA : OVER_ALPHA));
}

void LinkButtonSkin::paint(QPainter& p, const SkinnedButton& host, State state) const
{
    if (state != State::Over && state != State::Down)
        return;
    // Multiplied into the opacity the host has set rather than replacing it. Pressed, at a host
    // opacity of 1.0, the fill ends at 0.15 * 0.85 = 0.1275.
    p.setOpacity(p.opacity() * (state == State::Down ? 0.85 : 1.0));
    p.fillRect(host.rect(), Ui::colour(FILL_COLOUR, FILL_ALPHA));
    // The painter is left at full opacity, not at the value it came with;
    // SkinnedButton::paintEvent sets its own again before drawing the icon and label.
    p.setOpacity(1.0);
}
