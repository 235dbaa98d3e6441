#include "view/ui/attendance/BorderedLinkButtonSkin.h"

#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/SkinnedButton.h"

#include <QPainter>

void BorderedLinkButtonSkin::paint(QPainter& p, const SkinnedButton& host, State state) const
{
    const double line = std::max(1, Ui::px(BORDER_WIDTH));
    const QRectF border = QRectF(host.rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    p.setPen(QPen(Ui::colour(BORDER_COLOUR), line));
    p.setBrush(Ui::colour(host.chromeColour()));
    p.drawRect(border);
    if (state != State::Over && state != State::Down)
        return;
    const double before = p.opacity();
    p.setOpacity(before * (state == State::Down ? 0.85 : 1.0));
    p.fillRect(border.adjusted(line / 2, line / 2, -line / 2, -line / 2), Ui::colour(FILL_COLOUR, FILL_ALPHA));
    p.setOpacity(before);
}
