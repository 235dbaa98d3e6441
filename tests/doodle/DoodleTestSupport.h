#pragma once

#include "core/config/AppConfig.h"
#include "core/util/Paths.h"
#include "doodle/DoodleLayers.h"
#include "doodle/DoodleServices.h"
#include "doodle/ScribbetLoader.h"
#include "platform/DeviceServices.h"
#include "players/OrvuAssetBase.h"
#include "support/Sandbox.h"
#include "support/SwfWriter.h"
#include "support/fakes/FakeAudio.h"
#include "support/fakes/FakePrintService.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QtTest>

#include <map>

// Where the works of these tests live; it is the app's server host, so sounds may play.
inline const QString kHost = QStringLiteral("http://works.test/");

// Answers each GET when the test says so; remembers what was asked and what was cancelled.
class FakeFetcher : public doodle::ContentFetcher {
public:
    struct Request {
        QString url;
        Done done;
        bool cancelled = false;
        bool answered = false;
    };
    class Handle : public doodle::Fetch {
    public:
        explicit Handle(std::shared_ptr<Request> r) : r_(std::move(r)) {}
        ~Handle() override { cancel(); }
        void cancel() override { r_->cancelled = true; }

    private:
        std::shared_ptr<Request> r_;
    };

    std::vector<std::shared_ptr<Request>> requests;
    // Files answered as soon as they are asked for (still after the call returns, as real
    // fetches are answered at the next turn of the loop: here when the test calls settleAll()).
    std::map<QString, QByteArray> files;

    std::unique_ptr<doodle::Fetch> get(const QString& url, qsizetype, Done done) override
    {
        auto r = std::make_shared<Request>(Request{url, std::move(done)});
        requests.push_back(r);
        return std::make_unique<Handle>(r);
    }
    // The open requests for the url (not cancelled, not answered).
    int open(const QString& url = {}) const
    {
        int n = 0;
        for (const auto& r : requests)
            n += !r->cancelled && !r->answered && (url.isEmpty() || r->url == url);
        return n;
    }
    int asked(const QString& url) const
    {
        int n = 0;
        for (const auto& r : requests)
            n += r->url == url;
        return n;
    }
    bool answer(const QString& url, std::optional<QByteArray> bytes)
    {
        for (const auto& r : requests) {
            if (r->url == url && !r->cancelled && !r->answered) {
                r->answered = true;
                const QString error = bytes ? QString() : QStringLiteral("not found");
                r->done(std::move(bytes), error);
                return true;
            }
        }
        return false;
    }
    bool fail(const QString& url) { return answer(url, std::nullopt); }
    // Answers every open request from `files` (a file not there fails), until none is left.
    void settleAll()
    {
        for (bool any = true; any;) {
            any = false;
            for (size_t i = 0; i < requests.size(); ++i) {
                auto r = requests[i];
                if (r->cancelled || r->answered)
                    continue;
                any = true;
                r->answered = true;
                auto it = files.find(r->url);
                if (it != files.end())
                    r->done(it->second, {});
                else
                    r->done(std::nullopt, QStringLiteral("not found"));
            }
        }
    }
};

// A timer that fires only when the test says so.
class FakeStepTimer : public doodle::StepTimer {
public:
    void start(int intervalMs, bool singleShot) override
    {
        interval_ = intervalMs;
        single_ = singleShot;
        active_ = true;
        ++starts;
    }
    void stop() override { active_ = false; }
    bool isActive() const override { return active_; }
    int interval() const override { return interval_; }
    bool singleShot() const { return single_; }
    // One period goes by: a timeout when active.
    void fire()
    {
        if (!active_)
            return;
        if (single_)
            active_ = false;
        emit timeout();
    }
    int starts = 0;

private:
    int interval_ = 0;
    bool single_ = false;
    bool active_ = false;
};

class FakeStage : public doodle::StageDisplay {
public:
    bool full = false;
    int sets = 0;
    bool isFullScreen() const override { return full; }
    void setFullScreen(bool on) override
    {
        ++sets;
        if (on == full)
            return;
        full = on;
        emit displayStateChanged(full);
    }
    // The platform leaves full screen by itself (the back key).
    void leave()
    {
        full = false;
        emit displayStateChanged(false);
    }
};

// The fakes in place of the players' services for one test function, and the shared doodle
// state put back afterwards.
struct PlayerFakes {
    FakeFetcher fetcher;
    FakeStage stage;
    FakePrintService printer;
    std::vector<QPointer<FakeStepTimer>> timers;
    std::vector<QPointer<FakeSoundPlayer>> sounds;
    Sandbox box;

