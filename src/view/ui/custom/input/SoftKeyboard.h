#pragma once

#include <QObject>

// The phone's soft keyboard as the text inputs see it: whether the device has one, when it
// comes up and goes down, and where its top edge lies in window pixels. The desktop runtime
// has none; tests stand in for the device with simulate().
class SoftKeyboard : public QObject {
    Q_OBJECT
public:
    static SoftKeyboard& instance();

    // A device with a soft keyboard (Android, iOS, or a simulation).
    bool isAvailable() const;
    bool isVisible() const { return visible_; }
    // The keyboard's top edge in pixels of the window `stageHeight` high; half the stage
    // height where there is no keyboard to measure.
    int topEdge(int stageHeight) const;

    // Tests: behave like a device with a keyboard whose top edge is given by simulateShown.
    void simulate(bool on);
    void simulateShown(int topEdge);
    void simulateHidden();

signals:
    void shown();
    void hidden();

private:
    SoftKeyboard();
    void onInputMethodVisibility();

    bool simulated_ = false;
    bool visible_ = false;
    int simulatedTop_ = 0;
};
