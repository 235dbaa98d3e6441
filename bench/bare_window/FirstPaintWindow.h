// The window of the start-up floors: on the end of its first painted frame it prints
// "first-paint <steady clock in ns>" on stdout, as the app does with --quit-after-first-paint,
// and quits. Header only: each floor stays one program linked with Qt Widgets and nothing else.
#pragma once

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

class FirstPaintWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        if (painted_)
            return;
        painted_ = true;
        // Posted now, it runs once the frame (its children's paints included) is done.
        QTimer::singleShot(0, qApp, [] {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            std::printf("first-paint %lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }

private:
    bool painted_ = false;
};
