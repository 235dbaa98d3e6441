// The checklist widgets both modules use: the item grid's cells and colours, the star row,
// the flash card's swipes and closes, the statistics pane's pies, rows and flowed names, the
// send confirmation's answer and the item sound's player (http and https only; told when the
// device has no sound output).

#include "checklists/ChecklistScores.h"
#include "checklists/CommentBox.h"
#include "checklists/FlashCardPopup.h"
#include "checklists/ItemGrid.h"
#include "checklists/ItemSound.h"
#include "checklists/ReportControls.h"
#include "core/util/ScreenManager.h"
#include "view/ui/custom/buttons/MyButton.h"
#include "view/ui/custom/buttons/SkinnedButton.h"
#include "checklists/SendChecklistPopup.h"
#include "checklists/StarRating.h"
#include "checklists/StatisticsPane.h"
#include "core/config/AppConfig.h"
#include "framework/EventDispatcher.h"
#include "platform/DeviceServices.h"
#include "support/SuiteMain.h"
#include "support/fakes/FakeAudio.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TestChecklistWidgets : public QObject {
    Q_OBJECT
private slots:
    // Three cells to a row, W/3 by W/5; a cell takes its item's score colour; taps report
    // the cell only while taps are on.
    void itemGridCells()
    {
        QWidget host;
        auto* g = new ItemGrid(&host);
        g->setItems({{1, "a", 0}, {2, "b", 0}, {3, "c", 0}, {4, "d", 0}}, 300);
        QCOMPARE(g->cellRect(3), QRect(0, 60, 100, 60));
        QCOMPARE(g->cellRect(2), QRect(200, 0, 100, 60));
        QCOMPARE(g->height(), 121);
        g->setScore(2, 2);
        QCOMPARE(g->cellColour(1), QColor(0xFF9900));
        QCOMPARE(g->cellColour(0), QColor(Qt::black));
        g->setScore(2, 4);
        QCOMPARE(g->cellColour(1), QColor(Qt::black));
        // Another width lays the same cells out again and keeps their scores.
        g->setScore(3, 3);
        g->setGridWidth(150);
        QCOMPARE(g->cellRect(3), QRect(0, 30, 50, 30));
        QCOMPARE(g->height(), 61);
        QCOMPARE(g->cellColour(2), QColor(ChecklistScores::colour(3)));
        g->setGridWidth(300);
        host.show();
        QSignalSpy taps(g, &ItemGrid::tapped);
        QTest::mouseClick(g, Qt::LeftButton, {}, g->cellRect(3).center());
        QCOMPARE(taps.size(), 1);
        QCOMPARE(taps.at(0).at(0).toInt(), 3);
        g->setTappable(false);
        QTest::mouseClick(g, Qt::LeftButton, {}, g->cellRect(0).center());
        QCOMPARE(taps.size(), 1);
    }

    void starRating()
    {
        StarRating stars;
        QSignalSpy taps(&stars, &StarRating::starTapped);
        stars.setScore(2);
        QVERIFY(stars.starFilled(1) && stars.starFilled(2) && !stars.starFilled(3));
        QCOMPARE(stars.legend()->text(), AppConfig::ui(msgkey::ui::Label200));
        stars.star(3)->click();
        QCOMPARE(taps.size(), 1);
        QCOMPARE(taps.at(0).at(0).toInt(), 3);
        stars.setScore(0);
        QVERIFY(stars.legend()->text().isEmpty());
    }

    // A drag down is the next item, up the previous one, sideways nothing; a double tap
    // raises CLOSE and closes; the back key (and any other close) raises CLOSE once.
    void flashCardGestures()
    {
        QWidget owner;
        owner.resize(320, 480);
        owner.show();
        auto* card = new FlashCardPopup("Comic Sans MS", 150, "center", &owner);
        QStringList types;
        QObject ctx;
        for (const QString& t : {FlashCardEvent::NEXT_ITEM, FlashCardEvent::PREVIOUS_ITEM, FlashCardEvent::CLOSE})
            EventDispatcher::of(card)->listen<FlashCardEvent>(t, &ctx, [&types](const FlashCardEvent& e) { types << e.type(); });
        card->setText("cat");
        card->open(&owner, true);
        QCOMPARE(card->maxLineWidth(), int(card->height() * 0.95));
        const auto drag = [card](QPoint from, QPoint to) {
            QTest::mousePress(card, Qt::LeftButton, {}, from);
            QTest::mouseRelease(card, Qt::LeftButton, {}, to);
        };
        drag({160, 100}, {160, 300});
        drag({160, 300}, {160, 100});
        drag({20, 240}, {300, 250});
        QCOMPARE(types, (QStringList{FlashCardEvent::NEXT_ITEM, FlashCardEvent::PREVIOUS_ITEM}));
        const int line = card->maxLineWidth();
        card->setFontSize(275);
        QCOMPARE(card->maxLineWidth(), line);
        QPointer<FlashCardPopup> alive = card;
        QTest::keyClick(card, Qt::Key_Escape);
        QCOMPARE(types.count(FlashCardEvent::CLOSE), 1);
        QTRY_VERIFY(!alive);
    }

    void flashCardDoubleTapCloses()
    {
        QWidget owner;
        owner.resize(320, 480);
        owner.show();
        auto* card = new FlashCardPopup("Comic Sans MS", 150, "center", &owner);
        int closes = 0;
        QObject ctx;
        EventDispatcher::of(card)->listen<FlashCardEvent>(FlashCardEvent::CLOSE, &ctx,
                                                          [&closes](const FlashCardEvent&) { ++closes; });
        card->open(&owner, true);
        QPointer<FlashCardPopup> alive = card;
        QTest::mouseDClick(card, Qt::LeftButton, {}, {100, 100});
        QTRY_VERIFY(!alive);
        QCOMPARE(closes, 1);
    }

    // Pies for the three scores with their percentages; a row only for a share above 0,
    // even when the share rounds to 0%; names flow onto a new line when the next one would
    // reach the width; a tapped name gives its child.
    void statisticsPane()
    {
        StatisticsPane pane;
        ChecklistStatisticsLevel one{{{1, "Ann"}}, 0.004};
        ChecklistStatisticsLevel two{{{2, "Ben"}, {3, "Cai"}}, 0.5};
        ChecklistStatisticsLevel three{{{4, "Dee"}}, 0};
        pane.setLevels({one, two, three}, 640);
        QCOMPARE(pane.pies().size(), 3);
        QCOMPARE(pane.pies()[0]->percentText(), QStringLiteral("0%"));
        QCOMPARE(pane.pies()[1]->percentText(), QStringLiteral("50%"));
        QCOMPARE(pane.rowScores(), (QList<int>{1, 2}));
        QCOMPARE(pane.rows()[1]->labels()[0]->text(), QStringLiteral("Ben,"));
        QCOMPARE(pane.rows()[1]->labels()[1]->text(), QStringLiteral("Cai"));
        QCOMPARE(pane.rows()[0]->labels()[0]->text(), QStringLiteral("Ann"));
        QSignalSpy tapped(&pane, &StatisticsPane::childTapped);
        pane.show();
        QTest::mouseClick(pane.rows()[1]->labels()[1], Qt::LeftButton);
        QCOMPARE(tapped.size(), 1);
        QCOMPARE(tapped.at(0).at(0).toInt(), 3);
        pane.setLevels({}, 640);
        QCOMPARE(pane.pies()[2]->percentText(), QStringLiteral("0%"));
        QVERIFY(pane.rows().isEmpty());
    }

    void flowedNames()
    {
        QWidget host;
        QList<StatisticsChild> kids;
        for (int i = 0; i < 6; ++i)
            kids.append({i + 1, QStringLiteral("Name%1").arg(i)});
        FlowedNames names(kids, 200, 10, &host);
        const auto labels = names.labels();
        for (int i = 1; i < labels.size(); ++i) {
            const QLabel* prev = labels[i - 1];
            const QLabel* l = labels[i];
            if (l->y() == prev->y())
                QCOMPARE(l->x(), prev->x() + prev->width() + 10);
            else
                QCOMPARE(l->x(), 0);
            QVERIFY(l->x() + l->width() < 200 || l->x() == 0);
        }
        QVERIFY(labels.last()->y() > 0);  // six names do not fit on one line of 200
    }

    // OK raises OK on the popup and closes it; the close button closes it with no answer.
    void sendPopupAnswers()
    {
        QWidget owner;
        owner.resize(320, 480);
        owner.show();
        for (bool ok : {true, false}) {
            auto* popup = new SendChecklistPopup(&owner);
            popup->setContent("<b>&lt;i&gt;</b>");
            popup->setInfo("<b>plain</b>");
            int answers = 0;
            QObject ctx;
            EventDispatcher::of(popup)->listen<MessagePopUpEvent>(MessagePopUpEvent::OK, &ctx,
                                                                  [&answers](const MessagePopUpEvent&) { ++answers; });
            popup->open(&owner, true);
            QCOMPARE(popup->infoLabel()->textFormat(), Qt::PlainText);
            QPointer<SendChecklistPopup> alive = popup;
            (ok ? static_cast<QAbstractButton*>(popup->okButton()) : popup->closeButton())->click();
            QTRY_VERIFY(!alive);
            QCOMPARE(answers, ok ? 1 : 0);
        }
    }

    // The comment and the report controls show server text as plain text; a sent date that
    // is no date shows no line.
    void commentAndReportArePlain()
    {
        CommentBox box("<b>x</b>", "01-May-24 10:00", "<i>T</i>", 300);
        QCOMPARE(box.textLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(box.byLine()->text(), QStringLiteral("01-May-24 10:00 (<i>T</i>)"));
        QCOMPARE(box.byLine()->textFormat(), Qt::PlainText);
        ReportControls sent("2019-03-07 10:00:00");
        QVERIFY(sent.sentLine());
        QCOMPARE(sent.sentLine()->text(), AppConfig::ui(msgkey::ui::Label211) + " 07 Mar 19");
        ReportControls none("garbage");
        QVERIFY(!none.sentLine());
        QSignalSpy sends(&none, &ReportControls::sendTapped);
        none.sendButton()->button()->click();
        QCOMPARE(sends.size(), 1);
    }

    // The send button is the app's grey touch button with its bold label, as big as the
    // other screens' buttons, not a small desktop push button.
    void sendReportIsATouchButton()
    {
        ReportControls controls("");
        MyButton* send = controls.sendButton();
        QVERIFY(send);
        QCOMPARE(send->label(), AppConfig::ui(msgkey::ui::Label206));
        QCOMPARE(send->button()->chromeColour(), quint32(0xCCCCCC));
        QVERIFY(send->labelDisplay()->font().bold());
        controls.resize(ScreenManager::px(700), ScreenManager::px(300));
        controls.show();
        QVERIFY(QTest::qWaitForWindowExposed(&controls));
        QVERIFY(send->height() >= ScreenManager::px(80));
        QVERIFY(send->button()->height() >= ScreenManager::px(80));
        // The label with the padding of the app's text buttons on both sides.
        const QLabel* label = send->labelDisplay();
        QVERIFY(send->width() >= label->fontMetrics().horizontalAdvance(label->text()) + ScreenManager::px(40));
    }

    // Only http and https reach the player; a second play of a loaded sound plays again; a
    // failed load lets the player go, so the next play loads anew; no output is told.
    void itemSound()
    {
        FakeSoundPlayer player;
        DeviceServices::set<SoundPlayer>(&player);
        ItemSound sound;
        QSignalSpy ready(&sound, &ItemSound::ready);
        QSignalSpy noOutput(&sound, &ItemSound::noOutput);
        sound.setAddress("file:///etc/passwd");
        QVERIFY(!sound.play());
        QVERIFY(player.loads.isEmpty());
        sound.setAddress("https://s.test/a.mp3");
        QVERIFY(sound.play());
        QCOMPARE(player.loads.size(), 1);
        player.finishLoad();
        QCOMPARE(ready.size(), 1);
        QCOMPARE(player.plays, 1);
        player.reachEnd();
        QVERIFY(sound.play());
        QCOMPARE(player.loads.size(), 1);
        QCOMPARE(player.plays, 2);
        sound.setAddress("http://s.test/b.mp3");
        QVERIFY(sound.play());
        player.failLoad(SoundPlayer::NO_OUTPUT);
        QCOMPARE(noOutput.size(), 1);
        QVERIFY(sound.play());
        QCOMPARE(player.loads.size(), 3);
        DeviceServices::reset();
    }
};

LINTRA_TEST_MAIN(TestChecklistWidgets)
#include "TestChecklistWidgets.moc"
