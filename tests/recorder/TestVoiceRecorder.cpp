/*
 * Drives VoiceRecorder, first directly and then through its popup RecordAudioView, on a fake
 * microphone and a fake sound player. The tests hand over samples and player events by hand, while
 * the conversion to MP3 is real and runs until the event loop brings its end, hence the waits. A
 * recording goes from Recording, with pauses if wanted, through Converting to Ready, from where it
 * can be played or attached. State, status text, buttons and the files in the recorded-audio
 * folder are checked along the way.
 */
#include "AudioCheck.h"
#include "core/config/AppConfig.h"
#include "core/graphics/UIAtlas.h"
#include "core/util/LogManager.h"
#include "core/util/Paths.h"
#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "platform/DeviceServices.h"
#include "recorder/RecordAudioView.h"
#include "recorder/RecorderEvent.h"
#include "recorder/VoiceRecorder.h"
#include "support/Sandbox.h"
#include "support/SuiteMain.h"
#include "support/fakes/FakeAudio.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/SpriteButton.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using State = VoiceRecorder::State;
// Lets the state be a column of a test table; it has to stand at global scope, before the first
// use with addColumn or QFETCH.
Q_DECLARE_METATYPE(VoiceRecorder::State)

namespace {
// 44100 samples, so feeding it twice makes 88200 samples or two seconds.
const QList<float> SECOND = AudioCheck::tone(44100);

// Waits while events run, and returns at once if no conversion is under way. True means just that
// Converting was left, be it for Ready or EncoderError, so callers check the state themselves.
bool converted(VoiceRecorder& r)
{
    return QTest::qWaitFor([&r] { return r.state() != State::Converting; }, 60000);
}

QString logText()
{
    QFile f(LogManager::logFilePath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Empty both when the folder has no files and when it does not exist.
QStringList recordedFiles()
{
    return QDir(QDir(Paths::applicationStorage()).filePath(QStringLiteral("recorded-audio"))).entryList(QDir::Files, QDir::Name);
}
}  // namespace

class TestVoiceRecorder : public QObject {
    Q_OBJECT
    Sandbox box_;
    // The recorder is given raw pointers to these two, so it must not outlive them; init()
    // replaces both before the next test or row.
    std::unique_ptr<FakeMicrophone> mic_;
    std::unique_ptr<FakeSoundPlayer> player_;

    // Runs the steps on the recorder: record, feed (one second), pause, stop, wait (for the
    // conversion), play, load, loadfail, end, break (the microphone stops by itself).
    bool run(VoiceRecorder& r, const QString& steps)
    {
        // Empty parts are skipped, so the "idle" row with its empty text runs no step.
        for (const QString& step : steps.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (step == QLatin1String("record"))
                r.record();
            else if (step == QLatin1String("feed"))
                mic_->feed(SECOND);
            else if (step == QLatin1String("stop"))
                r.stop();
            else if (step == QLatin1String("pause"))
                r.pause();
            else if (step == QLatin1String("wait")) {
                if (!converted(r))
                    return false;
            } else if (step == QLatin1String("play"))
                r.play();
            else if (step == QLatin1String("load"))
                player_->finishLoad();
            else if (step == QLatin1String("loadfail"))
                player_->failLoad(QStringLiteral("cannot decode"));
            else if (step == QLatin1String("nooutput"))
                player_->failLoad(SoundPlayer::NO_OUTPUT);
            else if (step == QLatin1String("end"))
                player_->reachEnd();
            else if (step == QLatin1String("break"))
                mic_->breakDown(QStringLiteral("unplugged"));
            else
                return false;
        }
        // A misspelt step or a wait that ran out has returned false before this, so the caller's
        // QVERIFY fails and does not test a half-run sequence.
        return true;
    }

    // The app window in the language with the popup open over it, on the fake devices.
    std::unique_ptr<QWidget> popupScene(const QString& language, QPointer<RecordAudioView>& view)
    {
        // Language and devices are set before the view is made: the view is passed neither, and
        // finds the fakes through DeviceServices.
        AppConfig::changeLanguage(language);
        DeviceServices::set<Microphone>(mic_.get());
        DeviceServices::set<SoundPlayer>(player_.get());
        auto app = std::make_unique<QWidget>();
        app->resize(640, 960);
        app->show();
        if (!QTest::qWaitForWindowExposed(app.get()))
            return nullptr;
        // The caller's QPointer turns null once the view is deleted, which is how the tests see
        // that the popup is gone.
        view = new RecordAudioView;
        view->open(app.get());
        return app;
    }
    static void saveShot(QWidget& app, const char* state, const QString& language)
    {
        // A text that changed just now is laid out before the grab, as the screen shows it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Gives names such as recorder-idle- followed by the language. The pictures are for
        // looking at; no check depends on them.
        app.grab().save(QDir(testOutputFolder()).filePath(QStringLiteral("recorder-%1-%2.png").arg(state, language)));
    }

private slots:
    void initTestCase()
    {
        box_.makeApplicationFolder();
        QVERIFY(AppConfig::loadNow().ok);
        ScreenManager::init(960, 640, 960, 640);
        // The sheet is loaded just once; if it is there already, the second half is not run.
        QVERIFY(UIAtlas::assetBase().isLoaded() || UIAtlas::assetBase().loadSheetNow(UIAtlas::SHEET_NAME));
    }
    // Fresh devices and no recordings for every row of a table too.
    void init()
    {
        mic_ = std::make_unique<FakeMicrophone>();
        player_ = std::make_unique<FakeSoundPlayer>();
        QDir(QDir(Paths::applicationStorage()).filePath(QStringLiteral("recorded-audio"))).removeRecursively();
        // A log line that a test looks for must come from that test and not from an earlier one.
        QFile::remove(LogManager::logFilePath());
    }

    void states_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<State>("state");
        QTest::addColumn<QString>("status");   // sysMsg key; "-" for the progress text
        QTest::addColumn<QString>("buttons");  // Record, Stop, Play, Attach, Pause: 1 on, 0 off
        // The steps up to a finished MP3, put before the rows that play it or record once more.
        const QString made = QStringLiteral("record,feed,stop,wait");
        QTest::newRow("idle") << "" << State::Idle << "recordAnAudio"
                              << "10000";
        QTest::newRow("recording") << "record" << State::Recording << "recording"
                                   << "01001";
        // With no samples there is nothing to convert, so stop leads straight to NoRecording.
        QTest::newRow("stop before any sample") << "record,stop" << State::NoRecording << "noRecord"
                                                << "10000";
        // There is no "wait" step, so the state is read before the event loop has brought a
        // progress report. Stop is the one button left on.
        QTest::newRow("converting keeps the text until a report") << "record,feed,stop" << State::Converting << "recording"
                                                                  << "01000";
        QTest::newRow("ready") << made << State::Ready << "audioProcessSuccess"
                               << "10110";
        // The second stop neither cancels the conversion nor starts another.
        QTest::newRow("stop again while converting") << "record,feed,stop,stop,wait" << State::Ready << "audioProcessSuccess"
                                                     << "10110";
        QTest::newRow("microphone stops by itself") << "record,feed,break,wait" << State::Ready << "audioProcessSuccess"
                                                    << "10110";
        // play() changes the state at once, but the status text stays as it was until the sound
        // has loaded.
        QTest::newRow("playing, not loaded yet") << made + ",play" << State::Playing << "audioProcessSuccess"
                                                 << "01010";
        QTest::newRow("playing") << made + ",play,load" << State::Playing << "audioPlaying"
                                 << "01010";
        QTest::newRow("stopped") << made + ",play,load,stop" << State::Stopped << "audioStopped"
                                 << "10110";
        QTest::newRow("finished") << made + ",play,load,end" << State::Finished << "audioFinished"
                                  << "10110";
        QTest::newRow("play again after the end") << made + ",play,load,end,play,load" << State::Playing << "audioPlaying"
                                                  << "01010";
        // The failed load leads back to Ready, so the MP3 can still be attached or tried again.
        QTest::newRow("load failed: the play ends") << made + ",play,loadfail" << State::Ready << "nothingToPlay"
                                                    << "10110";
        // The same kind of failure as "loadfail", but the NO_OUTPUT reason gets a message of its
        // own.
        QTest::newRow("no sound output") << made + ",play,nooutput" << State::Ready << "soundOutputMissing"
                                         << "10110";
        QTest::newRow("played after a failed load") << made + ",play,loadfail,play,load" << State::Playing << "audioPlaying"
                                                    << "01010";
        // Play and Attach go off while a new recording runs, although the first file is kept.
        QTest::newRow("second recording") << made + ",record" << State::Recording << "recording"
                                          << "01001";
        QTest::newRow("record again after no recording") << "record,stop,record" << State::Recording << "recording"
                                                         << "01001";
        // Record now means resume, and Stop would end the recording; Pause itself is off.
        QTest::newRow("paused") << "record,feed,pause" << State::Paused << "recordingPaused"
                                << "11000";
        QTest::newRow("resumed") << "record,feed,pause,record" << State::Recording << "recording"
                                 << "01001";
        // Stop works from Paused too, with the microphone already let go.
        QTest::newRow("stop while paused converts") << "record,feed,pause,stop,wait" << State::Ready << "audioProcessSuccess"
                                                    << "10110";
        QTest::newRow("paused before any sample, then stop") << "record,pause,stop" << State::NoRecording << "noRecord"
                                                             << "10000";
        QTest::newRow("pause while converting does nothing") << "record,feed,stop,pause" << State::Converting << "recording"
                                                             << "01000";
    }
    void states()
    {
        QFETCH(QString, steps);
        QFETCH(State, state);
        QFETCH(QString, status);
        QFETCH(QString, buttons);
        DeviceServices::set<Microphone>(mic_.get());
        // A local, so rows that end in Recording or Converting also destroy a recorder that is
        // still at work.
        VoiceRecorder r(mic_.get(), player_.get(), Paths::applicationStorage());
        QVERIFY(run(r, steps));
        QCOMPARE(r.state(), state);
        // The table names the message key, and the expected text is looked up in the language in
        // use.
        QCOMPARE(r.statusText(), AppConfig::sysMsg().text(status));
        // A flag prints as 1 or 0 in the order given at the column, so Ready, with Record, Play
        // and Attach on, reads 10110.
        const QString shown = QString::number(r.recordEnabled()) + QString::number(r.stopEnabled()) +
                              QString::number(r.playEnabled()) + QString::number(r.attachEnabled()) +
                              QString::number(r.pauseEnabled());
        QCOMPARE(shown, buttons);
        // isRecording() covers more than the state Recording: it stays true through a pause and
        // until the conversion ends.
        QCOMPARE(r.isRecording(), state == State::Recording || state == State::Paused || state == State::Converting);
        // The microphone runs in that one state; pausing, stopping and converting have all let it
        // go.
        QCOMPARE(mic_->running, state == State::Recording);
    }

    void conversionShowsItsProgress()
    {
        VoiceRecorder r(mic_.get(), player_.get(), Paths::applicationStorage());
        QStringList texts;
        // Texts are collected during the conversion alone, since changed() also tells of other
        // states.
        connect(&r, &VoiceRecorder::changed, this, [&] {
            if (r.state() == State::Converting)
                texts << r.statusText();
        });
        r.record();
        for (int i = 0; i < 5; ++i)
            mic_->feed(SECOND);
        r.stop();
        QVERIFY(converted(r));
        QCOMPARE(r.state(), State::Ready);
        QVERIFY(texts.size() >= 2);
        // The progress counts in percent, so the last text reads 100 of 100 whatever the length of
        // the recording.
        QCOMPARE(
            texts.last(),
            QStringLiteral("%1: 100 %2 100...").arg(AppConfig::sys(msgkey::sys::processAudio), AppConfig::sys(msgkey::sys::of)));
    }

    void recordingIsARealMp3OfItsLength()
    {
        VoiceRecorder r(mic_.get(), player_.get(), Paths::applicationStorage());
        r.record();
        QCOMPARE(mic_->rate, 44100);
        // Blocks of odd sizes, as a device delivers them, and values beyond -1..1.
        const QList<float> tone = AudioCheck::tone(3 * 44100 + 777, 440, 1.4f);
        // 3 * 44100 + 777 makes 133077 samples: 133 blocks of 1000 and a last one of 77, as mid()
        // stops at the end of the list.
        for (qsizetype at = 0; at < tone.size(); at += 1000)
            mic_->feed(tone.mid(at, 1000));
        // The short last block counts too. The size check after this comes to 44 + 2 * 133077 =
        // 266198 bytes, the header and two bytes for a sample.
        QCOMPARE(r.recordedSamples(), tone.size());
        // Held as 16-bit samples, not floats.
        QCOMPARE(r.bytesHeld(), 44 + 2 * tone.size());
        r.stop();
        QVERIFY(converted(r));
        QCOMPARE(r.state(), State::Ready);
        const QString name = QFileInfo(r.mp3File()).fileName();
        // The name is an upper-case UUID without braces. A fresh name for a recording is what lets
        // an earlier file stay beside it.
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.mp3$"))
                     .match(name)
                     .hasMatch(),
                 qPrintable(name));
        // The MP3 is the one file in the folder: no WAV or half-written file is left next to it.
        QCOMPARE(recordedFiles(), QStringList{name});
        const double seconds = AudioCheck::decodedSeconds(r.mp3File());
        QVERIFY2(qAbs(seconds - double(tone.size()) / 44100.0) <= 0.05, qPrintable(QString::number(seconds)));
    }

