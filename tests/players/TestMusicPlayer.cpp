// The music piece: its work format, the one scheduler, the resources' retries, the key
// sounds, normal and item mode, and removal, on fake downloads, sounds and clock.
#include "players/OrvuMusicPlayer.h"
#include "players/Button.h"
#include "players/MusicWork.h"
#include "players/Spinner.h"
#include "animation/Clip.h"
#include "support/fakes/FakePlayerServices.h"

#include "PlayerTestSupport.h"

#include <QGraphicsTextItem>
#include <QTextDocument>

using namespace orvu;
using namespace orvu::music;

namespace {

// A short mono WAV of silence: a key sound.
QByteArray wav(int samples = 80)
{
    // Two bytes a sample, behind a header of 44: 80 samples make 204 bytes and 90 make 224. The
    // tests tell one key sound from another by these sizes.
    QByteArray data(samples * 2, '\0');
    QByteArray h;
    auto u32 = [&](quint32 v) { h.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](quint16 v) { h.append(reinterpret_cast<const char*>(&v), 2); };
    h += "RIFF";
    // The RIFF size counts what follows it: 36 bytes of remaining header plus the samples, so 196
    // for 80 samples.
    u32(36 + data.size());
    h += "WAVEfmt ";
    // The format block is 16 bytes long: PCM, one channel, 8000 samples a second, 16000 bytes a
    // second (8000 * 2), 2 bytes a frame, 16 bits a sample.
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    h += "data";
    u32(data.size());
    return h + data;
}

// One cyan rectangle as large as the stage; it serves as both the background and the effects file.
QByteArray swf()
{
    swfw::Writer w(10, QRectF(0, 0, 1280, 800), 12);
    w.rectShape(1, QRectF(0, 0, 1280, 800), Qt::cyan);
    w.root().place(1, 1).showFrame();
    return w.file();
}

const QString kWork = QStringLiteral("http://music.test/work.xml");
// The file name joins the rhythm's code R1 and the tune's code T1 from the work; the work itself
// never spells it out.
const QString kRhythm = QStringLiteral("http://music.test/rhythm/R1_T1.mp3");
// The folder comes from the second argument of make(), the file name from the work's recording.
const QString kRec = QStringLiteral("http://music.test/audio/rec.mp3");
const QString kBeat = QStringLiteral("http://music.test/beat/b.mp3");
const QString kBg = QStringLiteral("http://music.test/rhythm/bg.swf");
const QString kFx = QStringLiteral("http://music.test/tune/fx.swf");

// A work of one page. The times are made from the intervals by turning each number into 1, so
// "0,50,100" gives "1,1,1" and those two lists always match in length; only the notes can differ
// in count. The title goes in unescaped, so it must hold no markup characters. All four values are
// filled in by one arg() call, so a "%2" inside a title stays as it is.
QByteArray workXml(const QString& title = "My Song", const QString& notes = "C4,D4,stop", const QString& intervals = "0,50,100")
{
    return QStringLiteral(
               "<work><language><value>e</value></language><content><page><title>%1</title>"
               "<tune><note>%2</note><interval>%3</interval><time>%4</time>"
               "<serverPath>http://music.test/tune</serverPath><code>T1</code><effects>fx.swf</effects></tune>"
               "<beat><interval>0,25</interval><time>1,1</time><serverPath>http://music.test/beat</serverPath>"
               "<sound>b.mp3</sound><volume>0.3</volume></beat>"
               "<rhythm><serverPath>http://music.test/rhythm</serverPath><code>R1</code><volume>0.5</volume>"
               "<background>bg.swf</background></rhythm>"
               "<recording><file>rec.mp3</file></recording></page></content></work>")
        .arg(title, notes, intervals, QString(intervals).replace(QRegularExpression("[0-9]+"), "1"))
        .toUtf8();
}

// Runs the event loop a fixed number of rounds, because one finished load may queue the next. It
// leaves the fake clock alone: played time moves only through clock.advance().
void pump()
{
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

// What each player test stands on: an application folder with sheet and key sounds, the fake
// services, a scene and a count of COMPLETE events. A constructor cannot fail a test, so the
// sheet's result is kept in `ok` and each test checks it first.
struct Music {
    Music()
    {
        Paths::setApplicationFolder(dir.path());
        QDir(dir.path()).mkpath("Graphics");
        QDir(dir.path()).mkpath("Sounds/KeySounds");
        QFile sheetFile_(dir.filePath("Graphics/player_ui_atlas"));
        sheetFile_.open(QIODevice::WriteOnly);
        sheetFile_.write(sheetFile(playerSymbols()));
        // Closed here so that the bytes are on disk before loadSheet reads them.
        sheetFile_.close();
        for (const char* n : {"C4", "D4"}) {
            QFile f(dir.filePath(QStringLiteral("Sounds/KeySounds/%1.wav").arg(n)));
            f.open(QIODevice::WriteOnly);
            // Different lengths, so that notes() can tell C4 (204 bytes) from D4 (224 bytes).
            f.write(wav(QByteArray(n) == "C4" ? 80 : 90));
        }
        // The key sounds are kept for the whole process; without this a test would find those
        // loaded by the test before it.
        KeySounds::resetForTests();
        ok = loadSheet(sheet);
        // A static pointer that the players draw their symbols from. Each Music points it at its
        // own sheet, so a player is to be used only while its Music lives.
        OrvuMusicPlayerUIAtlas::assetBase = &sheet;
        auto& b = world.fetcher.bodies;
        b[kWork] = workXml();
        b[kBg] = swf();
        b[kFx] = swf();
        scene.setSceneRect(0, 0, 1280, 800);
    }
    // The player belongs to the caller until it is added to a scene. Counting starts once the
    // constructor has returned, so only a COMPLETE sent after that is seen.
    OrvuMusicPlayer* make(bool itemMode = false)
    {
        auto* p = new OrvuMusicPlayer(kWork, "http://music.test/audio", itemMode, world.services());
        p->events().listen<Event>(OrvuMusicPlayer::COMPLETE, &ctx, [this](const Event&) { ++completes; });
        return p;
    }
    // The notes that sounded, as (bytes size, moment).
    QList<QPair<int, qint64>> notes() const
    {
        // Only sounds made from bytes count as notes, which leaves out the beat, rhythm and
        // recording. The entries follow the order in which the sounds were made, not their
        // moments, and sounds already deleted are skipped.
        QList<QPair<int, qint64>> out;
        for (const auto& s : world.sounds.made)
            if (s && !s->data.isEmpty())
                for (qint64 t : s->playTimes)
                    out << qMakePair(int(s->data.size()), t);
        return out;
    }
    // The newest sound made for the address, or null if there is none.
    FakePlayerSound* sound(const QString& url) const
    {
        const QList<FakePlayerSound*> s = world.sounds.of(url);
        return s.isEmpty() ? nullptr : s.last();
    }
    // Members go in reverse order: the scene, which deletes the players still in it, goes before
    // the fake services and the sheet those players use. A test may therefore leave its player in
    // the scene.
    QTemporaryDir dir;
    OrvuAssetBase sheet;
    FakePlayerWorld world;
    QGraphicsScene scene;
    QObject ctx;
    int completes = 0;
    bool ok = false;
};

}  // namespace

class TestMusicPlayer : public QObject {
    Q_OBJECT
private slots:
    void readsTheWork();
    void unreadableWorks_data();
    void unreadableWorks();
    void titleFont_data();
    void titleFont();
    void longTitleStaysInTheHeader_data();
    void longTitleStaysInTheHeader();
    void notesOnTimeFromOneStart();
    void playsAgainFromTheStart();
    void resourcesAreTriedThreeTimes_data();
    void resourcesAreTriedThreeTimes();
    void itemModeCompletesExactlyTwice();
    void removalCancelsEveryTimer();
    void lateWorkOfARemovedPlayerReachesNobody();
    void keySoundsLoadOnce();
    void definiteFailuresEndTheSpinner_data();
    void definiteFailuresEndTheSpinner();
};

void TestMusicPlayer::readsTheWork()
{
    MusicReadResult r = readMusicWork(*readWorkXml(workXml()).root);
    QVERIFY(r.work);
    const MusicWork& w = *r.work;
    // The closing "stop" is an entry like the notes, with its own interval: it marks where the
    // piece ends.
    QCOMPARE(int(w.tunes.size()), 3);
    QCOMPARE(w.tunes[2].state, QString("stop"));
    QCOMPARE(w.tunes[1].interval, 50.0);
    QCOMPARE(int(w.beats.size()), 2);
    QCOMPARE(w.rhythmSound, QString("R1_T1.mp3"));
    QCOMPARE(w.rhythmSoundVol, 0.5);
    QCOMPARE(w.beatSoundVol, 0.3);
    QCOMPARE(w.title, QString("My Song"));
    // Lists of unequal length: no notes, and the piece reads on.
    MusicReadResult bad = readMusicWork(*readWorkXml(workXml("t", "C4,D4,stop", "0,1,2,3")).root);
    // Three notes against four intervals. The work is still returned, with tuneDefinitionOk
    // telling that its notes were dropped.
    QVERIFY(bad.work);
    QVERIFY(bad.work->tunes.empty());
    QVERIFY(!bad.work->tuneDefinitionOk);
    // Without a volume the rhythm plays at 1, whatever a work before said.
    QByteArray noVolume = workXml();
    // Takes out the rhythm's volume only; the beat has its own of 0.3.
    noVolume.replace("<volume>0.5</volume>", "");
    QCOMPARE(readMusicWork(*readWorkXml(noVolume).root).work->rhythmSoundVol, 1.0);
}

void TestMusicPlayer::unreadableWorks_data()
{
    // `from` must match the text of workXml exactly: if nothing were replaced, the work would stay
    // readable and the row would fail.
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::newRow("no beat time") << QByteArray("<time>1,1</time>") << QByteArray();
    QTest::newRow("two tune notes") << QByteArray("<note>") << QByteArray("<note>C4</note><note>");
    QTest::newRow("two pages") << QByteArray("</page></content>")
                               << QByteArray("</page><page><tune><note/></tune></page></content>");
}

void TestMusicPlayer::unreadableWorks()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QByteArray xml = workXml();
    xml.replace(from, to);
    // The changed text is still well-formed XML, so readWorkXml gives a root and the refusal comes
    // from readMusicWork.
    QVERIFY(!readMusicWork(*readWorkXml(xml).root).work);
}

