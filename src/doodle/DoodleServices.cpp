/*
 * Supplies what the players use outside themselves: a fetcher bound to the server's hosts, a Qt
 * timer, a desktop sound player and a stage that merely remembers its state. Each accessor looks
 * at its replacement first and falls back on the default. Fetches, timers and sounds belong to the
 * caller, while the fetcher and the stage are shared. Letting go of a Fetch cancels it, so a
 * caller has to keep it until done has run.
 */
#include "doodle/DoodleServices.h"

#include "animation/ByteDownload.h"
#include "core/net/ServerHosts.h"
#include "platform/desktop/DesktopAudio.h"

#include <QPointer>
#include <QTimer>

namespace doodle {
namespace {

class DownloadFetch : public Fetch {
public:
    explicit DownloadFetch(anim::ByteDownload* download) : download_(download) {}
    ~DownloadFetch() override { cancel(); }
    void cancel() override
    {
        // The guarded pointer turns null once a finished download has been deleted, so a late or
        // repeated cancel() does nothing. Deletion is deferred because cancel() can be reached
        // from the download's own callback.
        if (download_) {
            download_->cancel();
            download_->deleteLater();
        }
        download_ = nullptr;
    }

private:
    QPointer<anim::ByteDownload> download_;
};

// A refusal that still ends after the call returned, as every fetch does.
class RefusedFetch : public Fetch {
public:
    // The guard is the timer's context object: destroying it, by cancel() or with the fetch, drops
    // the call that is still pending.
    RefusedFetch(ContentFetcher::Done done, QString reason) : guard_(new QObject)
    {
        QTimer::singleShot(0, guard_.get(), [done = std::move(done), reason = std::move(reason)] { done(std::nullopt, reason); });
    }
    void cancel() override { guard_.reset(); }

private:
    std::unique_ptr<QObject> guard_;
};

// Addresses come from works made outside: only http(s) addresses of the server's hosts are
// fetched by the app itself.
class NetworkFetcher : public ContentFetcher {
public:
    std::unique_ptr<Fetch> get(const QString& url, qsizetype maxBytes, Done done) override
    {
        if (!ServerHosts::mayFetchByItself(url))
            return std::make_unique<RefusedFetch>(std::move(done), QStringLiteral("not an address of the server's hosts"));
        // The callback needs the download's pointer, which does not exist until the constructor
        // has returned, so it reads it from a shared holder filled in afterwards.
        auto holder = std::make_shared<QPointer<anim::ByteDownload>>();
        auto* download = new anim::ByteDownload(
            url, maxBytes, [holder, done = std::move(done)](std::optional<QByteArray> bytes, const QString& reason) {
                if (*holder)
                    (*holder)->deleteLater();
                // This comes last, since done may destroy the fetch and its owner.
                done(std::move(bytes), reason);
            });
        *holder = download;
        auto fetch = std::make_unique<DownloadFetch>(download);
        return fetch;
    }
};

class QtStepTimer : public StepTimer {
public:
    QtStepTimer() { connect(&timer_, &QTimer::timeout, this, &StepTimer::timeout); }
    void start(int intervalMs, bool singleShot) override
    {
        timer_.setSingleShot(singleShot);
        timer_.start(intervalMs);
    }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }
    int interval() const override { return timer_.interval(); }

private:
    QTimer timer_;
};

// A desktop window has no full-screen stage of its own; the state is kept for the players.
class WindowStage : public StageDisplay {
public:
    bool isFullScreen() const override { return full_; }
    void setFullScreen(bool on) override
    {
        // Setting the state it already has sends no signal, so a listener may set the state again
        // without going round in a circle.
        if (on == full_)
            return;
        full_ = on;
        emit displayStateChanged(full_);
    }

private:
    bool full_ = false;
};

ContentFetcher* fetcherSlot = nullptr;
StageDisplay* stageSlot = nullptr;
// Kept inside a function, the factory exists from the first use on, even if another file's static
// initialiser sets it.
Services::TimerFactory& timerFactory()
{
    static Services::TimerFactory f;
    return f;
}
Services::SoundFactory& soundFactory()
{
    static Services::SoundFactory f;
    return f;
}

}  // namespace

ContentFetcher& Services::fetcher()
{
    // The default is made on the first call and stays for the whole run, so a reference to it
    // remains valid while a replacement is set and removed.
    static NetworkFetcher network;
    return fetcherSlot ? *fetcherSlot : network;
}

std::unique_ptr<StepTimer> Services::newTimer()
{
    if (timerFactory())
        return timerFactory()();
    return std::make_unique<QtStepTimer>();
}

std::unique_ptr<SoundPlayer> Services::newSound()
{
    if (soundFactory())
        return soundFactory()();
    return std::make_unique<DesktopSoundPlayer>();
}

StageDisplay& Services::stage()
{
    static WindowStage window;
    return stageSlot ? *stageSlot : window;
}

void Services::setFetcher(ContentFetcher* fetcher) { fetcherSlot = fetcher; }
void Services::setTimerFactory(TimerFactory factory) { timerFactory() = std::move(factory); }
void Services::setSoundFactory(SoundFactory factory) { soundFactory() = std::move(factory); }
void Services::setStage(StageDisplay* stage) { stageSlot = stage; }

// This affects later calls only: timers and sounds already handed out go on as they are.
void Services::reset()
{
    fetcherSlot = nullptr;
    stageSlot = nullptr;
    timerFactory() = nullptr;
    soundFactory() = nullptr;
}

}  // namespace doodle
