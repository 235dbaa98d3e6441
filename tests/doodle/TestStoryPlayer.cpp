/*
 * Drives a story player by hand through fake fetches, timers, sounds and a fake stage. A list of
 * page specs becomes the work file, settleAll() delivers the files, and from then on a page
 * advances only when a test fires the step timer. A page passes through colouring, stamping and
 * recording, then a separate page turn timer runs the pause before the next page. The tests count
 * steps exactly: a page with c coloured children and s stamps reaches its narration at step c + s
 * + 3, and its pause begins one step later when there is none.
 */
#include "doodle/DoodleTestSupport.h"
#include "doodle/OrvuStoryPlay.h"
#include "support/SuiteMain.h"

#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>

namespace {

struct PageSpec {
    QStringList colours;
    int stamps = 0;
    // Three cases: no value writes no recording element, an empty string writes one with an empty
    // file, and a name writes that file.
    std::optional<QString> recording = std::nullopt;
    // Appended to kHost. A name that Story does not register with the fetcher makes the picture
    // fail to load.
    QString picture = "art.swf";
};

// Builds the work file by joining text without escaping, so the specs must not hold markup
// characters. The colours keep their order, which matters because they are matched to the
// picture's children by index.
QByteArray story(const QList<PageSpec>& pages)
{
    QByteArray w = "<work><content>";
    for (const PageSpec& p : pages) {
        w += "<page><picture><picPath>" + kHost.toUtf8() + p.picture.toUtf8() + "</picPath><blocks>";
        for (const QString& c : p.colours)
            w += "<b><color>" + c.toUtf8() + "</color></b>";
        w += "</blocks></picture><stamps>";
        for (int i = 0; i < p.stamps; ++i)
            w += "<s><picPath>" + kHost.toUtf8() + "stamp0.swf</picPath><x>500</x><y>400</y></s>";
        w += "</stamps>";
        if (p.recording)
            w += "<recording><file>" + p.recording->toUtf8() + "</file></recording>";
        w += "</page>";
    }
    return w + "</content></work>";
}

// The scene owns the player until a test removes it; after that the test deletes it. The fakes are
// declared first and so destroyed last, which keeps them alive while the scene deletes the player.
struct Story {
    PlayerFakes fakes;
    QGraphicsScene scene;
    OrvuStoryPlay* player = nullptr;
    explicit Story(const QList<PageSpec>& pages, const QList<bool>& children = {true, true})
    {
        // The files are registered before the player exists, but they reach it only at
        // settleAll(), so a test can act while the player is still loading.
        fakes.fetcher.files[kHost + "work.xml"] = story(pages);
        fakes.fetcher.files[kHost + "art.swf"] = lineArt(children);
        fakes.fetcher.files[kHost + "stamp0.swf"] = stampFile(Qt::magenta);
        player = new OrvuStoryPlay(kHost + "work.xml", kHost + "audio/");
        scene.addItem(player);
    }
    FakeStepTimer* steps() const { return static_cast<FakeStepTimer*>(player->stepTimer()); }
    // Null until the first pause begins, so tests check it before they use it. The cast holds
    // because PlayerFakes is in place.
    FakeStepTimer* turn() const { return static_cast<FakeStepTimer*>(player->pageTurnTimer()); }
    // Fires the timer directly, so no real time passes. The player must have its step timer, which
    // it gets only once the board is built and loses on removal.
    void step(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            steps()->fire();
    }
    QString counter() const
    {
        return player->iconHolder()->txtCurrentPage->text() + "/" + player->iconHolder()->txtTotalPages->text();
    }
    bool shown(int page) const { return player->page(page)->pageHolderMC->isVisible(); }
};

}  // namespace

class TestStoryPlayer : public QObject {
    Q_OBJECT
private slots:
    void pausesBeforeTheNextPage_data();
    void pausesBeforeTheNextPage();
    void oneStepEvery300ms();
    void anAllWhitePageHasNoColouring();
    void aFailedNarrationStillTurns();
    void resetReplaysFromTheFirstPage();
    void fullScreenAndShrinkChangePlaces();
    void aFailedPictureGivesAnEmptyPage();
    void removalStopsEverything();
    void aStoryWithoutPagesShowsNothing();
};

void TestStoryPlayer::pausesBeforeTheNextPage_data()
{
    QTest::addColumn<bool>("colouring");
    QTest::addColumn<bool>("narration");
    QTest::addColumn<int>("pause");
    QTest::newRow("colouring and narration") << true << true << 500;
    QTest::newRow("colouring only") << true << false << 1000;
    QTest::newRow("narration only") << false << true << 1000;
    QTest::newRow("neither") << false << false << 3000;
}

