#include "view/ui/custom/base/ViewNavigator.h"

#include "view/ui/custom/base/View.h"

ViewNavigator::ViewNavigator(MediatorMap& mediators, QWidget* parent) : ScreenHost(mediators, parent), mediators_(mediators)
{
    connect(this, &ScreenHost::screenAdded, this, [this](QWidget* w) {
        if (auto* v = qobject_cast<View*>(w))
            v->addedToNavigator(mediators_);
    });
    connect(this, &ScreenHost::screenRemoved, this, [this](QWidget* w) {
        if (auto* v = qobject_cast<View*>(w))
            v->removedFromNavigator(mediators_);
    });
}

// The views leave while the navigator is still a navigator: the base's destructor would
// report their removal to a navigator that is already gone.
ViewNavigator::~ViewNavigator() { removeAll(); }

void ViewNavigator::setFirstView(View* view)
{
    while (count() > 0)
        remove(top());
    if (view)
        add(view);
}

void ViewNavigator::pushView(View* view)
{
    if (view)
        add(view);
}

void ViewNavigator::popView()
{
    if (count() > 1)
        remove(top());
}

void ViewNavigator::popToFirstView()
{
    while (count() > 1)
        remove(top());
}

View* ViewNavigator::activeView() const { return qobject_cast<View*>(top()); }
View* ViewNavigator::firstView() const { return count() ? qobject_cast<View*>(widget(0)) : nullptr; }