void TestMusicPlayer::titleFont_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("font");
    QTest::addColumn<int>("offset");
    QTest::newRow("e") << "e"
                       << "OrvuComicBold" << 0;
    QTest::newRow("Be") << "Be"
                        << "OrvuComicBold" << 0;
    QTest::newRow("c") << "c"
                       << "KaiTi_GB2312" << 5;
    QTest::newRow("none") << ""
                          << "KaiTi_GB2312" << 5;
}

void TestMusicPlayer::titleFont()
{
    QFETCH(QString, language);
    QFETCH(QString, font);
    QFETCH(int, offset);
    QByteArray xml = workXml();
    xml.replace("<value>e</value>", ("<value>" + language + "</value>").toUtf8());
    // The function passed in answers false whatever name it is given; the expected fonts hold
    // under that answer.
    MusicReadResult r = readMusicWork(*readWorkXml(xml).root, [](const QString&) { return false; });
    QCOMPARE(r.work->fontFamily, font);
    QCOMPARE(r.work->fontSizeOffset, offset);
}

// However long the title, it is one line across the header: it never covers the board.
void TestMusicPlayer::longTitleStaysInTheHeader_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("elided");
    QTest::newRow("short") << "My Song" << false;
    // One long run of letters offers no place to break a line, while the words below offer
    // thousands; the title must stay on one line in both cases.
    QTest::newRow("5,000 without a space") << QString(5000, QLatin1Char('W')) << true;
    QString words;
    while (words.size() < 200000)
        words += QStringLiteral("la la land ");
    QTest::newRow("200,000 in words") << words << true;
}