void TestStoryPlayer::pausesBeforeTheNextPage()
{
    QFETCH(bool, colouring);
    QFETCH(bool, narration);
    QFETCH(int, pause);
    // 16777215 is 0xFFFFFF, white, and a page with only white counts as having no colouring. 255
    // is plain blue and does count.
    PageSpec first{colouring ? QStringList{"255", "255"} : QStringList{"16777215"}, 1,
                   narration ? std::optional<QString>("n1.mp3") : std::nullopt};
    Story s({first, PageSpec{{"255"}}});
    s.fakes.fetcher.settleAll();
    QVERIFY(s.player->isBoardBuilt());
    QCOMPARE(s.counter(), QString("1/2"));
    // With colouring, the picture's two children take a step each: stamping mode and its stamp are
    // done at step 4, recording mode comes at 5, narration at 6. Without colouring each comes two
    // steps earlier.
    const int c = colouring ? 2 : 0;
    s.step(c + 1 + 1);  // the children, the change to stamping, the one stamp
    QCOMPARE(s.player->intervalMode(), OrvuStoryPlay::STAMPING);
    s.step(1);
    QCOMPARE(s.player->intervalMode(), OrvuStoryPlay::RECORDING);
    s.step(1);  // step c + s + 3
    if (narration) {
        FakeSoundPlayer* sound = s.fakes.lastSound();
        QVERIFY(sound);
        QCOMPARE(sound->loads, QList<QUrl>{QUrl(kHost + "audio/n1.mp3")});
        s.step(3);  // nothing happens while it plays
        // The page turn timer does not exist yet, which shows that steps fired during narration do
        // not lead into the pause.
        QVERIFY(!s.player->pageTurnTimer());
        sound->finishLoad();
        QCOMPARE(sound->plays, 1);
        sound->reachEnd();
    }
    QVERIFY(!s.player->pageTurnTimer());
    // The end of the sound does not begin the pause by itself; the next step does.
    s.step(1);  // the pause begins
    QVERIFY(!s.steps()->isActive());
    QVERIFY(s.turn());
    QCOMPARE(s.turn()->interval(), pause);
    s.turn()->fire();
    QVERIFY(!s.shown(0) && s.shown(1));
    QCOMPARE(s.counter(), QString("2/2"));
    // The last page stays: no page turn follows it.
    s.step(10);
    // Page 2 would reach a pause at its sixth step (two children, stamping, recording, no
    // narration, pause), so the ten steps above go well past that point.
    QVERIFY(!s.turn()->isActive());
    QVERIFY(s.shown(1));
}

void TestStoryPlayer::oneStepEvery300ms()
{
    Story s({PageSpec{{"16711680", "65280"}}});
    s.fakes.fetcher.settleAll();
    QCOMPARE(s.steps()->interval(), 300);
    anim::Clip* blocks = s.player->page(0)->pass.mainMC;
    QVERIFY(blocks);
    // Reads the transform anew at each call, so the same child can be compared before and after a
    // step.
    auto colourOf = [&](int i) { return blocks->children()[i]->colorTransform(); };
    s.step(1);
    // 16711680 is 255 * 65536, pure red, so the red offset is 255. The second colour, 65280, is
    // 255 * 256, pure green, and waits for the next step.
    QCOMPARE(colourOf(0).ar, 255.0);
    QVERIFY(colourOf(1).isIdentity());
    s.step(1);
    QCOMPARE(colourOf(1).ag, 255.0);
}

void TestStoryPlayer::anAllWhitePageHasNoColouring()
{
    Story s({PageSpec{{"16777215", "0xFFFFFF"}, 1}});
    s.fakes.fetcher.settleAll();
    // No step is spent on the two white blocks: the very first one already changes the mode.
    s.step(1);
    QCOMPARE(s.player->intervalMode(), OrvuStoryPlay::STAMPING);
    anim::Clip* blocks = s.player->page(0)->pass.mainMC;
    QVERIFY(blocks->children()[0]->colorTransform().isIdentity());  // keeps its drawn look
    s.step(1);
    QVERIFY(s.player->page(0)->pass.stamps[0].Content->isVisible());
    // After a reset its blocks are flat white.
    s.player->onButtonResetClicked();
    // A multiplier of 0 with an offset of 255 gives 255 whatever was drawn, so the line art's own
    // colour no longer shows.
    QCOMPARE(blocks->children()[0]->colorTransform().mr, 0.0);
    QCOMPARE(blocks->children()[0]->colorTransform().ar, 255.0);
}

void TestStoryPlayer::aFailedNarrationStillTurns()
{
    Story s({PageSpec{{}, 0, QString()}, PageSpec{}});  // a recording element with an empty file
    s.fakes.fetcher.settleAll();
    s.step(3);  // colouring, stamping, recording
    s.step(1);
    QVERIFY(!s.player->isPageRecordingPlaying());
    s.step(1);
    QVERIFY(s.turn());
    // The recording element decides the pause, not whether a sound played. A page with neither
    // colouring nor narration would wait 3000.
    QCOMPARE(s.turn()->interval(), 1000);  // the pause of a page with narration
}

