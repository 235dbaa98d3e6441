/*
 * Keeps screens in a stacked widget in the order they were added, the last one on top, and has the
 * mediator map make a mediator on add and drop it on take, which remove and removeAll also go
 * through.
 */
#include "framework/ScreenHost.h"

ScreenHost::ScreenHost(MediatorMap& mediators, QWidget* parent) : QStackedWidget(parent), mediators_(mediators) {}

ScreenHost::~ScreenHost() { removeAll(); }

void ScreenHost::removeAll()
{
    while (QStackedWidget::count() > 0)
        delete take(widget(QStackedWidget::count() - 1));
}

void ScreenHost::add(QWidget* screen)
{
    addWidget(screen);
    setCurrentWidget(screen);
    mediators_.screenAdded(screen);
    emit screenAdded(screen);
}

QWidget* ScreenHost::take(QWidget* screen)
{
    if (!screen || indexOf(screen) < 0)
        return nullptr;
    // The mediator goes first, while the screen is still parented here.
    mediators_.screenRemoved(screen);
    removeWidget(screen);
    screen->setParent(nullptr);
    if (QStackedWidget::count() > 0)
        setCurrentIndex(QStackedWidget::count() - 1);
    emit screenRemoved(screen);
    return screen;
}

void ScreenHost::remove(QWidget* screen)
{
    if (QWidget* w = take(screen))
        w->deleteLater();
}

QWidget* ScreenHost::top() const { return QStackedWidget::count() ? widget(QStackedWidget::count() - 1) : nullptr; }