void TestMusicPlayer::longTitleStaysInTheHeader()
{
    QFETCH(QString, title);
    QFETCH(bool, elided);
    Music m;
    QVERIFY(m.ok);
    // Replaced before make(), so the player's first fetch already finds this title.
    m.world.fetcher.bodies[kWork] = workXml(title);
    OrvuMusicPlayer* p = m.make();
    m.scene.addItem(p);
    pump();
    QVERIFY(p->playButton());
    QGraphicsTextItem* shown = p->titleText();
    // Measured in scene coordinates, so the position and any scaling of the item count as well as
    // its text.
    const QRectF on = shown->mapRectToScene(shown->boundingRect());
    QCOMPARE(shown->toPlainText().endsWith(QChar(0x2026)), elided);
    if (!elided)
        QCOMPARE(shown->toPlainText(), title);
    QCOMPARE(shown->document()->lineCount(), 1);
    // Being one line is not enough, since a single line could still run past the edge; the text's
    // natural width has to fit too.
    QVERIFY(shown->document()->idealWidth() <= OrvuMusicPlayer::DEFAULT_WIDTH);
    QVERIFY(on.left() >= 0 && on.right() <= OrvuMusicPlayer::DEFAULT_WIDTH);
    QVERIFY(on.bottom() < 200);  // within the header band, over the board
}

