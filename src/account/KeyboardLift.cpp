#include "account/KeyboardLift.h"

#include "platform/DeviceServices.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/input/SoftKeyboard.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

KeyboardLift::KeyboardLift(QLineEdit* input) : QObject(input), input_(input), settle_(new QTimer(this))
{
    settle_->setSingleShot(true);
    settle_->setInterval(SETTLE_MS);
    connect(settle_, &QTimer::timeout, this, &KeyboardLift::lift);
    input->installEventFilter(this);
    connect(&SoftKeyboard::instance(), &SoftKeyboard::shown, this, &KeyboardLift::onKeyboardShown);
}

bool KeyboardLift::applies()
{
    return DeviceServices::os() == DeviceOs::Android && !DeviceServices::isDebugRuntime() &&
           SoftKeyboard::instance().isAvailable();
}

QWidget* KeyboardLift::stage() const
{
    QWidget* w = input_;
    while (w && w->parentWidget() && !w->parentWidget()->isWindow())
        w = w->parentWidget();
    return w;
}

bool KeyboardLift::pending() const { return settle_->isActive(); }

int KeyboardLift::bottomInStage() const
{
    QWidget* s = stage();
    if (!input_ || !s)
        return 0;
    return input_->mapTo(s->window(), QPoint(0, input_->height())).y() - s->y() + Ui::px(GAP);
}

bool KeyboardLift::inLowerHalf() const
{
    QWidget* s = stage();
    return s && bottomInStage() > s->window()->height() / 2;
}

void KeyboardLift::onKeyboardShown()
{
    if (input_ && input_->hasFocus() && applies() && inLowerHalf())
        settle_->start();
}

void KeyboardLift::lift()
{
    QWidget* s = stage();
    if (!input_ || !s || !input_->hasFocus())
        return;
    // In the upper half the keyboard cannot reach it.
    if (!inLowerHalf())
        return;
    const int stageHeight = s->window()->height();
    const int bottom = bottomInStage();
    const int top = SoftKeyboard::instance().topEdge(stageHeight);
    if (top > 0 && top < bottom)  // 0: the device gave no measure
        s->move(s->x(), top - bottom);
}

void KeyboardLift::lower()
{
    settle_->stop();
    if (QWidget* s = stage(); s && s->y() != 0)
        s->move(s->x(), 0);
}

bool KeyboardLift::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == input_) {
        if (event->type() == QEvent::FocusIn && SoftKeyboard::instance().isVisible() && applies() && inLowerHalf())
            settle_->start();
        else if (event->type() == QEvent::FocusOut)
            lower();
    }
    return QObject::eventFilter(watched, event);
}
