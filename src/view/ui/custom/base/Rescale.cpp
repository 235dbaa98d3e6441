/*
 * Multiplies the pixel sizes stored in live widgets by one ratio. tree() turns away ratios that
 * would change nothing, visit() walks the widgets depth first, and rescaleWidget() changes one
 * widget with its layouts before a RescaleEvent lets it redo the sizes it keeps itself. The
 * current values are the only input and each result is rounded, so a second pass builds on the
 * rounded values of the first. screens() takes another road: it asks panels and screens to rescale
 * themselves.
 */
#include "view/ui/custom/base/Rescale.h"

#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/base/ViewBase.h"
#include "view/ui/custom/base/ViewPanel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

QEvent::Type RescaleEvent::eventType()
{
    // Registered on the first call and kept: a second registration would give another number, and
    // receivers that compare types would miss the event.
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

int RescaleEvent::scaled(int pixels) const { return Rescale::scaled(pixels, ratio_); }

namespace Rescale {

int scaled(int pixels, double ratio)
{
    // Zero means no size and Qt layouts use -1 for an unset spacing, so neither may turn into a
    // real size.
    if (pixels <= 0)
        return pixels;
    // Halves round away from zero: 15 at 1.5 is 22.5 and gives 23. A 1 pixel line at 0.4 would
    // round to 0 and vanish, so it stays 1.
    return std::max(1, int(std::lround(pixels * ratio)));
}

namespace {

using Rescale::scaled;

QSize scaledMinimum(QSize s, double r) { return {scaled(s.width(), r), scaled(s.height(), r)}; }

QSize scaledMaximum(QSize s, double r)
{
    // QWIDGETSIZE_MAX is Qt's mark for no maximum. Scaled down, it would become an ordinary limit,
    // so it passes through.
    const auto one = [r](int v) { return v >= QWIDGETSIZE_MAX ? v : scaled(v, r); };
    return {one(s.width()), one(s.height())};
}

QMargins scaledMargins(const QMargins& m, double r)
{
    return {scaled(m.left(), r), scaled(m.top(), r), scaled(m.right(), r), scaled(m.bottom(), r)};
}

// The style's own value (a layout whose margin or spacing was never set reads it) stays.
int scaledUnlessStyle(int value, int styleValue, double r) { return value == styleValue ? value : scaled(value, r); }

// Inner layouts first: one whose spacing was never set reads its parent layout's, which must
// still be the old one then.
void rescaleLayout(QLayout* layout, QWidget* owner, double r)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        // Items that hold a widget are left alone here; visit() reaches those widgets as children.
        if (QSpacerItem* space = item->spacerItem()) {
            const QSize s = space->sizeHint();
            const QSizePolicy p = space->sizePolicy();
            // The policies are handed back because changeSize() resets them to Minimum when they
            // are left out, and an expanding space would stop expanding.
            space->changeSize(scaled(s.width(), r), scaled(s.height(), r), p.horizontalPolicy(), p.verticalPolicy());
        } else if (QLayout* inner = item->layout()) {
            rescaleLayout(inner, owner, r);
        }
    }
    const QStyle* style = owner->style();
    const auto metric = [style, owner](QStyle::PixelMetric m) { return style->pixelMetric(m, nullptr, owner); };
    const QMargins m = layout->contentsMargins();
    // Each side is compared on its own. With a style margin of 9 and a ratio of 2, a left margin
    // of 9 stays 9 while a top margin of 10 becomes 20.
    layout->setContentsMargins(scaledUnlessStyle(m.left(), metric(QStyle::PM_LayoutLeftMargin), r),
                               scaledUnlessStyle(m.top(), metric(QStyle::PM_LayoutTopMargin), r),
                               scaledUnlessStyle(m.right(), metric(QStyle::PM_LayoutRightMargin), r),
                               scaledUnlessStyle(m.bottom(), metric(QStyle::PM_LayoutBottomMargin), r));
    const int hStyle = metric(QStyle::PM_LayoutHorizontalSpacing);
    const int vStyle = metric(QStyle::PM_LayoutVerticalSpacing);
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        grid->setHorizontalSpacing(scaledUnlessStyle(grid->horizontalSpacing(), hStyle, r));
        grid->setVerticalSpacing(scaledUnlessStyle(grid->verticalSpacing(), vStyle, r));
    } else if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        form->setHorizontalSpacing(scaledUnlessStyle(form->horizontalSpacing(), hStyle, r));
        form->setVerticalSpacing(scaledUnlessStyle(form->verticalSpacing(), vStyle, r));
    } else if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
        // A box layout has one spacing, which runs along its direction, so a row is compared with
        // the horizontal style value and a column with the vertical one.
        const bool across = box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft;
        box->setSpacing(scaledUnlessStyle(box->spacing(), across ? hStyle : vStyle, r));
    }
    // A spacer does not tell its layout that its size changed, so the cached sizes have to be
    // dropped here.
    layout->invalidate();
}

