#pragma once

#include "players/PlayerServices.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QStringList>

#include <map>

// The players' side effects for tests: downloads answered from a table (or held until the test
// answers them), a clock that moves only when stepped, and sounds and videos that load, play
// and end when the test says so.

class FakeContentFetcher : public orvu::ContentFetcher {
public:
    struct Request {
        QString url;
        QString method;  // "GET" or "POST"
        QString field;
        QByteArray value;
        int timeoutMs = 0;
    };
    // Answers by address; an address missing from both tables fails ("not found").
    QHash<QString, QByteArray> bodies;
    // How many times an address fails before it is answered (for retries).
    QHash<QString, int> failuresBefore;
    // When set, requests wait in pending() until answer() or settleAll().
    bool hold = false;
    QList<Request> requests;

    std::unique_ptr<orvu::Fetch> get(const QString& url, qsizetype maxBytes, orvu::FetchDone done) override;
    std::unique_ptr<orvu::Fetch> postForm(const QString& url, const QString& field, const QByteArray& value, int timeoutMs,
                                          qsizetype maxBytes, orvu::FetchDone done) override;

    int pending() const;
    // Answers the requests held now from the tables, oldest first (cancelled ones reach
    // nobody); requests made by the answers wait for the next call.
    void settleAll();
    int count(const QString& url) const;

private:
    struct Held;
    std::unique_ptr<orvu::Fetch> start(Request r, orvu::FetchDone done);
    void answer(const std::shared_ptr<Held>& held);
    std::vector<std::shared_ptr<Held>> held_;
};

class FakePlayerClock : public orvu::PlayerClock {
public:
    qint64 nowMs() const override { return now_; }
    std::unique_ptr<orvu::ClockCall> at(qint64 dueMs, std::function<void()> fn) override;
    // Moves time on, running every call that falls due, in time order (ties in order of asking).
    void advance(qint64 ms);
    int pendingCalls() const;

private:
    struct Call;
    qint64 now_ = 0;
    quint64 seq_ = 0;
    std::vector<std::shared_ptr<Call>> calls_;
};

class FakePlayerSounds;

class FakePlayerSound : public orvu::PlayerSound {
    Q_OBJECT
public:
    FakePlayerSounds* owner = nullptr;
    QUrl url;
    QByteArray data;
    bool playing = false;
    int plays = 0;
    int stops = 0;
    qint64 lastStart = -1;
    double volume = 1;
    QList<qint64> playTimes;  // the clock's time at each play, when a clock is set
    orvu::PlayerClock* clock = nullptr;

    int loads = 0;
    void load(const QUrl& u) override;
    void loadData(const QByteArray& bytes) override;
    void play(qint64 startMs) override;
    void stop() override;
    void setVolume(double v) override { volume = v; }
    bool isPlaying() const override { return playing; }

    void finishLoad() { emit loaded(); }
    void failLoad(const QString& why = QStringLiteral("broken")) { emit failed(why); }
    void reachEnd();
};

class FakePlayerSounds : public orvu::PlayerSounds {
public:
    // Loads of addresses in this list fail at once (after the call), others load at once when
    // autoLoad is set, else wait for finishLoad().
    QStringList failing;
    // How many loads of an address fail before one succeeds.
    QHash<QString, int> failuresBefore;
    bool autoLoad = true;
    orvu::PlayerClock* clock = nullptr;
    void answer(FakePlayerSound* sound);
    QList<QPointer<FakePlayerSound>> made;

    std::unique_ptr<orvu::PlayerSound> create() override;
    // The live sounds of an address.
    QList<FakePlayerSound*> of(const QString& url) const;
    QList<FakePlayerSound*> live() const;
};

class FakePlayerVideo : public orvu::PlayerVideo {
    Q_OBJECT
public:
    QUrl url;
    QRectF box;
    bool stretch = false;
    int plays = 0;
    int stops = 0;
    void load(const QUrl& u) override;
    void play() override { ++plays; }
    void stop() override { ++stops; }
    bool failing = false;
};

class FakePlayerVideos : public orvu::PlayerVideos {
public:
    QStringList failing;
    QList<QPointer<FakePlayerVideo>> made;
    std::unique_ptr<orvu::PlayerVideo> create(QGraphicsItem* parent, const QRectF& box, bool stretch) override;
};

// All of them, handed to a player as its services.
struct FakePlayerWorld {
    FakeContentFetcher fetcher;
    FakePlayerClock clock;
    FakePlayerSounds sounds;
    FakePlayerVideos videos;
    orvu::PlayerServices services(const QString& language = QStringLiteral("zh"), const QString& contentHost = {})
    {
        sounds.clock = &clock;
        orvu::PlayerServices s;
        s.fetcher = &fetcher;
        s.clock = &clock;
        s.sounds = &sounds;
        s.videos = &videos;
        s.language = language;
        s.contentHost = contentHost;
        return s;
    }
};
