#include "view/ui/custom/base/AfterFirstPaint.h"

#include <QEvent>
#include <QWidget>

void AfterFirstPaint::run(QWidget* screen, QObject* context, std::function<void()> work)
{
    if (!screen) {
        QTimer::singleShot(0, context, std::move(work));
        return;
    }
    auto* watch = new AfterFirstPaint(context, std::move(work));
    screen->installEventFilter(watch);
    connect(screen, &QObject::destroyed, watch, &AfterFirstPaint::fire);
}

AfterFirstPaint::AfterFirstPaint(QObject* context, std::function<void()> work) : QObject(context), work_(std::move(work))
{
    limit_.setSingleShot(true);
    connect(&limit_, &QTimer::timeout, this, &AfterFirstPaint::fire);
    limit_.start(MAX_WAIT_MS);
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        fire();
    }
    return false;
}

void AfterFirstPaint::fire()
{
    if (!work_)
        return;
    limit_.stop();
    QTimer::singleShot(0, parent(), std::move(work_));
    work_ = nullptr;
    deleteLater();
}