    // A pause lets the microphone go and keeps what was taken; resumed, the new samples
    // follow, and the length limit counts both parts.
    void pauseKeepsTheSamplesAndResumeAddsToThem()
    {
        VoiceRecorder r(mic_.get(), player_.get(), Paths::applicationStorage());
        // One second before the pause, one after it and then two more make four, so the last
        // second is cut off at the limit.
        r.setMaxSeconds(3);
        r.record();
        mic_->feed(SECOND);
        r.pause();
        QVERIFY(!mic_->running);
        // The fake refuses samples while it is not running, and the count in the next check stays
        // at one second.
        QVERIFY(!mic_->feed(SECOND));
        QCOMPARE(r.recordedSamples(), 44100);
        r.record();
        QVERIFY(mic_->running);
        // Resuming starts the device a second time, since the pause had let it go.
        QCOMPARE(mic_->starts, 2);
        mic_->feed(SECOND);
        QCOMPARE(r.recordedSamples(), 2 * 44100);
        mic_->feed(AudioCheck::tone(2 * 44100));
        QVERIFY(r.capped());
        QVERIFY(converted(r));
        QCOMPARE(r.state(), State::Ready);
        QVERIFY(qAbs(AudioCheck::decodedSeconds(r.mp3File()) - 3.0) <= 0.05);
        // Both parts went into a single file.
        QCOMPARE(recordedFiles().size(), 1);
    }

