#pragma once

#include <QEvent>

#include <functional>

class QWidget;

// Sent to each widget of a tree that Rescale::tree takes to a new screen scale, after the
// widget's own sizes, fonts and pictures and those of its children were multiplied by the
// ratio. A widget that keeps sizes of its own (a cached pixel size, a picture of the sheet)
// takes them again here; what it sets stays.
class RescaleEvent : public QEvent {
public:
    static QEvent::Type eventType();

    explicit RescaleEvent(double ratio) : QEvent(eventType()), ratio_(ratio) {}
    // The new scale over the one the widget was built at.
    double ratio() const { return ratio_; }
    // A pixel size of the old scale at the new one; a size of at least one pixel keeps one.
    int scaled(int pixels) const;

private:
    double ratio_;
};

namespace Rescale {
// A pixel size of the old scale at the new one (ratio: new scale over old); a size of at least
// one pixel keeps one.
int scaled(int pixels, double ratio);

// Takes a tree of widgets built at one screen scale to another: their set minimum and maximum
// sizes, contents margins and pixel-sized fonts, their layouts' margins, spacings and fixed
// spaces, the labels' pictures, the buttons' icons and the toolkit's sized check boxes, all
// times `ratio`; then each widget gets a RescaleEvent (children before their parent). Values
// the style gives (a layout's default margin and spacing, a font by points) stay as they are;
// a layout cannot tell a margin or spacing set to the style's own value from one never set, so
// such a value stays too.
// Windows of their own and the subtrees `skip` names are left out.
void tree(QWidget* root, double ratio, const std::function<bool(QWidget*)>& skip = {});

// The screen scale changed: every panel of the screens under `host` (a navigator) takes it
// (ViewPanel::rescale) and every screen its title bar (ViewBase::rescaleTitleBar).
void screens(QWidget* host);
}  // namespace Rescale
