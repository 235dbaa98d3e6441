#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class SoundPlayer;

// What the doodle, canvas and story players do outside themselves: fetch files, time their
// steps, play sounds and switch the stage's display state. Each has a default for the running
// app and can be replaced (tests put fakes in its place and step the timers themselves).
namespace doodle {

// One GET of a whole file. It ends exactly once with `done`, after the call that started it
// has returned, unless it is cancelled (or deleted) first.
class Fetch {
public:
    virtual ~Fetch() = default;
    virtual void cancel() = 0;
};

class ContentFetcher {
public:
    using Done = std::function<void(std::optional<QByteArray> bytes, const QString& reason)>;
    virtual ~ContentFetcher() = default;
    virtual std::unique_ptr<Fetch> get(const QString& url, qsizetype maxBytes, Done done) = 0;
};

// A repeating timer (single shot when asked); it reports timeout() on the UI thread.
class StepTimer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start(int intervalMs, bool singleShot = false) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int interval() const = 0;

signals:
    void timeout();
};

// The stage's display state: normal or full screen.
class StageDisplay : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool isFullScreen() const = 0;
    virtual void setFullScreen(bool on) = 0;

signals:
    void displayStateChanged(bool fullScreen);
};

class Services {
public:
    using TimerFactory = std::function<std::unique_ptr<StepTimer>()>;
    using SoundFactory = std::function<std::unique_ptr<SoundPlayer>()>;

    static ContentFetcher& fetcher();
    static std::unique_ptr<StepTimer> newTimer();
    static std::unique_ptr<SoundPlayer> newSound();
    static StageDisplay& stage();

    // Not owned; nullptr (or reset()) brings the default back.
    static void setFetcher(ContentFetcher* fetcher);
    static void setTimerFactory(TimerFactory factory);
    static void setSoundFactory(SoundFactory factory);
    static void setStage(StageDisplay* stage);
    static void reset();
};

// A file given as bytes, bounded: the largest work XML and the largest picture we take.
constexpr qsizetype kMaxWorkXmlBytes = 4 * 1024 * 1024;
constexpr qsizetype kMaxMediaBytes = 32 * 1024 * 1024;

}  // namespace doodle
