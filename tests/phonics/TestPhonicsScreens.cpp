// The phonics screens offscreen on the real module wiring and the test server: the month
// list's rows, the sheet's pies (distinct items, dark blue once sent) and colours, a class
// without a roster, the send confirmation with escaped names, the report link, the comment's
// OK rule, the rating screen's sizes and steps with the flash card, the class statistics and
// the review button's glow.

#include "PhonicsTestSupport.h"
#include "core/config/MessageKeys.h"
#include "checklists/ChecklistScores.h"
#include "checklists/FlashCardPopup.h"
#include "checklists/ReportLink.h"
#include "checklists/SendChecklistPopup.h"
#include "checklists/StarRating.h"
#include "checklists/StatisticsPane.h"
#include "classview/ChildItem.h"
#include "phonics/PhonicsView.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/buttons/MyButton.h"
#include "view/ui/custom/buttons/SkinnedButton.h"
#include "view/ui/custom/pickers/NumberSelectionGroup.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace phonicstest;

namespace {
struct Screen : moduletest::ScreenWiring<PhonicsWiring> {
    PhonicsView* view = nullptr;
    bool open()
    {
        if (!startScreen([this] { return PhonicsWiring::start(); }))
            return false;
        server.on("getchecklists", TestResponse::ok({{"lists", tree()}}));
        const QString got = after([this] { nav->pushView(view = new PhonicsView); },
                                  {PhonicsEvent::GET_CHECK_LISTS_DONE, PhonicsEvent::GET_CHECK_LISTS_FAILED});
        return got == PhonicsEvent::GET_CHECK_LISTS_DONE;
    }
    // Opens checklist 40's sheet with these class data.
    bool sheet(const QJsonArray& scores, const QJsonArray& sent = {})
    {
        server.on("getclasschecklistsdata",
                  TestResponse::ok({{"scores", scores}, {"comments", QJsonArray{}}, {"sendPDFLists", sent}}));
        const QString got = after([this] { view->phonicsList()->rows()[0]->titleButtons()[0]->click(); },
                                  {PhonicsEvent::GET_CLASS_CHECK_LIST_DATA_DONE, PhonicsEvent::GET_CLASS_CHECK_LIST_DATA_FAILED});
        return got == PhonicsEvent::GET_CLASS_CHECK_LIST_DATA_DONE && view->selectedState() == PhonicsStates::SELECTION_STATE;
    }
};
}  // namespace

class TestPhonicsScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<Screen> w;

