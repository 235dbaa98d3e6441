#include "core/config/MyConstants.h"
#include "core/util/ScreenManager.h"
#include "shell/TeacherAppQV.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>

#include <cmath>

int main(int argc, char** argv)
{
    // Qt Multimedia's default backend here has no codecs; FFmpeg decodes the usual formats.
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LintraTeacher"));
    QApplication::setOrganizationDomain(QStringLiteral("com.lintra"));
    QApplication::setApplicationVersion(QStringLiteral(LINTRA_APP_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Lintra for teachers"));
    parser.addHelpOption();
    const QCommandLineOption scaleOption(QStringLiteral("scale"),
                                         QStringLiteral("Window size as a factor of the 640 x 960 design."),
                                         QStringLiteral("factor"));
    parser.addOption(scaleOption);
    parser.process(app);

    // Portrait: the 640 x 960 design scaled to fit the screen, or by the given factor.
    double factor = 0;
    if (parser.isSet(scaleOption)) {
        bool ok = false;
        factor = parser.value(scaleOption).toDouble(&ok);
        if (!ok || factor <= 0.1 || factor > 10)
            parser.showHelp(1);
    } else {
        const QRect avail = app.primaryScreen() ? app.primaryScreen()->availableGeometry() : QRect(0, 0, 640, 960);
        factor = std::min(1.0, ScreenManager::getScale(avail.height() * 0.9, avail.width() * 0.9,
                                                       MyConstants::DEFAULT_SCREEN_HEIGHT,
                                                       MyConstants::DEFAULT_SCREEN_WIDTH));
    }
    const QSize size(int(std::lround(MyConstants::DEFAULT_SCREEN_WIDTH * factor)),
                     int(std::lround(MyConstants::DEFAULT_SCREEN_HEIGHT * factor)));

    TeacherAppQV root(size);
    root.setWindowTitle(QStringLiteral("Lintra Teacher"));
    root.show();
    return app.exec();
}