QPixmap scaledPixmap(const QPixmap& p, double r)
{
    const QSize s = p.size();
    // size() counts device pixels. A 40 pixel picture with a device pixel ratio of 2 shows at 20;
    // at ratio 1.5 it becomes 60 pixels, and with its old device pixel ratio set again it shows at
    // 30.
    QPixmap out = p.scaled(scaled(s.width(), r), scaled(s.height(), r), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    out.setDevicePixelRatio(p.devicePixelRatio());
    return out;
}

void rescaleWidget(QWidget* w, double r)
{
    // Equal limits go through the same rounding, so a widget of fixed size stays fixed: 41 at 1.5
    // gives 62 for both.
    const QSize min = w->minimumSize();
    const QSize max = w->maximumSize();
    w->setMinimumSize(scaledMinimum(min, r));
    w->setMaximumSize(scaledMaximum(max, r));
    // A style sheet's padding gives the margins of its own (at no scale).
    if (!w->styleSheet().contains(QLatin1String("padding")))
        w->setContentsMargins(scaledMargins(w->contentsMargins(), r));
    // Only the sizes in pixels are design sizes; a size in points is the style's.
    if (w->testAttribute(Qt::WA_SetFont) && w->font().pixelSize() > 0) {
        QFont f = w->font();
        f.setPixelSize(scaled(f.pixelSize(), r));
        w->setFont(f);
    }
    if (QLayout* layout = w->layout())
        rescaleLayout(layout, w, r);
    if (auto* label = qobject_cast<QLabel*>(w)) {
        const QPixmap picture = label->pixmap();
        // A label that shows text has a null picture, and setting a picture would wipe the text.
        if (!picture.isNull())
            label->setPixmap(scaledPixmap(picture, r));
        if (label->margin() > 0)
            label->setMargin(scaled(label->margin(), r));
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        const QSize was = button->iconSize();
        if (!button->icon().isNull()) {
            // An icon of one picture is never drawn larger than it: make it again at the new size.
            button->setIcon(QIcon(scaledPixmap(button->icon().pixmap(was), r)));
            button->setIconSize(scaledMinimum(was, r));
        } else {
            // A size set for an icon to come; the style's own stays.
            const QStyle* style = w->style();
            const int tool = style->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, w);
            const int push = style->pixelMetric(QStyle::PM_ButtonIconSize, nullptr, w);
            if (was.width() != tool && was.width() != push)
                button->setIconSize(scaledMinimum(was, r));
        }
    }
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
        bool sized = false;
        // `sized` stays false on a box that never went through Ui::sizeCheckBox(). For the others
        // that call stores the new side, from which the next pass starts.
        const int side = box->property(Ui::CHECK_SIDE_PROPERTY).toInt(&sized);
        if (sized)
            Ui::sizeCheckBox(box, scaled(side, r));
    }
    w->updateGeometry();
}

void visit(QWidget* w, double r, const std::function<bool(QWidget*)>& skip)
{
    for (QObject* o : w->children()) {
        auto* child = qobject_cast<QWidget*>(o);
        if (!child || child->isWindow() || (skip && skip(child)))
            continue;
        // Reached only by child widgets that are neither windows nor skipped; a skipped child's
        // whole subtree gets neither new sizes nor an event. The root itself is never put to
        // `skip`.
        visit(child, r, skip);
    }
    rescaleWidget(w, r);
    RescaleEvent e(r);
    // Sent, not posted: the handler has run by the time the call returns, so the event can live on
    // the stack.
    QCoreApplication::sendEvent(w, &e);
}

}  // namespace

void screens(QWidget* host)
{
    // The search goes to all depths, so panels a ViewBase has parked under its hidden child are
    // rescaled too and fit when they come back.
    for (ViewPanel* panel : host->findChildren<ViewPanel*>())
        panel->rescale();
    for (ViewBase* screen : host->findChildren<ViewBase*>())
        screen->rescaleTitleBar();
}

void tree(QWidget* root, double ratio, const std::function<bool(QWidget*)>& skip)
{
    // Written as !(ratio > 0) so that NaN is turned away along with zero and negatives. At a ratio
    // of 1 no RescaleEvent is sent either.
    if (!root || !(ratio > 0) || std::abs(ratio - 1.0) < 1e-9)
        return;
    visit(root, ratio, skip);
}

}  // namespace Rescale
