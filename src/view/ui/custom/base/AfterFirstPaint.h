#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

// Runs work once, on the event loop's turn after a screen first paints, so that the work does
// not hold back the screen's first picture. The work also runs when the screen goes before it
// painted, and at the latest MAX_WAIT_MS after the call (a window that is not shown never
// paints). The work runs only while `context` lives.
class AfterFirstPaint : public QObject {
public:
    static constexpr int MAX_WAIT_MS = 300;

    static void run(QWidget* screen, QObject* context, std::function<void()> work);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AfterFirstPaint(QObject* context, std::function<void()> work);
    void fire();

    std::function<void()> work_;
    QTimer limit_;
};
