#include "platform/desktop/DesktopAudio.h"

#include "platform/desktop/MediaModuleLoader.h"

#include <QTimer>

namespace {
const MediaModule* module() { return loadMediaModule().module; }

using Factory = QObject* (*MediaModule::*)();

// A new worker of the module owned by `owner`; without the module, null, and `failed` of the
// owner is raised after the call has returned.
QObject* newWorker(QObject* owner, Factory make)
{
    const MediaModule* m = module();
    if (!m) {
        QMetaObject::invokeMethod(owner, "failed", Qt::QueuedConnection, Q_ARG(QString, loadMediaModule().error));
        return nullptr;
    }
    QObject* worker = (m->*make)();
    worker->setParent(owner);
    // The worker's class is the module's own: its signals are connected by their names.
    QObject::connect(worker, SIGNAL(failed(QString)), owner, SIGNAL(failed(QString)));
    return worker;
}

// Stops the worker and lets it go; nothing more reaches the owner.
void dropWorker(QPointer<QObject>& held, QObject* owner)
{
    QObject* worker = held;
    held.clear();
    if (!worker)
        return;
    QObject::disconnect(worker, nullptr, owner, nullptr);
    QMetaObject::invokeMethod(worker, "stop");
    worker->deleteLater();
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
    worker_ = newWorker(this, &MediaModule::newMicrophone);
    if (!worker_)
        return;
    connect(worker_, SIGNAL(samplesReady(QList<float>)), this, SIGNAL(samplesReady(QList<float>)));
    QMetaObject::invokeMethod(worker_, "start", Q_ARG(int, sampleRate));
}

void DesktopMicrophone::stop() { dropWorker(worker_, this); }

void DesktopSoundPlayer::load(const QUrl& url)
{
    stop();
    worker_ = newWorker(this, &MediaModule::newSoundPlayer);
    if (!worker_)
        return;
    connect(worker_, SIGNAL(loaded()), this, SIGNAL(loaded()));
    connect(worker_, SIGNAL(ended()), this, SIGNAL(ended()));
    QMetaObject::invokeMethod(worker_, "load", Q_ARG(QUrl, url));
}

void DesktopSoundPlayer::play()
{
    if (worker_)
        QMetaObject::invokeMethod(worker_, "play");
}

void DesktopSoundPlayer::stop() { dropWorker(worker_, this); }
