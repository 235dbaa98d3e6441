#include "platform/desktop/DesktopVideoFrameSource.h"

#include "platform/desktop/MediaModuleLoader.h"

#include <QThread>
#include <QUrl>

void DesktopVideoFrameSource::chooseBackend()
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

namespace {
// Before main(): a program that links this player gets the FFmpeg backend even when it made
// its application object before anything else ran.
void chooseBackendAtStart() { DesktopVideoFrameSource::chooseBackend(); }
Q_CONSTRUCTOR_FUNCTION(chooseBackendAtStart)
}

DesktopVideoFrameSource::DesktopVideoFrameSource(QObject* parent) : VideoFrameSource(parent) { chooseBackend(); }

DesktopVideoFrameSource::~DesktopVideoFrameSource() { close(); }

void DesktopVideoFrameSource::open(const QUrl& url)
{
    close();
    const LoadedMediaModule& media = loadMediaModule();
    if (!media.module) {
        // Reported after the call has returned, as a player's failure is.
        QMetaObject::invokeMethod(
            this, [this, error = media.error] { emit failed(error); }, Qt::QueuedConnection);
        return;
    }
    auto* thread = new QThread;
    thread->setObjectName(QStringLiteral("video thumbnail"));
    QObject* worker = media.module->newPlayer();
    worker->moveToThread(thread);
    // The worker, its player and then the thread go when the thread's loop has ended.
    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // The worker's class is the module's own: its signals are connected by their names.
    connect(worker, SIGNAL(metadataReady(QSize)), this, SIGNAL(metadataReady(QSize)));
    connect(worker, SIGNAL(frameReady(QImage)), this, SIGNAL(frameReady(QImage)));
    connect(worker, SIGNAL(failed(QString)), this, SIGNAL(failed(QString)));
    thread->start();
    QMetaObject::invokeMethod(worker, "open", Qt::QueuedConnection, Q_ARG(QUrl, url));
    thread_ = thread;
    worker_ = worker;
}

void DesktopVideoFrameSource::close()
{
    if (worker_) {
        disconnect(worker_, nullptr, this, nullptr);
        QMetaObject::invokeMethod(worker_, "stop", Qt::QueuedConnection);
    }
    if (thread_)
        thread_->quit();  // after the stop above; no waiting here
    worker_.clear();
    thread_.clear();
}
