#include "platform/desktop/MediaModuleLoader.h"
#include "core/config/MessageKeys.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "viewer/AudioView.h"
#include "viewer/MediaControls.h"
#include "viewer/VideoView.h"
#include "viewer/RaisedEvents.h"
#include "viewer/ViewerWiring.h"
#include "viewer/ViewerEvents.h"

#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QUrl>
#include <QtTest>

using namespace viewertest;

// The sound and video views over a player the test drives: each report comes when the test
// sends it, so the views' answers to statuses, states, errors and seeks are checked one by one,
// with or without a sound output on this machine.
namespace {

struct Scripted : MediaPlayback {
    explicit Scripted(bool video, bool sound, Reports r) : video(video), sound(sound), reports(std::move(r)) { last = this; }
    ~Scripted() override
    {
        if (last == this)
            last = nullptr;
    }
    void setSource(const QUrl& url) override
    {
        calls << QStringLiteral("source");
        // A file that cannot be opened fails inside setSource, as the real player's does.
        if (url.fileName().startsWith(QLatin1String("unopenable")) && reports.error)
            reports.error(QStringLiteral("cannot open"));
    }
    void play() override { calls << QStringLiteral("play"); }
    void pause() override { calls << QStringLiteral("pause"); }
    void stop() override { calls << QStringLiteral("stop"); }
    void setPosition(qint64 ms) override
    {
        calls << QStringLiteral("seek %1").arg(ms);
        at = ms;
    }
    qint64 position() const override { return at; }
    qint64 duration() const override { return 2000; }
    bool isSeekable() const override { return seekable; }
    bool isPlaying() const override { return false; }
    void setVolume(float v) override { volume = v; }

    bool video;
    bool sound;
    Reports reports;
    QStringList calls;
    qint64 at = 0;
    bool seekable = true;
    float volume = -1;
    static inline Scripted* last = nullptr;
};

bool soundOutput = true;
bool hasSoundOutput() { return soundOutput; }
MediaPlayback* newPlayback(bool video, bool sound, MediaPlayback::Reports reports)
{
    return new Scripted(video, sound, std::move(reports));
}

QList<bool> states(MediaControls* c) { return {c->play()->enabled(), c->pause()->enabled(), c->stop()->enabled()}; }

}  // namespace

// This program's own loader, in place of the platform library's (the libraries are static, so
// the linker takes this one and never the archive's): a module whose player is scripted.
const LoadedMediaModule& loadMediaModule()
{
    static const MediaModule module{nullptr, nullptr,         nullptr,      nullptr, nullptr, nullptr,
                                    nullptr, &hasSoundOutput, &newPlayback, nullptr, nullptr};
    static const LoadedMediaModule loaded{&module, QString()};
    return loaded;
}

class TestScriptedPlayback : public QObject {
    Q_OBJECT

private slots:
    void init() { soundOutput = true; }

    // Loaded once (a stopped sound reports Loaded again), played, paused at a whole
    // millisecond, resumed from there; Ended only counts while playing.
    void soundLoadsPlaysAndEnds()
    {
        AudioView view;
        Raised<AudioViewEvent> raised(&view, {AudioViewEvent::AUDIO_LOADED, AudioViewEvent::AUDIO_FAILED});
        QSignalSpy ended(&view, &AudioView::ended);
        view.load(QUrl::fromLocalFile(QStringLiteral("/tmp/tone.wav")));
        Scripted* player = Scripted::last;
        QVERIFY(player);
        QVERIFY(!player->video);
        QVERIFY(player->sound);
        QCOMPARE(player->calls, QStringList{QStringLiteral("source")});
        player->reports.status(MediaPlayback::Status::Loaded);
        player->reports.status(MediaPlayback::Status::Loaded);
        QCOMPARE(raised.seen, QStringList{AudioViewEvent::AUDIO_LOADED});
        QCOMPARE(states(view.controls()), (QList<bool>{true, false, false}));

        player->reports.status(MediaPlayback::Status::Ended);  // not playing: nothing
        QCOMPARE(ended.count(), 0);

        player->calls.clear();
        view.play();
        QCOMPARE(player->calls, (QStringList{QStringLiteral("seek 0"), QStringLiteral("play")}));
        QCOMPARE(states(view.controls()), (QList<bool>{false, true, true}));
        player->at = 1234;
        view.pause();
        QCOMPARE(view.pausePos(), qint64(1234));
        QCOMPARE(states(view.controls()), (QList<bool>{true, false, true}));
        player->calls.clear();
        view.play();
        QCOMPARE(player->calls, (QStringList{QStringLiteral("seek 1234"), QStringLiteral("play")}));

        player->reports.status(MediaPlayback::Status::Ended);
        QCOMPARE(ended.count(), 1);
        QVERIFY(!view.isPlaying());
        QCOMPARE(view.pausePos(), qint64(0));
        QCOMPARE(states(view.controls()), (QList<bool>{true, false, false}));
        QCOMPARE(raised.seen, QStringList{AudioViewEvent::AUDIO_LOADED});
    }

