/*
 * Implements the players' services on the real network, timers, loudspeaker and video. standard()
 * hands out pointers to four static factories, which make the single requests, timed calls, sounds
 * and videos; the caller owns what they make, and deleting a request or a timed call cancels it.
 * Completions go through Qt's event loop, tied to an object that dies with the request or the
 * player, so a late one finds no receiver. Sounds also enter one registry as they are constructed,
 * which is how they can all be stopped together.
 */
#include "players/PlayerServices.h"

#include "animation/ByteDownload.h"
#include "core/net/NetworkAccess.h"
#include "platform/DeviceServices.h"
#include "platform/SoundPlayer.h"
#include "platform/desktop/DesktopAudio.h"

#include <QElapsedTimer>
#include <QGraphicsObject>
#include <QLocale>
#include <QPainter>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QDir>
#include <QSet>
#include <QTemporaryFile>
#include <QTimer>

namespace orvu {
namespace {

// Holds plain pointers and owns nothing: the constructor and destructor of PlayerSound keep it
// true. It has no lock, so sounds must be made, stopped and destroyed on one thread.
QSet<PlayerSound*>& registry()
{
    static QSet<PlayerSound*> sounds;
    return sounds;
}

class DownloadFetch : public Fetch {
public:
    DownloadFetch(const QString& url, qsizetype maxBytes, FetchDone done)
        : download_(url, maxBytes,
                    [done = std::move(done)](std::optional<QByteArray> b, const QString& why) { done(std::move(b), why); })
    {
    }

private:
    anim::ByteDownload download_;  // deleting it cancels it
};

// One form post that reports at most once. reply_ is the live request and is emptied before
// anything that could re-enter; guard_ is the context of the connections and of the timer, so none
// of them fires once the object is gone.
class PostFetch : public Fetch {
public:
    PostFetch(const QString& url, const QString& field, const QByteArray& value, int timeoutMs, qsizetype maxBytes,
              FetchDone done)
        : done_(std::move(done))
    {
        if (!isWebAddress(url)) {
            // Refused from the event loop, not here: the caller does not hold the fetch yet while
            // the constructor runs, and done must come after the call that started it.
            QTimer::singleShot(0, &guard_,
                               [this] { finish(std::nullopt, QStringLiteral("only http and https addresses are posted to")); });
            return;
        }
        QNetworkRequest request{QUrl(url)};
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        // Redirects are followed unless they lead from https down to http.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        // Counts time in which no bytes move, so a slow but steady transfer may take longer in
        // total.
        request.setTransferTimeout(timeoutMs);
        // Both parts are encoded so that a separator inside the value stays data: field "t" with
        // value "a&b" is sent as t=a%26b.
        const QByteArray body = field.toUtf8().toPercentEncoding() + '=' + value.toPercentEncoding();
        reply_ = NetworkAccess::manager().post(request, body);
        QObject::connect(reply_, &QNetworkReply::downloadProgress, &guard_, [this, maxBytes](qint64 received, qint64) {
            // A reply of exactly maxBytes still passes. reply_ is cleared before abort(), because
            // abort() emits finished at once and that handler must find nothing to report;
            // otherwise the reason given would be the abort and not the size.
            if (received > maxBytes && reply_) {
                QNetworkReply* r = reply_;
                reply_ = nullptr;
                r->abort();
                r->deleteLater();
                finish(std::nullopt, QStringLiteral("the reply is too large"));
            }
        });
        QObject::connect(reply_, &QNetworkReply::finished, &guard_, [this] {
            QNetworkReply* r = reply_;
            if (!r)
                return;
            reply_ = nullptr;
            r->deleteLater();
            // Without an HTTP answer the attribute is missing and reads as 0, which fails the
            // range check like any status outside 200 to 299.
            const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (r->error() != QNetworkReply::NoError || status < 200 || status > 299)
                finish(std::nullopt, r->errorString());
            else
                finish(r->readAll(), {});
        });
    }
    ~PostFetch() override
    {
        // Emptied first, so that nothing the abort sets off can reach the caller during
        // destruction.
        done_ = nullptr;
        if (QNetworkReply* r = reply_) {
            reply_ = nullptr;
            r->abort();
            r->deleteLater();
        }
    }

private:
    void finish(std::optional<QByteArray> body, const QString& why)
    {
        // The callback is moved to a local before it runs: a second finish() finds it empty, and
        // the callback may delete this fetch without destroying itself while running.
        if (FetchDone done = std::exchange(done_, nullptr))
            done(std::move(body), why);
    }