    // A device that fails as it starts ends the recording at once: nothing is left waiting
    // in the recording state for samples that never come.
    void microphoneFailingAtItsStartEndsTheRecording()
    {
        VoiceRecorder r(mic_.get(), player_.get(), Paths::applicationStorage());
        mic_->failOnStart = QStringLiteral("busy");
        r.record();
        // The event loop has not run since record(), so the failure has been dealt with inside
        // that call.
        QCOMPARE(r.state(), State::NoRecording);
        QCOMPARE(r.statusText(), AppConfig::sys(msgkey::sys::noRecord));
        QVERIFY(!r.isRecording());
        QVERIFY(r.recordEnabled());
        QVERIFY(logText().contains(QStringLiteral("microphone stopped: busy")));
    }

    void lengthLimitStopsAndConverts()
    {
        VoiceRecorder r(mic_.get(), player_.get(), Paths::applicationStorage());
        r.setMaxSeconds(2);
        r.record();
        mic_->feed(SECOND);
        QCOMPARE(r.state(), State::Recording);
        // 1.5 more seconds make 2.5 against a limit of 2: this block crosses the limit and just
        // its first second is kept.
        mic_->feed(AudioCheck::tone(1.5 * 44100));
        // At the limit the microphone is let go and the first two seconds are converted.
        QVERIFY(!mic_->running);
        QVERIFY(r.capped());
        QVERIFY(!mic_->feed(SECOND));
        QVERIFY(converted(r));
        QCOMPARE(r.state(), State::Ready);
        // The state is Ready as after a normal stop, but the text tells of the limit and not of
        // success.
        QCOMPARE(r.statusText(), AppConfig::sys(msgkey::sys::recordingLimit));
        QVERIFY(r.playEnabled() && r.attachEnabled());
        QVERIFY(qAbs(AudioCheck::decodedSeconds(r.mp3File()) - 2.0) <= 0.05);
    }

