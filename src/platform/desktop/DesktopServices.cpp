/*
 * Answers device services on the desktop: calendar, link sharing, video saving and gallery
 * requests go through record(), which keeps and logs them. The picture camera roll refuses, and
 * fullscreen acts on a real window. Outcomes are delivered from the event loop, after the asking
 * call has returned.
 */
#include "platform/desktop/DesktopServices.h"

#include "core/util/LogManager.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

void DesktopRecorder::record(const QString& function, const QStringList& args)
{
    // The arguments are kept in full; only the logged text is shortened.
    requests_.append({function, args});
    LogManager::log(QStringLiteral("%1(%2)").arg(function, LogManager::shorten(args.join(QStringLiteral(", ")))));
}

void DesktopFullscreen::setFullscreen()
{
    QWidget* window = QApplication::activeWindow();
    if (!window) {
        // With no active window, the first visible plain window is taken; dialogs, popups and
        // tooltips have other window types and are passed over.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->windowType() == Qt::Window) {
                window = w;
                break;
            }
        }
    }
    if (window)
        window->showFullScreen();
}

void DesktopCalendar::addEvent(const QString& beginTime, const QString& endTime, const QString& title)
{
    record(QStringLiteral("addEvent"), {beginTime, endTime, title});
}

void DesktopLinkShare::share(const QString& url) { record(QStringLiteral("share"), {url}); }

void DesktopCameraRollVideo::saveVideoToCameraRoll(const QStringList& list)
{
    record(QStringLiteral("saveVideoToCameraRoll"), list);
    // The outcome of a save always comes later, as on the phone.
    QTimer::singleShot(0, this, [this] { emit status(QStringLiteral("saved"), COMPLETE_LEVEL); });
}

void DesktopCameraRoll::requestPermission(std::function<void(bool granted)> answer)
{
    // The timer has no context object, so the answer comes even if this service is gone by then.
    QTimer::singleShot(0, [answer = std::move(answer)] { answer(false); });
}

void DesktopCameraRoll::addBitmap(const QImage&, std::function<void(bool added, const QString& error)> done)
{
    QTimer::singleShot(0, [done = std::move(done)] { done(false, QStringLiteral("This device has no camera roll.")); });
}

void DesktopMediaGallery::announce(const QString& path) { record(QStringLiteral("announce"), {path}); }