    QObject guard_;
    FetchDone done_;
    QPointer<QNetworkReply> reply_;
};

class NetworkFetcher : public ContentFetcher {
public:
    std::unique_ptr<Fetch> get(const QString& url, qsizetype maxBytes, FetchDone done) override
    {
        return std::make_unique<DownloadFetch>(url, maxBytes, std::move(done));
    }
    std::unique_ptr<Fetch> postForm(const QString& url, const QString& field, const QByteArray& value, int timeoutMs,
                                    qsizetype maxBytes, FetchDone done) override
    {
        return std::make_unique<PostFetch>(url, field, value, timeoutMs, maxBytes, std::move(done));
    }
};

class TimerCall : public ClockCall {
public:
    TimerCall(int delayMs, std::function<void()> fn)
    {
        // The timer is a member, so deleting the call stops it and fn never runs.
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [fn = std::move(fn)] { fn(); });
        // A moment already past gives a negative delay, which counts as 0: due at 500 when it is
        // 800, the call still waits for the event loop instead of running inside at().
        timer_.start(std::max(0, delayMs));
    }

private:
    QTimer timer_;
};

// Its zero is the moment of its construction, so due times have to be built from this clock's
// nowMs() and not from the time of day.
class SystemClock : public PlayerClock {
public:
    SystemClock() { elapsed_.start(); }
    qint64 nowMs() const override { return elapsed_.elapsed(); }
    std::unique_ptr<ClockCall> at(qint64 dueMs, std::function<void()> fn) override
    {
        // The delay has to fit an int, which is about 24 days in milliseconds.
        return std::make_unique<TimerCall>(int(dueMs - nowMs()), std::move(fn));
    }

private:
    QElapsedTimer elapsed_;
};

// The device's loudspeaker. It plays whole files from their start at full volume: the
// platform's player has neither an offset nor a volume.
class DeviceSound : public PlayerSound {
public:
    DeviceSound()
    {
        connect(&player_, &SoundPlayer::loaded, this, [this] {
            ready_ = true;
            // A play asked for during loading starts here, once, before listeners hear loaded().
            if (std::exchange(playWhenReady_, false))
                player_.play();
            emit loaded();
        });
        connect(&player_, &SoundPlayer::failed, this, &PlayerSound::failed);
        connect(&player_, &SoundPlayer::ended, this, [this] {
            // Cleared before the signal, so a listener that asks isPlaying() gets false and may
            // start the sound again.
            playing_ = false;
            emit ended();
        });
    }
    // The platform's player reads a remote stream on the calling thread: the sound is
    // downloaded first (bounded, in the background) and played from a file of our own.
    void load(const QUrl& url) override
    {
        // Replacing the pointer cancels a download still running from an earlier load.
        download_ = std::make_unique<anim::ByteDownload>(url.toString(), kMaxSoundBytes,
                                                         [this](std::optional<QByteArray> bytes, const QString& why) {
                                                             if (!bytes) {
                                                                 // Put off to the event loop, when the download's
                                                                 // callback has returned; with the sound as context,
                                                                 // one deleted in between emits nothing.
                                                                 QTimer::singleShot(0, this, [this, why] { emit failed(why); });
                                                                 return;
                                                             }
                                                             loadData(*bytes);
                                                             // loadData() returns no result; an empty file_ after
                                                             // it is the sign that the write failed.
                                                             if (!file_)
                                                                 emit failed(QStringLiteral("the sound could not be kept"));
                                                         });
    }
    // The platform plays files: the sound goes to a file of our own first.
    void loadData(const QByteArray& bytes) override
    {
        // The temporary file is removed from disk with its object, so it is kept as a member and
        // not as a local. A new load drops the previous file.
        file_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/lintra-sound-XXXXXX"));
        // A short write, as on a full disk, counts as a failure like a file that does not open.
        if (!file_->open() || file_->write(bytes) != bytes.size()) {
            file_.reset();
            return;
        }
        // The player opens the file by name, so bytes still in this object's buffer would be
        // missing for it.
        file_->flush();
        player_.load(QUrl::fromLocalFile(file_->fileName()));
    }
    void play(qint64) override
    {
        playing_ = true;
        // With the file written but not loaded yet, the play is only noted and the loaded handler
        // starts it; isPlaying() is already true in the meantime.
        if (!ready_ && file_)
            playWhenReady_ = true;
        else
            player_.play();
    }
    void stop() override
    {
        playing_ = false;
        // Without this, a load finishing after the stop would still start the sound.
        playWhenReady_ = false;
        player_.stop();
    }
    void setVolume(double) override {}
    bool isPlaying() const override { return playing_; }

private:
    // 64 MiB. It bounds the download only; loadData() checks no size.
    static constexpr qsizetype kMaxSoundBytes = 64 * 1024 * 1024;
    DesktopSoundPlayer player_;
    std::unique_ptr<anim::ByteDownload> download_;
    std::unique_ptr<QTemporaryFile> file_;
    bool playing_ = false;
    bool ready_ = false;
    bool playWhenReady_ = false;
};

class DeviceSounds : public PlayerSounds {
public:
    std::unique_ptr<PlayerSound> create() override { return std::make_unique<DeviceSound>(); }
};

// A video's current picture, in its box.
class VideoPicture : public QGraphicsObject {
public:
    VideoPicture(QGraphicsItem* parent, const QRectF& box) : QGraphicsObject(parent), box_(box) {}
    // The bounding box never changes, so a repaint is enough; where has to lie inside the box, or
    // the part drawn outside could leave traces on the scene.
    void setImage(const QImage& image, const QRectF& where)
    {
        image_ = image;
        where_ = where;
        update();
    }
    QRectF boundingRect() const override { return box_; }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        if (!image_.isNull())
            p->drawImage(where_, image_);
    }

private:
    QRectF box_;
    QRectF where_;
    QImage image_;
};

