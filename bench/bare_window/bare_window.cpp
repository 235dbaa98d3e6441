// The floor of the start-up benchmark: a bare Qt Widgets window, shown, that prints the moment
// its first frame is painted as the app does with --quit-after-first-paint, and quits.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        if (painted_)
            return;
        painted_ = true;
        // Posted now, it runs once the frame is done.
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

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Window window;
    window.resize(640, 960);  // the app's design size (it runs with --scale 1)
    window.show();
    return app.exec();
}