void TestStoryPlayer::resetReplaysFromTheFirstPage()
{
    // Page 1 gives one colour but still spends two colouring steps, since the picture's children
    // are counted, not the colours.
    Story s({PageSpec{{"255"}, 1}, PageSpec{{"255"}, 0, QString("n2.mp3")}});
    s.fakes.fetcher.settleAll();
    s.step(7);  // two children, stamping, one stamp, recording, none, the pause
    QVERIFY(s.turn() && s.turn()->isActive());
    // A reset during the pause cancels the page turn.
    s.player->onButtonResetClicked();
    // The timer object outlives the reset and is only stopped, so its activity is tested rather
    // than its presence.
    QVERIFY(!s.turn()->isActive());
    QVERIFY(s.shown(0));
    QCOMPARE(s.counter(), QString("1/2"));
    QVERIFY(!s.player->page(0)->pass.stamps[0].Content->isVisible());
    QCOMPARE(s.player->intervalMode(), OrvuStoryPlay::COLORING);
    QVERIFY(s.steps()->isActive());
    // Onto page 2 and into its narration, then a reset stops it at once.
    s.step(7);
    s.turn()->fire();
    // Two children, no stamps and the three further steps make 5, the step at which page 2's
    // narration starts to load.
    s.step(5);
    FakeSoundPlayer* sound = s.fakes.lastSound();
    QVERIFY(sound);
    sound->finishLoad();
    QVERIFY(sound->playing);
    // The first reset called the slot directly; this one goes through the clip's signal and so
    // covers the connection too.
    emit s.player->resetClip()->tapped();
    QVERIFY(!s.fakes.lastSound());  // the narration is gone
    QVERIFY(!s.player->isPageRecordingPlaying());
    QVERIFY(s.shown(0) && !s.shown(1));
    QCOMPARE(s.player->page(1)->pass.mainMC->children()[0]->colorTransform().ab, 255.0);  // white: all offsets 255
}

void TestStoryPlayer::fullScreenAndShrinkChangePlaces()
{
    Story s({PageSpec{{"255"}}});
    s.fakes.fetcher.settleAll();
    auto* full = s.player->fullscreenClip();
    auto* shrink = s.player->shrinkClip();
    QVERIFY(full->isVisible() && !shrink->isVisible());
    emit full->tapped();
    QVERIFY(s.fakes.stage.full);
    QVERIFY(!full->isVisible() && shrink->isVisible());
    QCOMPARE(s.player->mainHolder()->scale(), 1.0);  // a picture stretched to 800 x 600
    // Full screen ends from the stage's side here, without a tap on the shrink clip, and the two
    // clips must still swap back.
    s.fakes.stage.leave();
    QVERIFY(full->isVisible() && !shrink->isVisible());
    emit full->tapped();
    emit shrink->tapped();
    QVERIFY(!s.fakes.stage.full);
    QVERIFY(full->isVisible() && !shrink->isVisible());
}

void TestStoryPlayer::aFailedPictureGivesAnEmptyPage()
{
    // Only the first page's picture is absent from the registered files, so the work file and page
    // 2 load as usual.
    Story s({PageSpec{{"255"}, 0, std::nullopt, "missing.swf"}, PageSpec{{"255"}}});
    s.fakes.fetcher.settleAll();
    QVERIFY(s.player->isBoardBuilt());
    QVERIFY(s.shown(0));
    QVERIFY(!s.player->page(0)->pictureMC);
    // The colour in the spec costs no steps, because there are no children to colour: 0 + 0 + 3,
    // and the fourth step begins the pause.
    s.step(4);  // no colouring without a picture, no stamps, no narration, then the pause
    QVERIFY(s.turn());
    s.turn()->fire();
    QVERIFY(s.shown(1));
}

void TestStoryPlayer::removalStopsEverything()
{
    Story s({PageSpec{{"255"}, 0, QString("n.mp3")}, PageSpec{}});
    s.fakes.fetcher.settleAll();
    // Steps 1 to 5 bring page 1 to its narration, so a sound exists when the player is removed.
    s.step(5);
    QVERIFY(s.fakes.lastSound());
    // Removing an item hands its ownership back to the caller, hence the delete further down.
    s.scene.removeItem(s.player);
    QVERIFY(!s.fakes.lastSound());
    QVERIFY(!s.player->stepTimer());
    QVERIFY(s.player->childItems().isEmpty());
    delete s.player;
    // Removed while loading: nothing is built when the files arrive.
    Story loading({PageSpec{{"255"}}});
    loading.scene.removeItem(loading.player);
    loading.fakes.fetcher.settleAll();
    QVERIFY(!loading.player->isBoardBuilt());
    delete loading.player;
}

void TestStoryPlayer::aStoryWithoutPagesShowsNothing()
{
    // The work file arrives and is well formed but lists no pages, so this is not the case of a
    // failed load.
    Story s({});
    s.fakes.fetcher.settleAll();
    QVERIFY(!s.player->isBoardBuilt());
    QVERIFY(!s.player->stepTimer());
}

LINTRA_TEST_MAIN(TestStoryPlayer)
#include "TestStoryPlayer.moc"
