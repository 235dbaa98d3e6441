#include "core/config/MyConstants.h"
#include "core/util/ScreenManager.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LintraTeacher"));
    QApplication::setOrganizationDomain(QStringLiteral("com.lintra"));

    // A portrait phone-sized window: the 640 x 960 design scaled to fit the screen.
    const QRect avail = app.primaryScreen() ? app.primaryScreen()->availableGeometry() : QRect(0, 0, 640, 960);
    const double fit = std::min(1.0, ScreenManager::getScale(avail.height() * 0.9, avail.width() * 0.9,
                                                             MyConstants::DEFAULT_SCREEN_HEIGHT,
                                                             MyConstants::DEFAULT_SCREEN_WIDTH));
    const int w = int(std::lround(MyConstants::DEFAULT_SCREEN_WIDTH * fit));
    const int h = int(std::lround(MyConstants::DEFAULT_SCREEN_HEIGHT * fit));
    ScreenManager::init(h, w, MyConstants::DEFAULT_SCREEN_HEIGHT, MyConstants::DEFAULT_SCREEN_WIDTH);

    QWidget root;
    root.setWindowTitle(QStringLiteral("Lintra Teacher"));
    root.setFixedSize(w, h);
    root.setStyleSheet(QStringLiteral("background-color: #8599E0;"));
    root.show();
    return app.exec();
}