    // A resume asked for before the stream can seek is made at the first playing report
    // once it can, and only once.
    void soundSeeksWhenTheStreamCan()
    {
        AudioView view;
        view.load(QUrl::fromLocalFile(QStringLiteral("/tmp/tone.wav")));
        Scripted* player = Scripted::last;
        QVERIFY(player);
        player->reports.status(MediaPlayback::Status::Loaded);
        view.play();
        player->at = 800;
        view.pause();
        player->seekable = false;
        player->calls.clear();
        view.play();
        QCOMPARE(player->calls, QStringList{QStringLiteral("play")});
        player->reports.playing(true);  // still not seekable: kept for later
        QCOMPARE(player->calls, QStringList{QStringLiteral("play")});
        player->seekable = true;
        player->reports.playing(false);
        QCOMPARE(player->calls, QStringList{QStringLiteral("play")});
        player->reports.playing(true);
        QCOMPARE(player->calls, (QStringList{QStringLiteral("play"), QStringLiteral("seek 800")}));
        player->reports.playing(true);
        QCOMPARE(player->calls, (QStringList{QStringLiteral("play"), QStringLiteral("seek 800")}));
    }

    // Each way a sound cannot play ends in one AUDIO_FAILED, and a failed sound never starts.
    void soundFailsOnce_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("invalid") << "invalid";
        QTest::newRow("error, then invalid") << "error";
        QTest::newRow("no sound output") << "no output";
    }
    void soundFailsOnce()
    {
        QFETCH(QString, how);
        soundOutput = how != QLatin1String("no output");
        AudioView view;
        Raised<AudioViewEvent> raised(&view, {AudioViewEvent::AUDIO_LOADED, AudioViewEvent::AUDIO_FAILED});
        view.load(QUrl::fromLocalFile(QStringLiteral("/tmp/tone.wav")));
        Scripted* player = Scripted::last;
        QVERIFY(player);
        if (how == QLatin1String("no output")) {
            QVERIFY(player->calls.isEmpty());  // never given the file
        } else {
            if (how == QLatin1String("error"))
                player->reports.error(QStringLiteral("broken"));
            player->reports.status(MediaPlayback::Status::Invalid);
        }
        QVERIFY(QTest::qWaitFor([&] { return !raised.seen.isEmpty(); }, 5000));
        QCOMPARE(raised.seen, QStringList{AudioViewEvent::AUDIO_FAILED});
        player->calls.clear();
        view.play();
        QVERIFY(player->calls.isEmpty());
        QVERIFY(!view.isPlaying());
    }

    // The viewer says that the device has no sound output, not that the data could not load.
    void viewerSaysThereIsNoSoundOutput()
    {
        soundOutput = false;
        ViewerWiring w;
        QVERIFY2(w.start(), qPrintable(w.why));
        auto view = w.open(ViewerWiring::local(attachmenttest::deviceFile(QStringLiteral("song.mp3"), QByteArray("ID3"))));
        QVERIFY(ViewerWiring::settled(view, 5000));
        QVERIFY(view->failureText());
        QVERIFY(!AppConfig::sys(msgkey::sys::soundOutputMissing).isEmpty());
        QCOMPARE(view->failureText()->text(), AppConfig::sys(msgkey::sys::soundOutputMissing));
    }

    // Deleting a view deletes its player, which ends its reports.
    void viewsDeleteTheirPlayers()
    {
        {
            AudioView audio;
            QVERIFY(Scripted::last);
        }
        QVERIFY(!Scripted::last);
        {
            VideoView video(false);
            QVERIFY(Scripted::last);
        }
        QVERIFY(!Scripted::last);
    }

    // A video plays through the sound output when there is one, at full volume, silent
    // otherwise; its frames set its size and its end waits paused at the start.
    void videoPlaysAndEnds_data()
    {
        QTest::addColumn<bool>("output");
        QTest::newRow("sound output") << true;
        QTest::newRow("no sound output") << false;
    }
    void videoPlaysAndEnds()
    {
        QFETCH(bool, output);
        soundOutput = output;
        QWidget host;
        host.resize(640, 960);
        auto* view = new VideoView(false, &host);
        view->setGeometry(host.rect());
        Scripted* player = Scripted::last;
        QVERIFY(player);
        QVERIFY(player->video);
        QCOMPARE(player->sound, output);
        QCOMPARE(player->volume, 1.0f);
        Raised<VideoViewEvent> raised(&host, {VideoViewEvent::VIDEO_VIEW_READY, VideoViewEvent::VIDEO_VIEW_FAILED});
        QSignalSpy ended(view, &VideoView::ended);
        QSignalSpy positions(view, &VideoView::positionChanged);
        view->init(QUrl::fromLocalFile(QStringLiteral("/tmp/clip.mp4")));
        QCOMPARE(player->calls, (QStringList{QStringLiteral("source"), QStringLiteral("play")}));
        player->reports.playing(true);
        QVERIFY(view->controls());
        QCOMPARE(states(view->controls()), (QList<bool>{false, true, true}));
        QImage frame(160, 120, QImage::Format_RGB32);
        frame.fill(Qt::red);
        player->reports.frame(frame);
        QCOMPARE(view->currentFrame(), frame);
        QCOMPARE(raised.seen, QStringList{VideoViewEvent::VIDEO_VIEW_READY});
        QVERIFY(view->videoRect());
        player->reports.position(420);
        QCOMPARE(positions.count(), 1);
        QCOMPARE(positions.at(0).at(0).toLongLong(), qint64(420));
        player->calls.clear();
        player->reports.status(MediaPlayback::Status::Ended);
        QCOMPARE(player->calls, (QStringList{QStringLiteral("seek 0"), QStringLiteral("pause")}));
        QCOMPARE(ended.count(), 1);
        player->reports.playing(false);
        QCOMPARE(states(view->controls()), (QList<bool>{true, false, false}));
    }

    // A file that fails while it is being opened is not played, and fails once with no
    // buttons whatever comes after.
    void videoThatCannotOpenIsNotPlayed()
    {
        QWidget host;
        auto* view = new VideoView(false, &host);
        Scripted* player = Scripted::last;
        QVERIFY(player);
        Raised<VideoViewEvent> raised(&host, {VideoViewEvent::VIDEO_VIEW_READY, VideoViewEvent::VIDEO_VIEW_FAILED});
        view->init(QUrl::fromLocalFile(QStringLiteral("/tmp/unopenable.mp4")));
        QCOMPARE(player->calls, (QStringList{QStringLiteral("source"), QStringLiteral("stop")}));
        QCOMPARE(raised.seen, QStringList{VideoViewEvent::VIDEO_VIEW_FAILED});
        player->reports.status(MediaPlayback::Status::Invalid);
        player->reports.playing(true);
        QCOMPARE(raised.seen, QStringList{VideoViewEvent::VIDEO_VIEW_FAILED});
        QVERIFY(!view->controls());
    }
};

LINTRA_TEST_MAIN(TestScriptedPlayback)
#include "TestScriptedPlayback.moc"
