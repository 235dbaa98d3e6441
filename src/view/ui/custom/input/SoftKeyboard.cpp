/*
 * Turns the platform input method's visibility changes into shown() and hidden(), and measures the
 * keyboard's top edge. While simulated_ is set, the state comes from the simulate calls instead.
 */
#include "view/ui/custom/input/SoftKeyboard.h"

#include "platform/DeviceServices.h"

#include <QGuiApplication>
#include <QInputMethod>

SoftKeyboard& SoftKeyboard::instance()
{
    static SoftKeyboard keyboard;
    return keyboard;
}

SoftKeyboard::SoftKeyboard()
{
    // Connected only once, so instance() must first be called when the application object exists.
    if (auto* im = QGuiApplication::inputMethod())
        connect(im, &QInputMethod::visibleChanged, this, &SoftKeyboard::onInputMethodVisibility);
}

bool SoftKeyboard::isAvailable() const { return simulated_ || DeviceServices::os() != DeviceOs::Desktop; }

int SoftKeyboard::topEdge(int stageHeight) const
{
    if (simulated_)
        return simulatedTop_;
    if (!isAvailable())
        return stageHeight / 2;
    const QRectF r = QGuiApplication::inputMethod()->keyboardRectangle();
    // An empty rectangle gives 0, which the inputs read as "no usable measure".
    return r.isEmpty() ? 0 : int(r.top());
}

void SoftKeyboard::simulate(bool on)
{
    simulated_ = on;
    // Switching either way starts with the keyboard down, without emitting hidden().
    visible_ = false;
}

void SoftKeyboard::simulateShown(int topEdge)
{
    simulatedTop_ = topEdge;
    visible_ = true;
    emit shown();
}

void SoftKeyboard::simulateHidden()
{
    visible_ = false;
    emit hidden();
}

void SoftKeyboard::onInputMethodVisibility()
{
    // Platform changes are dropped during a simulation, or they would overwrite its visible_.
    if (simulated_ || !isAvailable())
        return;
    visible_ = QGuiApplication::inputMethod()->isVisible();
    if (visible_)
        emit shown();
    else
        emit hidden();
}
