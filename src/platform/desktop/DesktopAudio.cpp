#include "platform/desktop/DesktopAudio.h"

#include "platform/desktop/MediaModuleLoader.h"

#include <QTimer>

namespace {
const MediaModule* module()
{
    return loadMediaModule().module;
}
}  // namespace

bool DesktopMicrophone::available() const
{
    const MediaModule* m = module();
    return m && m->hasMicrophone();
}

void DesktopMicrophone::requestPermission(std::function<void(bool granted)> answer)
{
    QTimer::singleShot(0, this, [answer = std::move(answer)] { answer(true); });
}

void DesktopMicrophone::start(int sampleRate)
{
    stop();
    const MediaModule* m = module();
    if (!m) {
        QTimer::singleShot(0, this, [this] { emit failed(loadMediaModule().error); });
        return;
    }
    QObject* worker = m->newMicrophone();
    worker->setParent(this);
    worker_ = worker;
    // The worker's class is the module's own: its signals are connected by their names.
    connect(worker, SIGNAL(samplesReady(QList<float>)), this, SIGNAL(samplesReady(QList<float>)));
    connect(worker, SIGNAL(failed(QString)), this, SIGNAL(failed(QString)));
    QMetaObject::invokeMethod(worker, "start", Q_ARG(int, sampleRate));
}

void DesktopMicrophone::stop()
{
    if (!worker_)
        return;
    QObject* worker = worker_;
    worker_.clear();
    disconnect(worker, nullptr, this, nullptr);
    QMetaObject::invokeMethod(worker, "stop");
    worker->deleteLater();
}

void DesktopSoundPlayer::load(const QUrl& url)
{
    stop();
    const MediaModule* m = module();
    if (!m) {
        QTimer::singleShot(0, this, [this] { emit failed(loadMediaModule().error); });
        return;
    }
    QObject* worker = m->newSoundPlayer();
    worker->setParent(this);
    worker_ = worker;
    connect(worker, SIGNAL(loaded()), this, SIGNAL(loaded()));
    connect(worker, SIGNAL(ended()), this, SIGNAL(ended()));
    connect(worker, SIGNAL(failed(QString)), this, SIGNAL(failed(QString)));
    QMetaObject::invokeMethod(worker, "load", Q_ARG(QUrl, url));
}

void DesktopSoundPlayer::play()
{
    if (worker_)
        QMetaObject::invokeMethod(worker_, "play");
}

void DesktopSoundPlayer::stop()
{
    if (!worker_)
        return;
    QObject* worker = worker_;
    worker_.clear();
    disconnect(worker, nullptr, this, nullptr);
    QMetaObject::invokeMethod(worker, "stop");
    worker->deleteLater();
}
