/*
 * Stacks an action bar above a content area that takes the remaining height, and forwards the
 * bar's contents to it. ViewBase builds its screen inside contentArea().
 */
#include "view/ui/custom/base/View.h"

#include "view/ui/custom/base/ActionBar.h"
#include "view/ui/custom/base/ViewNavigator.h"

#include <QVBoxLayout>

View::View(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    actionBar_ = new ActionBar(this);
    content_ = new QWidget(this);
    column->addWidget(actionBar_);
    column->addWidget(content_, 1);
}

void View::setActionBarVisible(bool visible)
{
    // Kept apart from the widget because isVisible() is also false while a parent is hidden.
    actionBarVisible_ = visible;
    actionBar_->setVisible(visible);
}

void View::setNavigationContent(const QList<QWidget*>& elements) { actionBar_->setNavigationContent(elements); }
void View::setTitleContent(QWidget* element) { actionBar_->setTitleContent(element); }
void View::setActionContent(const QList<QWidget*>& elements) { actionBar_->setActionContent(elements); }
QList<QWidget*> View::actionContent() const { return actionBar_->actionContent(); }

ViewNavigator* View::navigator() const
{
    // Searched anew at each call, so the answer follows reparenting and is null while the view is
    // outside a navigator.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* nav = qobject_cast<ViewNavigator*>(w))
            return nav;
    return nullptr;
}
