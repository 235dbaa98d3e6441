#pragma once

#include <QObject>
#include <QPointer>

class QLineEdit;
class QTimer;
class QWidget;

// Keeps a single-line input above the soft keyboard on Android (not in the debugging runtime):
// when the keyboard is up, 500 ms later, and it covers the input's bottom edge plus a gap of
// 10 design px, the whole app is moved up by the difference; it comes back down when the input
// loses the focus. An input in the upper half of the screen never moves the app.
class KeyboardLift : public QObject {
    Q_OBJECT
public:
    static constexpr int SETTLE_MS = 500;
    static constexpr double GAP = 10;

    explicit KeyboardLift(QLineEdit* input);

    // Whether lifting applies on this device.
    static bool applies();
    // The app's part that moves: the input's ancestor right under its window.
    QWidget* stage() const;
    // A lift is waiting for the keyboard to settle.
    bool pending() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int bottomInStage() const;
    bool inLowerHalf() const;
    void onKeyboardShown();
    void lift();
    void lower();

    QPointer<QLineEdit> input_;
    QTimer* settle_;
};