// Follows one whole play on the fake clock. An interval unit is 20 ms, so the notes at 0 and 50
// sound 0 and 1000 ms after the tap, the beats at 0 and 25 after 0 and 500 ms, and the end mark at
// 100 comes after 2000 ms. The tap is at 500, which shifts all of these: the notes fall at 500 and
// 1500, the end at 2500.
void TestMusicPlayer::notesOnTimeFromOneStart()
{
    Music m;
    QVERIFY(m.ok);
    OrvuMusicPlayer* p = m.make();
    m.scene.addItem(p);
    // Checked before any event has run: the spinner is there from the start and goes once
    // everything has settled.
    QVERIFY(p->spinner());
    pump();
    QVERIFY(!p->spinner());
    QVERIFY(p->playButton());
    QVERIFY(p->background() && p->effects());
    QCOMPARE(p->titleText()->toPlainText(), QString("My Song"));
    QCOMPARE(p->titleText()->font().pointSize(), 36);
    QCOMPARE(m.world.sounds.of(kBeat).value(0)->volume, 0.3);
    QCOMPARE(m.world.sounds.of(kRhythm).value(0)->volume, 0.5);

    m.world.clock.advance(500);  // time before the tap does not count
    emit p->playButton()->clicked();
    QVERIFY(!p->playButton());
    FakePlayerSound* rhythm = m.sound(kRhythm);
    FakePlayerSound* rec = m.sound(kRec);
    QVERIFY(rhythm->playing && rec->playing);
    // Moves no time but runs what is due now: the note and the beat with interval 0.
    m.world.clock.advance(0);
    QCOMPARE(m.notes(), (QList<QPair<int, qint64>>{{204, 500}}));
    QCOMPARE(m.sound(kBeat)->playTimes, QList<qint64>({500}));
    // The clock stands at 1499: the second beat has sounded at 1000, while the second note is one
    // millisecond away.
    m.world.clock.advance(999);
    QCOMPARE(m.notes().size(), 1);
    QCOMPARE(m.sound(kBeat)->playTimes, QList<qint64>({500, 1000}));  // 25 units
    // The rhythm starts again each time it ends.
    rhythm->reachEnd();
    QVERIFY(rhythm->playing);
    m.world.clock.advance(1);
    QCOMPARE(m.notes(), (QList<QPair<int, qint64>>{{204, 500}, {224, 1500}}));
    // Now 2499, a millisecond short of the end mark, so the piece has to be playing still.
    m.world.clock.advance(999);
    QVERIFY(p->isPlaying());
    m.world.clock.advance(1);
    // The end mark at 2000 ms: rhythm and recording stop at once, the play button returns.
    QVERIFY(!p->isPlaying());
    QVERIFY(!rhythm->playing && !rec->playing);
    QVERIFY(p->playButton());
    // Nothing may stay scheduled after the end, or a leftover call could sound into the next play.
    QCOMPARE(m.world.clock.pendingCalls(), 0);
    QCOMPARE(m.completes, 0);  // normal mode reports nothing
    delete p;
}

