// The floor of the start-up benchmark: a bare Qt Widgets window, shown, that prints the moment
// its first frame is painted as the app does with --quit-after-first-paint, and quits.
#include "FirstPaintWindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FirstPaintWindow window;
    window.resize(640, 960);  // the app's design size (it runs with --scale 1)
    window.show();
    return app.exec();
}
