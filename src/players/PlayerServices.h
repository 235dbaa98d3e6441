#pragma once

#include "animation/PlayerDiagnostics.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QGraphicsItem;

namespace orvu {

// One request of a player. Deleting it cancels it: its completion then reaches nobody.
class Fetch {
public:
    virtual ~Fetch() = default;
};
// The body, or nullopt and the reason. Called once, after the call that started the request.
using FetchDone = std::function<void(std::optional<QByteArray> body, const QString& reason)>;

// The players' downloads and their one form post. Addresses other than http(s) fail.
class ContentFetcher {
public:
    virtual ~ContentFetcher() = default;
    virtual std::unique_ptr<Fetch> get(const QString& url, qsizetype maxBytes, FetchDone done) = 0;
    // A form post of one field, percent-encoded; it gives up after timeoutMs.
    virtual std::unique_ptr<Fetch> postForm(const QString& url, const QString& field, const QByteArray& value, int timeoutMs,
                                            qsizetype maxBytes, FetchDone done) = 0;
};

// A pending call of the clock. Deleting it cancels it.
class ClockCall {
public:
    virtual ~ClockCall() = default;
};

// The players' time: a monotonic count of milliseconds and calls at a moment of it.
class PlayerClock {
public:
    virtual ~PlayerClock() = default;
    virtual qint64 nowMs() const = 0;
    // Calls fn once at dueMs (at once, later in the event loop, when it has passed).
    virtual std::unique_ptr<ClockCall> at(qint64 dueMs, std::function<void()> fn) = 0;
};

// One sound of a player: loaded from an address or from bytes, played from an offset with a
// volume. Every player sound is in one registry, so that stopping "all sounds" stops only the
// players' own and never the app's.
class PlayerSound : public QObject {
    Q_OBJECT
public:
    PlayerSound();
    ~PlayerSound() override;

    virtual void load(const QUrl& url) = 0;
    // A sound already in memory (a key sound): ready to play at once, no loaded() follows.
    virtual void loadData(const QByteArray& bytes) = 0;
    virtual void play(qint64 startMs = 0) = 0;
    // No ended() follows.
    virtual void stop() = 0;
    virtual void setVolume(double volume) = 0;
    virtual bool isPlaying() const = 0;

    // Stops every player sound that plays.
    static void stopAllPlayerSounds();
    static int liveSounds();

signals:
    void loaded();
    void failed(const QString& error);
    void ended();
};

class PlayerSounds {
public:
    virtual ~PlayerSounds() = default;
    virtual std::unique_ptr<PlayerSound> create() = 0;
};

// One video of a page, drawn in a box of a display container.
class PlayerVideo : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void load(const QUrl& url) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;

signals:
    void loaded();
    void failed(const QString& error);
};

class PlayerVideos {
public:
    virtual ~PlayerVideos() = default;
    // stretch: to the box; otherwise fitted inside it keeping proportions.
    virtual std::unique_ptr<PlayerVideo> create(QGraphicsItem* parent, const QRectF& box, bool stretch) = 0;
};

// The side effects a player uses, handed in by its host. standard() gives the network, the
// system's timers, the device's loudspeaker and video; tests give fakes.
struct PlayerServices {
    ContentFetcher* fetcher = nullptr;
    PlayerClock* clock = nullptr;
    PlayerSounds* sounds = nullptr;
    PlayerVideos* videos = nullptr;
    // The device's interface language (ISO 639-1).
    QString language;
    // The configured project content host; the only host a work's text is posted to.
    QString contentHost;

    static PlayerServices standard();
};

// base + file, nothing added between; nullopt unless the result is an http or https address.
std::optional<QString> joinUrl(const QString& base, const QString& file);
bool isWebAddress(const QString& url);

}  // namespace orvu