void TestMusicPlayer::playsAgainFromTheStart()
{
    Music m;
    QVERIFY(m.ok);
    OrvuMusicPlayer* p = m.make();
    m.scene.addItem(p);
    pump();
    p->play();
    // Exactly the length of the piece: the end mark at 100 units is reached and the play button is
    // back.
    m.world.clock.advance(2000);
    QVERIFY(p->playButton());
    p->play();
    m.world.clock.advance(0);
    // Two notes from the first play, at 0 and 1000, and the first note of the second play at 2000.
    QCOMPARE(m.notes().size(), 3);
    QCOMPARE(m.notes().last().second, qint64(2000));
    // Once for each play; the sound never reaches its end in this test, so no repeat adds to the
    // count.
    QCOMPARE(m.sound(kRhythm)->plays, 2);
    QCOMPARE(m.sound(kRhythm)->lastStart, qint64(0));
    QCOMPARE(m.world.fetcher.count(kWork), 1);
    delete p;
}

void TestMusicPlayer::resourcesAreTriedThreeTimes_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<bool>("used");
    // Two failures leave the third try to succeed; three use up all the tries.
    QTest::newRow("twice") << 2 << true;
    QTest::newRow("three times") << 3 << false;
}

void TestMusicPlayer::resourcesAreTriedThreeTimes()
{
    QFETCH(int, failures);
    QFETCH(bool, used);
    Music m;
    QVERIFY(m.ok);
    // One sound and one fetched file fail equally often, so both ways of loading are covered. The
    // counts must be set before make(), as loading may start there.
    m.world.sounds.failuresBefore[kRhythm] = failures;
    m.world.fetcher.failuresBefore[kBg] = failures;
    OrvuMusicPlayer* p = m.make();
    m.scene.addItem(p);
    pump();
    // A resource given up on counts as settled, so the piece can be played without it.
    QVERIFY(p->resourcesSettled());
    QVERIFY(p->playButton());
    // Three requests in both rows: min(2 + 1, 3) and min(3 + 1, 3). There is no fourth try.
    QCOMPARE(m.world.fetcher.count(kBg), std::min(failures + 1, 3));
    QCOMPARE(bool(p->background()), used);
    QCOMPARE(bool(p->rhythmSound()), used);
    QVERIFY(p->effects());
    delete p;
}

void TestMusicPlayer::itemModeCompletesExactlyTwice()
{
    Music m;
    QVERIFY(m.ok);
    OrvuMusicPlayer* p = m.make(true);
    pump();
    // The first COMPLETE tells that loading is done, and it comes although the player is in no
    // scene yet.
    QCOMPARE(m.completes, 1);
    QVERIFY(!p->spinner());
    QVERIFY(!p->playButton());
    m.scene.addItem(p);
    // In item mode being added to the scene starts the play; no button is shown and no tap is
    // needed.
    QVERIFY(p->isPlaying());
    // Well past the end at 2000 ms, so a COMPLETE sent more than once at the end would show in the
    // count.
    m.world.clock.advance(5000);
    QCOMPARE(m.completes, 2);
    QVERIFY(!p->playButton());
    QVERIFY(!p->spinner());
    delete p;
}

void TestMusicPlayer::removalCancelsEveryTimer()
{
    Music m;
    QVERIFY(m.ok);
    OrvuMusicPlayer* p = m.make();
    m.scene.addItem(p);
    pump();
    p->play();
    // Between the first note and the beat at 500 ms, so calls are sure to be waiting when the
    // player is removed.
    m.world.clock.advance(100);
    QVERIFY(m.world.clock.pendingCalls() > 0);
    // A QPointer turns null when its object is deleted, which is how the test sees that the sound
    // has gone.
    QPointer<FakePlayerSound> rhythm = m.sound(kRhythm);
    QVERIFY(rhythm->playing);
    // Removing an item from a scene does not delete it: the player lives on without a scene, and
    // the test deletes it below.
    m.scene.removeItem(p);
    QVERIFY(!rhythm);  // the player's sounds are let go with it
    QCOMPARE(m.world.clock.pendingCalls(), 0);
    // Counted after the removal, because notes() leaves out the sounds deleted with it.
    const int before = m.notes().size();
    m.world.clock.advance(10000);
    QCOMPARE(m.notes().size(), before);
    QCOMPARE(m.completes, 0);
    delete p;
}