// A video's pictures, muted, drawn into its box.
class DeviceVideo : public PlayerVideo {
public:
    DeviceVideo(QGraphicsItem* parent, const QRectF& box, bool stretch)
        : picture_(new VideoPicture(parent, box)), box_(box), stretch_(stretch)
    {
    }
    // The picture item is a child of the given parent, which may be destroyed first and take the
    // item along. The QPointer is then null and the delete does nothing.
    ~DeviceVideo() override
    {
        if (source_)
            source_->close();
        delete picture_.data();
    }
    // Opens nothing: it keeps the address and reports from the event loop whether its form is
    // acceptable. loaded() therefore does not promise that the video can be played; the stream is
    // opened in play().
    void load(const QUrl& url) override
    {
        url_ = url;
        const bool ok = isWebAddress(url.toString());
        QTimer::singleShot(0, this, [this, ok] {
            if (ok)
                emit loaded();
            else
                emit failed(QStringLiteral("only http and https addresses are played"));
        });
    }
    void play() override
    {
        // The frame source is made on the first play and kept for later ones, so the frame handler
        // is connected once. On a platform that gives no source, play() does nothing.
        if (!source_) {
            source_ = DeviceServices::createVideoFrameSource();
            if (!source_)
                return;
            connect(source_.get(), &VideoFrameSource::frameReady, this, [this](const QImage& frame) {
                if (!picture_ || frame.isNull())
                    return;
                // Unstretched, a 1920 x 1080 frame in a 400 x 300 box becomes 400 x 225, centred
                // with 37.5 free above and below.
                QSizeF size = box_.size();
                if (!stretch_)
                    size = QSizeF(frame.size()).scaled(box_.size(), Qt::KeepAspectRatio);
                picture_->setImage(frame, QRectF(box_.center() - QPointF(size.width() / 2, size.height() / 2), size));
            });
        }
        source_->open(url_);
    }
    void stop() override
    {
        if (source_)
            source_->close();
    }

private:
    QPointer<VideoPicture> picture_;
    QRectF box_;
    bool stretch_;
    QUrl url_;
    std::unique_ptr<VideoFrameSource> source_;
};

class DeviceVideos : public PlayerVideos {
public:
    std::unique_ptr<PlayerVideo> create(QGraphicsItem* parent, const QRectF& box, bool stretch) override
    {
        return std::make_unique<DeviceVideo>(parent, box, stretch);
    }
};

}  // namespace

PlayerSound::PlayerSound() { registry().insert(this); }

PlayerSound::~PlayerSound() { registry().remove(this); }

void PlayerSound::stopAllPlayerSounds()
{
    // Works on a copy, since stopping one sound may run code that makes or destroys others. The
    // registry is asked again before each pointer is used, so a sound that has gone meanwhile is
    // not touched.
    const QList<PlayerSound*> sounds = registry().values();
    for (PlayerSound* s : sounds)
        if (registry().contains(s) && s->isPlaying())
            s->stop();
}

int PlayerSound::liveSounds() { return int(registry().size()); }

// Copies of the result share the same four objects, which last until the program ends. contentHost
// stays empty here and is the host's to set.
PlayerServices PlayerServices::standard()
{
    static NetworkFetcher fetcher;
    static SystemClock clock;
    static DeviceSounds sounds;
    static DeviceVideos videos;
    PlayerServices s;
    s.fetcher = &fetcher;
    s.clock = &clock;
    s.sounds = &sounds;
    s.videos = &videos;
    // Keeps the part before the underscore: "zh_CN" gives "zh".
    s.language = QLocale::system().name().section(QLatin1Char('_'), 0, 0);
    return s;
}

// Checks form only and contacts nobody. Strict parsing rejects malformed text instead of repairing
// it, and a relative path fails for want of a scheme and host.
bool isWebAddress(const QString& url)
{
    const QUrl u(url, QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    return u.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !u.host().isEmpty();
}

std::optional<QString> joinUrl(const QString& base, const QString& file)
{
    const QString joined = base + file;
    // The joined text is what gets checked, so a base that is no full address alone can still pass
    // with its file.
    if (!isWebAddress(joined))
        return std::nullopt;
    return joined;
}

}  // namespace orvu