    PlayerFakes()
    {
        box.makeApplicationFolder(kHost);
        AppConfig::loadNow();
        doodle::Services::setFetcher(&fetcher);
        doodle::Services::setStage(&stage);
        doodle::Services::setTimerFactory([this] {
            auto t = std::make_unique<FakeStepTimer>();
            timers.emplace_back(t.get());
            return t;
        });
        doodle::Services::setSoundFactory([this] {
            auto s = std::make_unique<FakeSoundPlayer>();
            sounds.emplace_back(s.get());
            return s;
        });
        DeviceServices::set<PrintService>(&printer);
    }
    ~PlayerFakes()
    {
        orvuDoodlePlay::ScribbetLoader::clean();
        orvuDoodlePlay::Shapes::setShapes(nullptr);
        orvuDoodlePlay::Constant::setContentHost({});
        orvuDoodlePlay::Constant::setResourcePath({});
        ScribbetUIAtlas::assetBase = nullptr;
        OrvuCanvasPlayerUIAtlas::assetBase = nullptr;
        doodle::Services::reset();
    }
    // The live timer made last (nullptr when none).
    FakeStepTimer* lastTimer() const
    {
        for (auto it = timers.rbegin(); it != timers.rend(); ++it)
            if (*it)
                return *it;
        return nullptr;
    }
    FakeSoundPlayer* lastSound() const
    {
        for (auto it = sounds.rbegin(); it != sounds.rend(); ++it)
            if (*it)
                return *it;
        return nullptr;
    }
    // A file of the app's own folder (the graphics sheets, the shapes file).
    void writeAppFile(const QString& relative, const QByteArray& bytes)
    {
        const QString path = Paths::applicationFolder() + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

inline QByteArray pngOf(const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// A line-art file: 800 x 600; its first child is the block layer holding, left to right, one
// white 100 x 100 block clip per entry (true) or a plain white shape (false) at x = 100 * i.
inline QByteArray lineArt(const QList<bool>& clipChildren)
{
    swfw::Writer w(10, QRectF(0, 0, 800, 600), 12);
    w.rectShape(1, QRectF(0, 0, 100, 100), Qt::white);
    swfw::Stream block;
    block.place(1, 1).showFrame();
    w.sprite(2, block);
    swfw::Stream layer;
    int depth = 1;
    for (int i = 0; i < clipChildren.size(); ++i) {
        const QTransform at = QTransform::fromTranslate(100 * i, 100);
        layer.place(depth++, clipChildren[i] ? 2 : 1, at);
    }
    layer.showFrame();
    w.sprite(3, layer);
    w.root().place(1, 3, {}, QStringLiteral("blocks"));
    w.root().showFrame();
    return w.file(true);
}

// A stamp file: one 50 x 50 square of the colour.
inline QByteArray stampFile(const QColor& colour)
{
    swfw::Writer w(10, QRectF(0, 0, 50, 50), 12);
    w.rectShape(1, QRectF(0, 0, 50, 50), colour);
    w.root().place(1, 1).showFrame();
    return w.file(true);
}

// A shapes file of one symbol "star": a red fill part and a blue line part.
inline QByteArray shapesFile()
{
    swfw::Writer w(10, QRectF(0, 0, 100, 100), 12);
    w.rectShape(1, QRectF(0, 0, 40, 40), Qt::red);
    w.rectShape(2, QRectF(0, 0, 40, 2), Qt::blue);
    swfw::Stream star;
    star.place(1, 1, {}, "star_fill").place(2, 2, {}, "star_line").showFrame();
    w.sprite(3, star);
    w.root().place(1, 3, {}, "star").showFrame();
    return w.file(true);
}

// A sheet of the doodle and canvas players: a clip of one rectangle per symbol.
inline QByteArray doodleSheet()
{
    struct S {
        QString name;
        QSizeF size;
        QColor colour;
    };
    QList<S> symbols{{"OrvuBlog_logo", {200, 100}, QColor(0, 0, 255)},
                     {"OrvuBlog_logo_print", {200, 40}, QColor(0, 0, 200)},
                     {"OrvuCanvas_logo_print", {200, 40}, QColor(0, 0, 150)},
                     {"BoardBg", {1280, 100}, QColor(40, 40, 40)},
                     {"PageBg", {110, 64}, QColor(230, 230, 230)}};
    for (const char* button : {"Speaker", "Start", "Previous", "Next", "End", "Print"}) {
        symbols << S{QString(button) + "_up", {60, 60}, QColor(0, 150, 0)}
                << S{QString(button) + "_over", {60, 60}, QColor(0, 200, 0)}
                << S{QString(button) + "_down", {60, 60}, QColor(0, 100, 0)};
    }
    swfw::Writer w(10, QRectF(0, 0, 600, 600), 12);
    int id = 1, depth = 1;
    for (const S& s : symbols) {
        w.rectShape(id, QRectF(QPointF(0, 0), s.size), s.colour);
        swfw::Stream sprite;
        sprite.place(1, id).showFrame();
        w.sprite(id + 1, sprite);
        w.root().place(depth++, id + 1, {}, s.name);
        id += 2;
    }
    w.root().showFrame();
    return w.file(true);
}

inline bool loadDoodleSheet(orvu::OrvuAssetBase& base, PlayerFakes& fakes)
{
    fakes.writeAppFile("Graphics/doodle_ui_atlas", doodleSheet());
    bool done = false, ok = false;
    QObject ctx;
    for (const QString& t : {orvu::OrvuAssetEvent::COMPLETE, orvu::OrvuAssetEvent::ERROR})
        base.listen<orvu::OrvuAssetEvent>(t, &ctx, [&](const orvu::OrvuAssetEvent& e) {
            done = true;
            ok = e.type() == orvu::OrvuAssetEvent::COMPLETE;
        });
    base.loadSheet("doodle_ui_atlas");
    return QTest::qWaitFor([&] { return done; }, 5000) && ok;
}

// The colour at a point of an image.
inline QColor pixelAt(const QImage& image, QPointF p) { return image.pixelColor(p.toPoint()); }