void TestMusicPlayer::lateWorkOfARemovedPlayerReachesNobody()
{
    Music m;
    QVERIFY(m.ok);
    // Holds every answer back until settleAll(), so the first player can be removed while its work
    // is still on the way.
    m.world.fetcher.hold = true;
    OrvuMusicPlayer* first = m.make();
    m.scene.addItem(first);
    pump();
    QCOMPARE(m.world.fetcher.pending(), 1);
    m.scene.removeItem(first);
    // The next player holds a work of its own; the first one's answer arrives late.
    m.world.fetcher.bodies[kWork] = workXml("Second");
    OrvuMusicPlayer* second = m.make();
    m.scene.addItem(second);
    pump();
    // Settled twice: the first round delivers the works, and the second player then asks for its
    // background and effects, which are held in turn.
    m.world.fetcher.settleAll();
    pump();
    m.world.fetcher.settleAll();
    pump();
    // The removed player is still a live object here, so it could have taken the late answer; it
    // must have ignored it.
    QVERIFY(!first->work());
    QCOMPARE(second->work()->title, QString("Second"));
    QCOMPARE(second->titleText()->toPlainText(), QString("Second"));
    delete first;
    delete second;
}

void TestMusicPlayer::keySoundsLoadOnce()
{
    Music m;
    QVERIFY(m.ok);
    QVERIFY(!KeySounds::keysLoaded());
    OrvuMusicPlayer* p = m.make();
    m.scene.addItem(p);
    pump();
    QVERIFY(KeySounds::keysLoaded());
    QCOMPARE(KeySounds::names(), QStringList({"C4", "D4"}));
    delete p;
    // Kept for the app's life: the folder is not read again.
    QDir(m.dir.filePath("Sounds/KeySounds")).removeRecursively();
    OrvuMusicPlayer* q = m.make();
    m.scene.addItem(q);
    pump();
    QVERIFY(q->playButton());
    q->play();
    m.world.clock.advance(0);
    // Counted by the player itself: the one note due at 0.
    QCOMPARE(q->notesPlayed(), 1);
    // A name the library lacks is silent; nothing is read for it.
    QVERIFY(!KeySounds::noteSound("../../etc/passwd"));
    delete q;
}

void TestMusicPlayer::definiteFailuresEndTheSpinner_data()
{
    QTest::addColumn<int>("failure");  // 0: no key sounds, 1: no work, 2: a work that cannot be read
    QTest::newRow("key sounds") << 0;
    QTest::newRow("work fetch") << 1;
    QTest::newRow("unreadable work") << 2;
}

void TestMusicPlayer::definiteFailuresEndTheSpinner()
{
    QFETCH(int, failure);
    // The fixture is built whole and then one thing is taken away before the player exists. The
    // key sounds are read only when a player loads, so removing their folder here is still in
    // time.
    Music m;
    QVERIFY(m.ok);
    if (failure == 0)
        QDir(m.dir.filePath("Sounds/KeySounds")).removeRecursively();
    // An address without a body is a failed fetch.
    if (failure == 1)
        m.world.fetcher.bodies.remove(kWork);
    // Well-formed XML, but its content has no page to read.
    if (failure == 2)
        m.world.fetcher.bodies[kWork] = "<work><content/></work>";
    OrvuMusicPlayer* p = m.make();
    m.scene.addItem(p);
    // Seen before the events run, so the check below proves that the spinner ended and not that it
    // was never shown.
    QVERIFY(p->spinner());
    pump();
    QVERIFY(!p->spinner());
    QVERIFY(!p->playButton());
    // Holds in the key sounds row too, where the work itself could be fetched and read.
    QVERIFY(!p->work());
    delete p;
}

// Runs all the tests one after another in one process, so static state such as the application
// folder, the key sounds and assetBase carries over from test to test; each Music sets it anew.
QTEST_MAIN(TestMusicPlayer)
#include "TestMusicPlayer.moc"