private slots:
    void init()
    {
        w = std::make_unique<Screen>();
        QVERIFY(w->open());
    }
    void cleanup()
    {
        ReportLink::setOpener({});
        w.reset();
    }

    // One row per month, shaded right on odd rows and left on even rows; the title and the
    // statistics button lead to different sub-states, both selecting the checklist.
    void monthRows()
    {
        PhonicsList* list = w->view->phonicsList();
        QCOMPARE(list->rows().size(), 2);
        QVERIFY(list->rows()[0]->rightShaded());
        QVERIFY(!list->rows()[1]->rightShaded());
        list->rows()[1]->statisticsButtons()[0]->click();
        QCOMPARE(w->view->selectedState(), PhonicsStates::STATISTICS_SELECTION_STATE);
        QCOMPARE(w->model().selectedCheckListId, 50);
    }

    // A pie is the share of distinct items of the checklist scored: an item scored twice and
    // a score of another checklist's item add nothing; it turns dark blue once sent.
    void piesCountDistinctItems()
    {
        QVERIFY(w->sheet({score(1, 401, 21, 2), score(2, 401, 21, 3), score(3, 999, 21, 1), score(4, 402, 22, 1)},
                         {sent(70, 22, 40)}));
        PhonicsSelection* sheet = w->view->phonicsSelection();
        ChildItem* ann = sheet->tileOf(21);
        ChildItem* ben = sheet->tileOf(22);
        QVERIFY(ann && ben);
        // 1 of 3 items for Ann (401 twice, 999 not an item), 1 of 3 for Ben.
        QCOMPARE(sheet->pieShare(21), 1.0 / 3);
        QCOMPARE(sheet->pieShare(22), 1.0 / 3);
        QCOMPARE(sheet->pieShare(23), 0.0);
        QVERIFY(ann->hasChart());
        QCOMPARE(sheet->pieColour(21), ChecklistScores::PIE_LIGHT);
        QCOMPARE(sheet->pieColour(22), ChecklistScores::PIE_SENT);
        QCOMPARE(sheet->soundGrid()->cellColour(0), QColor(ChecklistScores::GREEN));  // the later score
        QCOMPARE(sheet->soundGrid()->cellColour(1), QColor(Qt::black));
        QVERIFY(sheet->reportControls());  // Ann has scores
        QVERIFY(!sheet->reportControls()->sentLine());
    }

    // A narrower window lays the sheet's grids out again inside it, their colours kept.
    void gridsFollowTheWindowWidth()
    {
        QVERIFY(w->sheet({score(1, 401, 21, 3)}));
        PhonicsSelection* sheet = w->view->phonicsSelection();
        const int wide = sheet->soundGrid()->width();
        w->nav->resize(360, 960);
        QVERIFY(QTest::qWaitFor([&] { return sheet->soundGrid()->width() == sheet->gridWidth(); }, 2000));
        QVERIFY(sheet->soundGrid()->width() < wide);
        QVERIFY(sheet->soundGrid()->mapTo(sheet, QPoint(sheet->soundGrid()->width(), 0)).x() <= sheet->width());
        QCOMPARE(sheet->soundGrid()->cellColour(0), QColor(ChecklistScores::GREEN));
    }

    // A tapped child keeps the items where the teacher scrolled them: the pane does not go
    // back to its top (the new child's colours and comment show in place).
    void childTapKeepsTheScrollPosition()
    {
        QVERIFY(w->sheet({score(1, 401, 21, 3), score(2, 402, 22, 1)}));
        PhonicsSelection* sheet = w->view->phonicsSelection();
        w->nav->resize(640, 300);  // less room than the items take
        QScrollBar* bar = sheet->pane()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 20);
        bar->setValue(bar->maximum() / 2);
        const int at = bar->value();
        QVERIFY(at > 0);
        QTest::mouseClick(sheet->tileOf(22), Qt::LeftButton);
        QCOMPARE(sheet->child()->id, 22);
        QCoreApplication::processEvents();
        QCOMPARE(bar->value(), at);
        QCOMPARE(sheet->soundGrid()->cellColour(1), QColor(ChecklistScores::RED));
    }

    // Without a roster the sheet says so and offers nothing that needs a child.
    void noRosterOffersNothing()
    {
        w->setRoster({});
        w->server.on("getclasschecklistsdata", TestResponse::ok());
        w->view->phonicsList()->rows()[0]->titleButtons()[0]->click();
        QCoreApplication::processEvents();
        PhonicsSelection* sheet = w->view->phonicsSelection();
        QVERIFY(sheet->emptyLabel());
        QCOMPARE(sheet->emptyLabel()->text(), AppConfig::sys(msgkey::sys::Text108));
        QVERIFY(!sheet->editButton()->isEnabled());
        QVERIFY(!sheet->modeButton()->isEnabled());
        QVERIFY(!sheet->soundGrid()->tappable());
        QVERIFY(!sheet->reportControls());
        QCOMPARE(w->server.requests("getclasschecklistsdata").size(), 0);
    }

    // The confirmation names the checklist and the child escaped; OK sends; the date line
    // follows and a second confirmation says the report goes again.
    void sendConfirmationIsEscaped()
    {
        w->childOf(21)->name = "<i>Ann</i>";
        QVERIFY(w->sheet({score(1, 401, 21, 2)}));
        PhonicsSelection* sheet = w->view->phonicsSelection();
        sheet->reportControls()->sendButton()->button()->click();
        auto* popup = w->nav->window()->findChild<SendChecklistPopup*>();
        QVERIFY(popup);
        QVERIFY(popup->contentLabel()->text().contains("&lt;i&gt;Ann&lt;/i&gt;"));
        QCOMPARE(popup->infoLabel()->text(), AppConfig::ui(msgkey::ui::Label208));
        w->server.on("sendphonicspdf",
                     TestResponse::ok({{"dateSentId", 80}, {"dateSent", "2019-03-07 10:00:00"}, {"pdfURL", "r.pdf"}}));
        QCOMPARE(w->after([popup] { popup->okButton()->click(); },
                          {PhonicsEvent::SEND_CHECKLIST_DONE, PhonicsEvent::SEND_CHECKLIST_FAILED}),
                 PhonicsEvent::SEND_CHECKLIST_DONE);
        QVERIFY(sheet->reportControls()->sentLine());
        QVERIFY(sheet->reportControls()->sentLine()->text().endsWith("07 Mar 19"));
        sheet->reportControls()->sendButton()->button()->click();
        QTRY_VERIFY(w->nav->window()->findChildren<SendChecklistPopup*>().size() == 1);
        QCOMPARE(w->nav->window()->findChild<SendChecklistPopup*>()->infoLabel()->text(), AppConfig::ui(msgkey::ui::Label209));
    }

    // The report opens only at a safe address: a bare name under the base (once), a full
    // https address as it is; anything else opens nothing.
    void reportOpensOnlySafely_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("opened");
        QTest::newRow("bare") << "r 1.pdf" << AppConfig::phonicsPdfResourceUrl() + "r%201.pdf";
        QTest::newRow("https") << "https://cdn.test/x.pdf"
                               << "https://cdn.test/x.pdf";
        QTest::newRow("javascript") << "javascript:x//https://a"
                                    << "";
        QTest::newRow("http hiding https") << "http://evil.test/?https://"
                                           << "";
        QTest::newRow("path") << "../../x.pdf"
                              << "";
    }
    void reportOpensOnlySafely()
    {
        QFETCH(QString, file);
        QFETCH(QString, opened);
        QVERIFY(w->sheet({score(1, 401, 21, 2)}));
        QStringList opens;
        ReportLink::setOpener([&opens](const QUrl& u) {
            opens << u.toString(QUrl::FullyEncoded);
            return true;
        });
        PhonicsSelection* sheet = w->view->phonicsSelection();
        sheet->setSentFilename(file);
        sheet->openReport();
        sheet->openReport();  // the base is not put in front twice
        const QStringList expected = opened.isEmpty() ? QStringList() : QStringList{opened, opened};
        QCOMPARE(opens, expected);
    }

    // OK is enabled by a user edit with text; "null" or only line breaks keep it off.
    void commentOkRule()
    {
        QVERIFY(w->sheet({}));
        w->view->phonicsSelection()->editButton()->click();
        PhonicsComment* c = w->view->phonicsComment();
        QVERIFY(c);
        QVERIFY(!c->okButton()->isEnabled());
        c->textArea()->setPlainText("null");
        QVERIFY(!c->okButton()->isEnabled());
        c->textArea()->setPlainText("\n\t\n");
        QVERIFY(!c->okButton()->isEnabled());
        c->textArea()->setPlainText("Good");
        QVERIFY(c->okButton()->isEnabled());
        w->server.on("savechecklistcomment", TestResponse::failure("Full"));
        QCOMPARE(w->after([c] { c->okButton()->click(); }, {PhonicsEvent::SAVE_COMMENT_DONE, PhonicsEvent::SAVE_COMMENT_FAILED}),
                 PhonicsEvent::SAVE_COMMENT_FAILED);
        QVERIFY(!w->model().getChildComment(21));  // nothing held until saved
        QCOMPARE(w->view->selectedState(), PhonicsStates::COMMENT_STATE);
    }

    void titleSizes_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("card");
        QTest::newRow("6") << "abcdef" << 100 << 275;
        QTest::newRow("7") << "abcdefg" << 100 << 150;
        QTest::newRow("8") << "abcdefgh" << 80 << 150;
    }
    void titleSizes()
    {
        QFETCH(QString, title);
        QFETCH(int, screen);
        QFETCH(int, card);
        QCOMPARE(PhonicsSpeech::titleSize(title), screen);
        QCOMPARE(PhonicsSpeech::cardSize(title), card);
    }

    // The rating screen steps through the sounds; past the last it returns to the sheet,
    // but not while the flash card is open; the card's close is always heard.
    void ratingStepsAndFlashCard()
    {
        QVERIFY(w->sheet({}));
        PhonicsSelection* sheet = w->view->phonicsSelection();
        QTest::mouseClick(sheet->soundGrid(), Qt::LeftButton, {}, sheet->soundGrid()->cellRect(0).center());
        QCOMPARE(w->view->selectedState(), PhonicsStates::SPEECH_STATE);
        PhonicsSpeech* speech = w->view->phonicsSpeech();
        QCOMPARE(speech->titleLabel()->text(), QStringLiteral("s401"));
        QCOMPARE(speech->soundButton()->objectName(), QStringLiteral("Ear_icon"));
        QCOMPARE(speech->stars()->score(), 0);
        speech->btnNext()->click();
        QCOMPARE(speech->titleLabel()->text(), QStringLiteral("s402"));
        QCOMPARE(w->model().selectedPhonicsIndex, 1);
        speech->openFlashCard();
        QVERIFY(speech->flashCardPopup());
        speech->btnNext()->click();  // the last sound: the card stays, so does the screen
        QCOMPARE(w->view->selectedState(), PhonicsStates::SPEECH_STATE);
        QPointer<FlashCardPopup> card = speech->flashCardPopup();
        QTest::keyClick(card, Qt::Key_Escape);
        QTRY_VERIFY(!card);
        QVERIFY(!speech->flashCardPopup());
        QCOMPARE(w->view->selectedState(), PhonicsStates::SPEECH_STATE);
        speech->btnNext()->click();
        QCOMPARE(w->view->selectedState(), PhonicsStates::SELECTION_STATE);
    }

    // A star saves the item shown for the child shown; the child statistics are dropped.
    void starSavesAndDropsChildStatistics()
    {
        QVERIFY(w->sheet({}));
        PhonicsSelection* sheet = w->view->phonicsSelection();
        QTest::mouseClick(sheet->soundGrid(), Qt::LeftButton, {}, sheet->soundGrid()->cellRect(1).center());
        PhonicsChildStatistics held;
        held.childId = 21;
        w->model().selectedChildStatistics = held;
        w->server.on("savescore", TestResponse::ok({{"scoreId", 55}, {"updated_at", "t"}}));
        PhonicsSpeech* speech = w->view->phonicsSpeech();
        QCOMPARE(w->after([speech] { speech->stars()->star(2)->click(); },
                          {PhonicsEvent::SAVE_SCORE_DONE, PhonicsEvent::SAVE_SCORE_FAILED}),
                 PhonicsEvent::SAVE_SCORE_DONE);
        QCOMPARE(w->server.requests("savescore").last().field("readId"), QStringLiteral("402"));
        QVERIFY(!w->model().selectedChildStatistics);
        QCOMPARE(speech->stars()->score(), 2);
    }

    // The rating screen shows the score the server holds for the child shown. A second tap
    // while a save runs is refused (its stars show the save under way and take no taps); once
    // its answer came, a tap saves again. A failed save shows the last confirmed score again,
    // with the failure's text.
    void ratingShowsTheConfirmedScore()
    {
        QVERIFY(w->sheet({score(5, 401, 21, 2), score(6, 401, 22, 3)}));
        PhonicsSelection* sheet = w->view->phonicsSelection();
        QTest::mouseClick(sheet->soundGrid(), Qt::LeftButton, {}, sheet->soundGrid()->cellRect(0).center());
        PhonicsSpeech* speech = w->view->phonicsSpeech();
        StarRating* stars = speech->stars();
        QCOMPARE(stars->score(), 2);
        QVERIFY(!stars->saving());
        QStringList popups;
        QObject ctx;
        w->bus().listen<MessagePopUpEvent>(MessagePopUpEvent::FAILED, &ctx,
                                           [&popups](const MessagePopUpEvent& e) { popups << e.text(); });

        w->server.on("savescore", TestResponse::ok({{"scoreId", 56}, {"updated_at", "t"}}).delayed(300));
        EndsOnce<PhonicsEvent> ends(w->bus(), {PhonicsEvent::SAVE_SCORE_DONE}, {PhonicsEvent::SAVE_SCORE_FAILED});
        stars->star(3)->click();
        QVERIFY(stars->saving());
        QCOMPARE(stars->score(), 3);
        QVERIFY(!stars->star(1)->isEnabled());
        emit stars->starTapped(1);  // what a tap would raise: refused
        QCOMPARE(stars->score(), 3);
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        QCOMPARE(ends.ending().type(), PhonicsEvent::SAVE_SCORE_DONE);
        QTest::qWait(100);
        QCOMPARE(w->server.requests("savescore").size(), 1);
        QCOMPARE(stars->score(), 3);
        QVERIFY(!stars->saving());

        w->server.on("savescore", TestResponse::failure("Closed for today"));
        QCOMPARE(w->after([stars] { stars->star(1)->click(); }, {PhonicsEvent::SAVE_SCORE_DONE, PhonicsEvent::SAVE_SCORE_FAILED}),
                 PhonicsEvent::SAVE_SCORE_FAILED);
        QCOMPARE(w->server.requests("savescore").size(), 2);
        QCOMPARE(stars->score(), 3);
        QVERIFY(!stars->saving());
        QCOMPARE(popups, QStringList{"Closed for today"});

        speech->btnNext()->click();  // s402: never scored
        QCOMPARE(stars->score(), 0);
        speech->btnPrev()->click();
        QCOMPARE(stars->score(), 3);
    }

    // The class statistics show the item's shares; a tapped name picks the roster child and
    // opens the rating screen for it.
    void classStatisticsNameOpensRating()
    {
        const QJsonObject level{{"childList", QJsonArray{QJsonObject{{"id", 22}, {"name", "Ben"}}}}, {"percentage", 0.125}};
        w->server.on(
            "getcheckliststatistics",
            TestResponse::ok({{"data", QJsonArray{QJsonObject{{"id", 401}, {"data", QJsonObject{{"scoreTwo", level}}}}}}}));
        w->view->phonicsList()->rows()[0]->statisticsButtons()[0]->click();
        PhonicsStatisticsSelection* entry = w->view->phonicsStatisticsSelection();
        QCOMPARE(
            w->after(
                [entry] { QTest::mouseClick(entry->soundGrid(), Qt::LeftButton, {}, entry->soundGrid()->cellRect(0).center()); },
                {PhonicsEvent::GET_CHECKLIST_STATISTICS_DONE, PhonicsEvent::GET_CHECKLIST_STATISTICS_FAILED}),
            PhonicsEvent::GET_CHECKLIST_STATISTICS_DONE);
        QCOMPARE(w->view->selectedState(), PhonicsStates::CLASS_STATISTICS_STATE);
        StatisticsPane* pane = w->view->phonicsClassStatistics()->pane();
        QCOMPARE(pane->pies()[1]->percentText(), QStringLiteral("13%"));
        QCOMPARE(pane->rowScores(), QList<int>{2});
        QTest::mouseClick(pane->rows()[0]->labels()[0], Qt::LeftButton);
        QCOMPARE(w->view->selectedState(), PhonicsStates::SPEECH_STATE);
        QCOMPARE(w->classes().selectedClass->child->id, 22);
        QVERIFY(!w->model().isReview);
    }

    // After a review the reload button glows once a setting differs and stops when it is
    // set back; the glow ends by itself after 50 ticks; leaving stops it.
    void reviewGlow()
    {
        w->view->phonicsList()->reviewButton()->click();
        PhonicsReview* r = w->view->phonicsReview();
        QVERIFY(r);
        QVERIFY(!r->isReloadButton());
        QVERIFY(r->updateButton()->isEnabled());
        QJsonObject a = item(401, "sound");
        a.insert("score", 1);
        a.insert("checklist_id", 40);
        w->server.on("getreviewlists", TestResponse::ok({{"sound", QJsonArray{a}}, {"word", QJsonArray{}}}));
        QCOMPARE(w->after([r] { r->updateButton()->click(); },
                          {PhonicsEvent::GET_REVIEW_LIST_DONE, PhonicsEvent::GET_REVIEW_LIST_FAILED}),
                 PhonicsEvent::GET_REVIEW_LIST_DONE);
        QCOMPARE(w->server.requests("getreviewlists").last().field("type"), QStringLiteral("all"));
        QVERIFY(r->isReloadButton());
        QVERIFY(!r->updateButton()->isEnabled());
        r->noOfSoundList()->setSelectedIndex(1);
        emit r->noOfSoundList()->changed();  // as a user's turn of the picker does
        QVERIFY(r->updateButton()->isEnabled());
        QVERIFY(r->glowing());
        r->noOfSoundList()->setSelectedIndex(0);
        emit r->noOfSoundList()->changed();  // as a user's turn of the picker does
        QVERIFY(!r->glowing());
        QVERIFY(!r->updateButton()->isEnabled());
        r->noOfSoundList()->setSelectedIndex(2);
        emit r->noOfSoundList()->changed();  // as a user's turn of the picker does
        for (int i = 0; i < 50; ++i)
            r->glowTick();
        QVERIFY(!r->glowing());
        QVERIFY(!r->updateButton()->graphicsEffect());
        // A tapped review item opens the rating screen in review mode at its place.
        QTest::mouseClick(r->soundGrid(), Qt::LeftButton, {}, r->soundGrid()->cellRect(0).center());
        QCOMPARE(w->view->selectedState(), PhonicsStates::SPEECH_STATE);
        QVERIFY(w->model().isReview);
        QCOMPARE(w->model().selectedPhonicsIndex, 0);
        QVERIFY(!w->view->phonicsSpeech()->band()->isVisibleTo(w->view->phonicsSpeech()));
    }
};

LINTRA_TEST_MAIN(TestPhonicsScreens)
#include "TestPhonicsScreens.moc"