    // No recording starts; the log has the line and the status line says why.
    void noMicrophoneOrRefusedPermissionStartsNothing_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("status");
        // A missing microphone is noticed before permission is asked for; the request count below
        // is 0 here and 1 in the other row.
        QTest::newRow("no microphone") << false << "Microphone Not Supported"
                                       << "microphoneMissing";
        QTest::newRow("permission refused") << true << "Microphone Permission Denied"
                                            << "microphoneDenied";
    }
    void noMicrophoneOrRefusedPermissionStartsNothing()
    {
        QFETCH(bool, present);
        QFETCH(QString, line);
        QFETCH(QString, status);
        mic_->present = present;
        mic_->granted = false;
        mic_->grantOnRequest = false;
        VoiceRecorder r(mic_.get(), player_.get(), Paths::applicationStorage());
        QSignalSpy changes(&r, &VoiceRecorder::changed);
        r.record();
        // The answer to a permission request may come through the event loop, so the log line is
        // waited for.
        QTRY_VERIFY2(logText().contains(line), qPrintable(logText()));
        QCOMPARE(mic_->requests, present ? 1 : 0);
        QCOMPARE(mic_->starts, 0);
        // The recorder stays in Idle, not NoRecording, since no recording had begun.
        QCOMPARE(r.state(), State::Idle);
        // One signal, enough for a listener to show the new status text.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(r.statusText(), AppConfig::sysMsg().text(status));
        QVERIFY(r.recordEnabled() && !r.stopEnabled() && !r.playEnabled() && !r.attachEnabled());
    }

    void grantedOnRequestStartsRecording()
    {
        // Permission is missing at first, but grantOnRequest keeps the fake's default, under which
        // the request is granted.
        mic_->granted = false;
        VoiceRecorder r(mic_.get(), player_.get(), Paths::applicationStorage());
        r.record();
        // record() returns before the permission is answered, so the state must still be Idle; the
        // recording begins by itself once the answer arrives, without a second record().
        QCOMPARE(r.state(), State::Idle);
        QTRY_COMPARE(r.state(), State::Recording);
        QCOMPARE(mic_->starts, 1);
    }

    void secondRecordingLeavesTheFirstFile()
    {
        VoiceRecorder r(mic_.get(), player_.get(), Paths::applicationStorage());
        QVERIFY(run(r, QStringLiteral("record,feed,stop,wait")));
        const QString first = r.mp3File();
        QVERIFY(run(r, QStringLiteral("record,feed")));
        // Until the new conversion ends the first file is still the recorder's.
        QCOMPARE(r.mp3File(), first);
        QVERIFY(run(r, QStringLiteral("stop,wait")));
        const QString second = r.mp3File();
        QVERIFY(second != first);
        QVERIFY(QFileInfo::exists(first));
        QCOMPARE(recordedFiles().size(), 2);
        QVERIFY(run(r, QStringLiteral("play")));
        // Play and attach must both use the newer file, although the older one still lies in the
        // folder.
        QCOMPARE(player_->loads.last(), QUrl::fromLocalFile(second));
        QSignalSpy attached(&r, &VoiceRecorder::attached);
        r.attach();
        QCOMPARE(attached.count(), 1);
        QCOMPARE(attached.first().first().toString(), second);
    }

    void attachWhilePlayingStopsTheSoundAndCloses()
    {
        VoiceRecorder r(mic_.get(), player_.get(), Paths::applicationStorage());
        QVERIFY(run(r, QStringLiteral("record,feed,stop,wait,play,load")));
        QVERIFY(player_->playing);
        QSignalSpy attached(&r, &VoiceRecorder::attached);
        QSignalSpy closed(&r, &VoiceRecorder::closed);
        r.attach();
        // The sound is stopped as part of attach(); otherwise it would play on after the recorder
        // has closed.
        QVERIFY(!player_->playing);
        QCOMPARE(attached.count(), 1);
        QCOMPARE(closed.count(), 1);
        // No end of a stopped sound reaches the recorder.
        player_->reachEnd();
        // Had the end got through, the state would be Finished. attach() itself leaves the state
        // as it was.
        QCOMPARE(r.state(), State::Playing);
    }

    void closingWhileRecordingDropsTheSamples_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::newRow("recording") << "record,feed";
        QTest::newRow("converting") << "record,feed,stop";
    }
    void closingWhileRecordingDropsTheSamples()
    {
        QFETCH(QString, steps);
        // On the heap, so that the test can delete it at a chosen moment and then see whether
        // something still arrives.
        auto* r = new VoiceRecorder(mic_.get(), player_.get(), Paths::applicationStorage());
        QVERIFY(run(*r, steps));
        QSignalSpy closed(r, &VoiceRecorder::closed);
        r->close();
        QCOMPARE(closed.count(), 1);
        QVERIFY(!mic_->running);
        // close() lets go of the samples itself and does not leave that to the destructor.
        QCOMPARE(r->recordedSamples(), 0);
        delete r;
        // What the conversion may have queued gets its chance to run now, after the recorder is
        // gone, and must not write a file.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(recordedFiles().isEmpty());
    }

    void unwritableFolderIsAnEncoderError()
    {
        // A file where the recordings' folder would be.
        const QString storage = box_.path(QStringLiteral("blocked"));
        QDir().mkpath(storage);
        // A folder cannot be made where a plain file has the same name, so saving the MP3 fails.
        QFile blocker(QDir(storage).filePath(QStringLiteral("recorded-audio")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        VoiceRecorder r(mic_.get(), player_.get(), storage);
        // The wait succeeds here, because EncoderError also ends the state Converting.
        QVERIFY(run(r, QStringLiteral("record,feed,stop,wait")));
        QCOMPARE(r.state(), State::EncoderError);
        QCOMPARE(r.statusText(),
                 AppConfig::sys(msgkey::sys::error) + QStringLiteral(" : ") + AppConfig::sys(msgkey::sys::recordingNotSaved));
        // A file that was not written must not be offered, so the path stays empty and Play and
        // Attach stay off.
        QVERIFY(r.mp3File().isEmpty());
        QVERIFY(r.recordEnabled() && !r.stopEnabled() && !r.playEnabled() && !r.attachEnabled());
    }

    void popupDrivesTheRecorderAndRaisesTheAttachment_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("english") << AppConfig::ENGLISH_LANGUAGE;
        QTest::newRow("chinese") << AppConfig::CHINESE_LANGUAGE;
    }
    void popupDrivesTheRecorderAndRaisesTheAttachment()
    {
        QFETCH(QString, language);
        QPointer<RecordAudioView> view;
        const std::unique_ptr<QWidget> window = popupScene(language, view);
        QVERIFY(window);
        QWidget& app = *window;
        // The popup covers the whole app window.
        QCOMPARE(view->size(), app.size());
        auto shot = [&](const char* state) { saveShot(app, state, language); };
        // Clicks on the icon as a user would, so the path from the button to the recorder is
        // tested along with the recorder.
        auto tap = [](ButtonIcon* b) { QTest::mouseClick(b->icon(), Qt::LeftButton); };
        // Four flags in the order Record, Stop, Play, Attach; unlike in the table of states, Pause
        // is checked on its own.
        auto enabled = [&] {
            return QString::number(view->recordButton()->enabled()) + QString::number(view->stopButton()->enabled()) +
                   QString::number(view->playButton()->enabled()) + QString::number(view->attachButton()->enabled());
        };
        QCOMPARE(view->statusLine()->text(), AppConfig::sys(msgkey::sys::recordAnAudio));
        QCOMPARE(enabled(), QStringLiteral("1000"));
        shot("idle");
        QVERIFY(!view->pauseButton()->enabled());
        tap(view->recordButton());
        QCOMPARE(enabled(), QStringLiteral("0100"));
        QVERIFY(view->pauseButton()->enabled());
        shot("recording");
        mic_->feed(SECOND);
        tap(view->pauseButton());
        QCOMPARE(view->statusLine()->text(), AppConfig::sys(msgkey::sys::recordingPaused));
        QCOMPARE(enabled(), QStringLiteral("1100"));
        QVERIFY(!view->pauseButton()->enabled());
        QVERIFY(!mic_->running);
        shot("paused");
        // The Record button resumes: the samples from before the pause are still there, and the
        // count below reaches 88200.
        tap(view->recordButton());
        QVERIFY(mic_->running);
        mic_->feed(SECOND);
        QCOMPARE(view->recorder()->recordedSamples(), 2 * 44100);
        tap(view->stopButton());
        // How far the conversion has got by now depends on its speed, so this is checked just when
        // it is still running.
        if (view->recorder()->state() == State::Converting) {
            QCOMPARE(enabled(), QStringLiteral("0100"));
            shot("converting");
        }
        // Waits for the buttons and not for the state, so the view must have followed the
        // recorder.
        QTRY_COMPARE_WITH_TIMEOUT(enabled(), QStringLiteral("1011"), 60000);
        QCOMPARE(view->statusLine()->text(), AppConfig::sys(msgkey::sys::audioProcessSuccess));
        shot("ready");
        tap(view->playButton());
        player_->finishLoad();
        QCOMPARE(view->statusLine()->text(), AppConfig::sys(msgkey::sys::audioPlaying));
        shot("playing");
        tap(view->stopButton());
        QCOMPARE(view->statusLine()->text(), AppConfig::sys(msgkey::sys::audioStopped));
        QCOMPARE(enabled(), QStringLiteral("1011"));
        shot("stopped");
        // Playing again after a stop loads the sound anew, so the fake has to finish a load once
        // more.
        tap(view->playButton());
        player_->finishLoad();
        player_->reachEnd();
        QCOMPARE(view->statusLine()->text(), AppConfig::sys(msgkey::sys::audioFinished));
        QCOMPARE(enabled(), QStringLiteral("1011"));
        shot("finished");
        // The sound is left playing on purpose: the tap on Attach has to stop it.
        tap(view->playButton());
        player_->finishLoad();

        QList<RecorderEvent> raised;
        int bubbled = 0;
        // Declared after the list and the counter that the listeners write to, so it is destroyed
        // before them.
        QObject ctx;
        EventDispatcher::of(view)->listen<RecorderEvent>(RecorderEvent::ATTACH_RECORDED_AUDIO, &ctx,
                                                         [&raised](const RecorderEvent& e) { raised << e; });
        // A second listener on the window around the popup shows that the event does not travel up
        // to parents; whoever wants it must listen on the view.
        EventDispatcher::of(&app)->listen<RecorderEvent>(RecorderEvent::ATTACH_RECORDED_AUDIO, &ctx,
                                                         [&bubbled](const RecorderEvent&) { ++bubbled; });
        // Read before the tap, since attaching closes the popup and the recorder is then out of
        // reach.
        const QString file = view->recorder()->mp3File();
        tap(view->attachButton());
        QCOMPARE(raised.size(), 1);
        QCOMPARE(bubbled, 0);
        QCOMPARE(raised.first().file, file);
        QCOMPARE(raised.first().name(), QFileInfo(file).fileName());
        QCOMPARE(raised.first().url(), QUrl::fromLocalFile(file));
        QVERIFY(!player_->playing);
        // The view is deleted some time after closing, through the event loop, so this is waited
        // for.
        QTRY_VERIFY(view.isNull());
        // The file outlives the popup, as the receiver of the event still needs it.
        QVERIFY(QFileInfo::exists(file));
    }

    // The two failure states as the teacher sees them, in both languages.
    void popupFailureStates_data() { popupDrivesTheRecorderAndRaisesTheAttachment_data(); }
    void popupFailureStates()
    {
        QFETCH(QString, language);
        QPointer<RecordAudioView> view;
        const std::unique_ptr<QWidget> window = popupScene(language, view);
        QVERIFY(window);
        QWidget& app = *window;
        auto tap = [](ButtonIcon* b) { QTest::mouseClick(b->icon(), Qt::LeftButton); };
        auto shot = [&](const char* state) { saveShot(app, state, language); };
        // Record and Stop with no samples fed between them give the first failure.
        tap(view->recordButton());
        tap(view->stopButton());
        QCOMPARE(view->statusLine()->text(), AppConfig::sys(msgkey::sys::noRecord));
        shot("no-recording");
        // The folder for recordings is taken by a file: the MP3 cannot be written.
        QVERIFY(QDir().mkpath(Paths::applicationStorage()));
        // Opening for writing creates the empty file that stands in the folder's way.
        QFile blocker(QDir(Paths::applicationStorage()).filePath(QStringLiteral("recorded-audio")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        tap(view->recordButton());
        mic_->feed(SECOND);
        tap(view->stopButton());
        QTRY_VERIFY_WITH_TIMEOUT(view->recorder()->state() == State::EncoderError, 60000);
        // Just the start is compared here; the full text is checked in
        // unwritableFolderIsAnEncoderError().
        QVERIFY(view->statusLine()->text().startsWith(AppConfig::sys(msgkey::sys::error) + QStringLiteral(" : ")));
        QVERIFY(view->recordButton()->enabled() && !view->playButton()->enabled() && !view->attachButton()->enabled());
        shot("encoder-error");
        // Record stays usable after the error, and the missing microphone then replaces the error
        // in the status line.
        mic_->present = false;
        tap(view->recordButton());
        QCOMPARE(view->statusLine()->text(), AppConfig::sys(msgkey::sys::microphoneMissing));
        shot("no-microphone");
        view->close();
        QTRY_VERIFY(view.isNull());
    }

    void closingThePopupLetsTheMicrophoneGo()
    {
        // Needed before the view is made, as in popupScene(), which this test does without because
        // it takes no pictures and sets no language.
        DeviceServices::set<Microphone>(mic_.get());
        DeviceServices::set<SoundPlayer>(player_.get());
        QWidget app;
        app.resize(640, 960);
        app.show();
        QPointer<RecordAudioView> view = new RecordAudioView;
        view->open(&app);
        QTest::mouseClick(view->recordButton()->icon(), Qt::LeftButton);
        mic_->feed(SECOND);
        QVERIFY(mic_->running);
        // Closed from outside (the back key closes the topmost popup).
        view->close();
        // Checked right after close(), before waiting for the view to be deleted: the microphone
        // must be free as soon as the popup closes.
        QVERIFY(!mic_->running);
        QTRY_VERIFY(view.isNull());
        // A second of sound had been taken, but closing drops it and does not turn it into a file.
        QVERIFY(recordedFiles().isEmpty());
    }
};

LINTRA_TEST_MAIN(TestVoiceRecorder)
#include "TestVoiceRecorder.moc"
