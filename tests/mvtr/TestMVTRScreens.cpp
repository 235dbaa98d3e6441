// The MVTR screens offscreen on the real module wiring and the test server: the checklist
// tiles' checkerboard, the sheet's colour rules by type and mode, its pies (distinct reading
// items) and comment, the child statistics (reading entries only, or Text108), the reading
// screen's stars and steps, the writing rows' own records in mode 2, a class switch, and the
// review: its request, its four lists, a tapped tile's reading screen, the empty answer and
// a failure.

#include "MVTRTestSupport.h"
#include "checklists/ChecklistScores.h"
#include "core/config/AppConfig.h"
#include "checklists/SendChecklistPopup.h"
#include "checklists/StarRating.h"
#include "checklists/CommentBox.h"
#include "checklists/ItemGrid.h"
#include "classview/ChildItem.h"
#include "core/util/ScreenManager.h"
#include "inbox/DataEvent.h"
#include "mvtr/MVTRView.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/pickers/MyDropDownList.h"
#include "view/ui/custom/pickers/NumberSelectionGroup.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace mvtrtest;

namespace {
struct Screen : moduletest::ScreenWiring<MVTRWiring> {
    MVTRView* view = nullptr;
    bool open(const QJsonArray& lists = tree())
    {
        if (!startScreen([this] { return MVTRWiring::start(); }))
            return false;
        server.on("getmvtrchecklists", TestResponse::ok({{"lists", lists}}));
        const QString got = after([this] { nav->pushView(view = new MVTRView); },
                                  {MVTREvent::GET_CHECK_LISTS_DONE, MVTREvent::GET_CHECK_LISTS_FAILED});
        return got == MVTREvent::GET_CHECK_LISTS_DONE;
    }
    // Opens checklist 61's sheet with these class data.
    bool sheet(const QJsonObject& data)
    {
        server.on("getmvtrclasschecklistsdata", TestResponse::ok(data));
        const QString got = after([this] { QTest::mouseClick(view->mvtrList()->tiles()[0], Qt::LeftButton); },
                                  {MVTREvent::GET_CLASS_CHECK_LIST_DATA_DONE, MVTREvent::GET_CLASS_CHECK_LIST_DATA_FAILED});
        return got == MVTREvent::GET_CLASS_CHECK_LIST_DATA_DONE && view->selectedState() == MVTRStates::SELECTION_STATE;
    }
    MVTRSectionItem* section(int id)
    {
        for (MVTRSectionItem* s : view->mvtrSelection()->sections())
            if (s->section().id == id)
                return s;
        return nullptr;
    }
    // Opens the review from the list's button.
    MVTRReview* review()
    {
        view->mvtrList()->reviewButton()->click();
        QCoreApplication::processEvents();
        return view->selectedState() == MVTRStates::REVIEW_STATE ? view->mvtrReview() : nullptr;
    }
    QString update(MVTRReview* r)
    {
        return after([r] { r->updateButton()->click(); }, {MVTREvent::GET_REVIEW_LIST_DONE, MVTREvent::GET_REVIEW_LIST_FAILED});
    }
    bool spinnerUp() const { return view->statusSpinner() && view->statusSpinner()->isVisible(); }
    void tapItem(int sectionId, int index)
    {
        ItemGrid* g = section(sectionId)->grid();
        QTest::mouseClick(g, Qt::LeftButton, {}, g->cellRect(index).center());
        QCoreApplication::processEvents();
    }
};
QJsonObject reviewItem(int id, const QString& type, int score)
{
    QJsonObject o = item(id, type);
    o.insert("score", score);
    o.insert("checklist_id", 61);
    return o;
}
QJsonArray checklists(int n)
{
    QJsonArray out;
    for (int i = 1; i <= n; ++i)
        out.append(checklist(60 + i, QStringLiteral("清单 %1").arg(i), {}));
    return out;
}
}  // namespace

class TestMVTRScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<Screen> w;

private slots:
    void cleanup() { w.reset(); }

    // Two tiles a row, a checkerboard whose top-left tile is plain; an odd last tile is
    // plain in an odd row and tinted in an even one.
    void checkerboard_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<bool>>("tints");
        QTest::newRow("five") << 5 << 3 << QList<bool>{false, true, true, false, false};
        QTest::newRow("seven") << 7 << 4 << QList<bool>{false, true, true, false, false, true, true};
    }
    void checkerboard()
    {
        QFETCH(int, count);
        QFETCH(int, rows);
        QFETCH(QList<bool>, tints);
        w = std::make_unique<Screen>();
        QVERIFY(w->open(checklists(count)));
        MVTRList* list = w->view->mvtrList();
        QCOMPARE(list->rowCount(), rows);
        QList<bool> got;
        for (MVTRCheckListItem* t : list->tiles())
            got << t->tinted();
        QCOMPARE(got, tints);
    }

    // The sheet: a word by its section's mode, a phrase by any, a rhyme (texttype 5) by
    // either, a story by reading only; the pie counts distinct reading items; the comment
    // box and the report controls for a child with reading scores.
    void sheetColoursAndPies()
    {
        w = std::make_unique<Screen>();
        QVERIFY(w->open());
        QVERIFY(w->sheet(classData({score(1, "word", 611, 21, 1), score(2, "word", 611, 21, 3, 2), score(3, "word", 612, 22, 2)},
                                   {score(4, "phrase", 621, 21, 2, 2)},
                                   {score(5, "rhyme", 661, 21, 3, 2), score(6, "rhyme", 662, 21, 1, 2)},
                                   {comment(9, 21, "写得好 <b>")})));
        MVTRSelection* sheet = w->view->mvtrSelection();
        QCOMPARE(sheet->sections().size(), 4);
        QCOMPARE(w->section(1)->grid()->cellColour(0), QColor(ChecklistScores::RED));     // reading record only
        QCOMPARE(w->section(1)->grid()->cellColour(1), QColor(Qt::black));                // another child's
        QCOMPARE(w->section(3)->grid()->cellColour(0), QColor(ChecklistScores::GREEN));   // the writing record
        QCOMPARE(w->section(2)->grid()->cellColour(0), QColor(ChecklistScores::ORANGE));  // a phrase in writing
        QCOMPARE(w->section(6)->grid()->cellColour(0), QColor(ChecklistScores::GREEN));   // rhyme, hearts
        QCOMPARE(w->section(6)->grid()->cellColour(1), QColor(Qt::black));                // story, writing record
        QVERIFY(w->section(6)->isRows());
        // Ann: 611 in reading only (the phrase, rhyme and story scores are writing): 1 of 6.
        QCOMPARE(sheet->pieShare(21), 1.0 / 6);
        QCOMPARE(sheet->tileOf(21)->totalScore, 1);
        QVERIFY(sheet->commentBox());
        QCOMPARE(sheet->commentBox()->textLabel()->text(), QStringLiteral("写得好 <b>"));
        QCOMPARE(sheet->commentBox()->textLabel()->textFormat(), Qt::PlainText);
        QVERIFY(sheet->reportControls());
        // Cai has nothing: no box, no controls.
        QTest::mouseClick(sheet->tileOf(23), Qt::LeftButton);
        QVERIFY(!sheet->commentBox());
        QVERIFY(!sheet->reportControls());
        QCOMPARE(w->section(1)->grid()->cellColour(0), QColor(Qt::black));
    }

    // The comment box comes before the legend when the sheet is shown, the report controls
    // last; a tapped child's box goes before what is last then (the controls), and the pane
    // goes back to its top.
    void commentBoxPlaceAndScroll()
    {
        w = std::make_unique<Screen>();
        QVERIFY(w->open());
        QVERIFY(w->sheet(classData({score(1, "word", 611, 21, 1), score(3, "word", 612, 22, 2)}, {}, {},
                                   {comment(9, 21, "读得好"), comment(10, 22, "很好")})));
        MVTRSelection* sheet = w->view->mvtrSelection();
        QVERIFY(sheet->commentBox() && sheet->legend() && sheet->reportControls());
        QList<QWidget*> order = sheet->contentOrder();
        QVERIFY(order.indexOf(sheet->commentBox()) >= 0);
        QVERIFY(order.indexOf(sheet->commentBox()) < order.indexOf(sheet->legend()));
        QCOMPARE(order.last(), static_cast<QWidget*>(sheet->reportControls()));
        for (MVTRSectionItem* section : sheet->sections())
            QVERIFY(order.indexOf(section) < order.indexOf(sheet->commentBox()));

        w->nav->resize(640, 300);
        QScrollBar* bar = sheet->pane()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 20);
        bar->setValue(bar->maximum());
        QTest::mouseClick(sheet->tileOf(22), Qt::LeftButton);
        QCOMPARE(bar->value(), 0);
        QVERIFY(sheet->commentBox() && sheet->reportControls());
        QCOMPARE(sheet->commentBox()->textLabel()->text(), QStringLiteral("很好"));
        order = sheet->contentOrder();
        QCOMPARE(order.indexOf(sheet->commentBox()), order.indexOf(sheet->legend()) + 1);
        QCOMPARE(order.last(), static_cast<QWidget*>(sheet->reportControls()));
    }

    // In the child's statistics a section's items are one grid, in the section's order: a
    // rhyme among words is a full-width row where it stands, the cells around it in rows of
    // three.
    void childStatisticsKeepTheSectionsOrder()
    {
        w = std::make_unique<Screen>();
        QVERIFY(w->open({checklist(61, "我的家",
                                   {section(1, 1, {item(611, "word"), item(661, "rhyme", "小手拍拍", 5), item(612, "word")})})}));
        QVERIFY(w->sheet(classData({score(1, "word", 611, 21, 1)})));
        MVTRSelection* sheet = w->view->mvtrSelection();
        // The entries come in another order than the items.
        w->server.on(
            "getmvtrcheckliststatisticsbychild",
            TestResponse::ok(
                {{"data", QJsonObject{{"rateTwo", QJsonArray{QJsonObject{{"id", 612}, {"type", "word"}, {"mode", 1}},
                                                             QJsonObject{{"id", 661}, {"type", "rhyme"}, {"mode", 1}},
                                                             QJsonObject{{"id", 611}, {"type", "word"}, {"mode", 1}}}}}}}));
        QCOMPARE(w->after([sheet] { sheet->modeButton()->click(); },
                          {MVTREvent::GET_CHILD_CHECKLIST_STATISTICS_DONE, MVTREvent::GET_CHILD_CHECKLIST_STATISTICS_FAILED}),
                 MVTREvent::GET_CHILD_CHECKLIST_STATISTICS_DONE);
        QCOMPARE(sheet->statisticsGrids().size(), 1);
        ItemGrid* g = sheet->statisticsGrids()[0];
        QCOMPARE(g->count(), 3);
        QCOMPARE(g->cell(0).id, 611);
        QCOMPARE(g->cell(1).id, 661);
        QCOMPARE(g->cell(2).id, 612);
        const QRect word = g->cellRect(0), rhyme = g->cellRect(1), after = g->cellRect(2);
        QCOMPARE(rhyme.width(), g->width());
        QCOMPARE(rhyme.height(), int(50 * ScreenManager::scale()));
        QVERIFY(rhyme.top() >= word.bottom());
        QVERIFY(after.top() >= rhyme.bottom());
        QCOMPARE(after.left(), 0);
        QCOMPARE(word.width(), g->width() / 3);
        QVERIFY(g->height() > after.bottom());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(g->cellColour(i), QColor(ChecklistScores::ORANGE));
    }

    // The child's statistics show the reading entries matching items by id and type; none
    // matching shows Text108; the same child again is served from the model.
    void childStatistics()
    {
        w = std::make_unique<Screen>();
        QVERIFY(w->open());
        QVERIFY(w->sheet(classData({score(1, "word", 611, 21, 1)})));
        MVTRSelection* sheet = w->view->mvtrSelection();
        w->server.on(
            "getmvtrcheckliststatisticsbychild",
            TestResponse::ok(
                {{"data", QJsonObject{{"rateOne", QJsonArray{QJsonObject{{"id", 611}, {"type", "word"}, {"mode", 1}},
                                                             QJsonObject{{"id", 611}, {"type", "phrase"}, {"mode", 1}},
                                                             QJsonObject{{"id", 612}, {"type", "word"}, {"mode", 2}}}}}}}));
        QCOMPARE(w->after([sheet] { sheet->modeButton()->click(); },
                          {MVTREvent::GET_CHILD_CHECKLIST_STATISTICS_DONE, MVTREvent::GET_CHILD_CHECKLIST_STATISTICS_FAILED}),
                 MVTREvent::GET_CHILD_CHECKLIST_STATISTICS_DONE);
        QCOMPARE(sheet->mode(), ChecklistSheet::Mode::Statistics);
        QCOMPARE(sheet->statisticsGrids().size(), 1);
        QCOMPARE(sheet->statisticsGrids()[0]->count(), 1);
        QVERIFY(!sheet->emptyLabel());
        sheet->modeButton()->click();
        QCOMPARE(sheet->mode(), ChecklistSheet::Mode::Selection);
        const int asked = int(w->server.requests("getmvtrcheckliststatisticsbychild").size());
        sheet->modeButton()->click();
        QCOMPARE(w->server.requests("getmvtrcheckliststatisticsbychild").size(), asked);
        QCOMPARE(sheet->mode(), ChecklistSheet::Mode::Statistics);
        // Another child whose entries are writing only: Text108.
        w->server.on(
            "getmvtrcheckliststatisticsbychild",
            TestResponse::ok(
                {{"data", QJsonObject{{"rateTwo", QJsonArray{QJsonObject{{"id", 611}, {"type", "word"}, {"mode", 2}}}}}}}));
        QCOMPARE(w->after([sheet] { QTest::mouseClick(sheet->tileOf(22), Qt::LeftButton); },
                          {MVTREvent::GET_CHILD_CHECKLIST_STATISTICS_DONE, MVTREvent::GET_CHILD_CHECKLIST_STATISTICS_FAILED}),
                 MVTREvent::GET_CHILD_CHECKLIST_STATISTICS_DONE);
        QVERIFY(sheet->emptyLabel());
        QCOMPARE(sheet->emptyLabel()->text(), AppConfig::sys(msgkey::sys::Text108));
        QVERIFY(!sheet->commentBox());
        QVERIFY(!sheet->reportControls());
        QVERIFY(sheet->childColumnEnabled());
    }

    // The reading screen: empty stars at each item, a star saves the shown item's score,
    // next steps through the section and leaves at its end; a writing item opens the rows.
    void readingAndWriting()
    {
        w = std::make_unique<Screen>();
        QVERIFY(w->open());
        QVERIFY(w->sheet(classData({})));
        w->tapItem(1, 0);
        QCOMPARE(w->view->selectedState(), MVTRStates::SPEECH_STATE);
        MVTRSpeech* speech = w->view->mvtrSpeech();
        QCOMPARE(speech->titleLabel()->text(), QStringLiteral("字611"));
        QCOMPARE(speech->titleLabel()->font().family(), mvtrChineseFont());
        QCOMPARE(speech->stars()->score(), 0);
        w->server.on("savemvtrscore", TestResponse::ok({{"scoreId", 95}, {"updated_at", "t"}}));
        QCOMPARE(
            w->after([speech] { speech->stars()->star(2)->click(); }, {MVTREvent::SAVE_SCORE_DONE, MVTREvent::SAVE_SCORE_FAILED}),
            MVTREvent::SAVE_SCORE_DONE);
        QCOMPARE(w->server.requests("savemvtrscore").last().field("wordId"), QStringLiteral("611"));
        speech->btnNext()->click();
        QCOMPARE(speech->titleLabel()->text(), QStringLiteral("字612"));
        QCOMPARE(speech->stars()->score(), 0);
        speech->btnNext()->click();
        QCOMPARE(w->view->selectedState(), MVTRStates::SELECTION_STATE);
        // The score came back to the sheet.
        QCOMPARE(w->section(1)->grid()->cellColour(0), QColor(ChecklistScores::ORANGE));

        w->tapItem(3, 0);
        QCOMPARE(w->view->selectedState(), MVTRStates::WRITING_STATE);
        MVTRWriting* writing = w->view->mvtrWriting();
        QCOMPARE(writing->rows().size(), 1);
        w->server.on("savemvtrscore", TestResponse::ok({{"scoreId", 96}, {"updated_at", "t"}}));
        QCOMPARE(w->after([writing] { writing->rows()[0]->stars()->star(3)->click(); },
                          {MVTREvent::SAVE_SCORE_DONE, MVTREvent::SAVE_SCORE_FAILED}),
                 MVTREvent::SAVE_SCORE_DONE);
        QCOMPARE(w->server.requests("savemvtrscore").last().field("mode"), QStringLiteral("2"));
        QVERIFY(writing->flashCardPopup());
        writing->flashCardPopup()->close();
    }

    // Every rating row (reading, writing, the rhyme's stars and hearts, the story) shows the
    // score the server holds; a second tap while its save runs is refused; after a failed save
    // the row shows the confirmed score again, with the failure's text.
    void ratingRowsShowTheConfirmedScore_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("held");
        QTest::addColumn<int>("mode");
        QTest::newRow("reading") << 1 << 0 << "speech" << 2 << 1;
        QTest::newRow("writing") << 3 << 0 << "writing" << 1 << 2;
        QTest::newRow("rhyme stars") << 6 << 0 << "reading" << 2 << 1;
        QTest::newRow("rhyme hearts") << 6 << 0 << "hearts" << 3 << 2;
        QTest::newRow("story") << 6 << 1 << "reading" << 1 << 1;
    }
    void ratingRowsShowTheConfirmedScore()
    {
        QFETCH(int, section);
        QFETCH(int, index);
        QFETCH(QString, row);
        QFETCH(int, held);
        QFETCH(int, mode);
        w = std::make_unique<Screen>();
        QVERIFY(w->open());
        QVERIFY(w->sheet(
            classData({score(1, "word", 611, 21, 2, 1), score(2, "word", 611, 21, 1, 2)}, {},
                      {score(3, "rhyme", 661, 21, 2, 1), score(4, "rhyme", 661, 21, 3, 2), score(5, "rhyme", 662, 21, 1, 1)})));
        w->tapItem(section, index);
        StarRating* stars = row == "speech"    ? w->view->mvtrSpeech()->stars()
                            : row == "writing" ? w->view->mvtrWriting()->rows()[0]->stars()
                            : row == "hearts"  ? w->view->mvtrRhyme()->writingRow()
                            : index == 0       ? w->view->mvtrRhyme()->readingRow()
                                               : w->view->mvtrStory()->readingRow();
        QVERIFY(stars);
        QCOMPARE(stars->score(), held);
        QStringList popups;
        QObject ctx;
        w->bus().listen<MessagePopUpEvent>(MessagePopUpEvent::FAILED, &ctx,
                                           [&popups](const MessagePopUpEvent& e) { popups << e.text(); });
        const int tapped = held == 3 ? 1 : 3;
        w->server.on("savemvtrscore", TestResponse::failure("Closed for today").delayed(300));
        EndsOnce<MVTREvent> ends(w->bus(), {MVTREvent::SAVE_SCORE_DONE}, {MVTREvent::SAVE_SCORE_FAILED});
        stars->star(tapped)->click();
        QVERIFY(stars->saving());
        QCOMPARE(stars->score(), tapped);
        emit stars->starTapped(2);  // what a tap would raise: refused
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        QCOMPARE(ends.ending().type(), MVTREvent::SAVE_SCORE_FAILED);
        QTest::qWait(100);
        QCOMPARE(w->server.requests("savemvtrscore").size(), 1);
        QCOMPARE(w->server.requests("savemvtrscore").first().field("mode"), QString::number(mode));
        QCOMPARE(stars->score(), held);
        QVERIFY(!stars->saving());
        QCOMPARE(popups, QStringList{"Closed for today"});
    }

    // A class switch while the rhyme screen shows returns to the list and loads anew.
    void classSwitchReturnsToTheList()
    {
        w = std::make_unique<Screen>();
        QVERIFY(w->open());
        QVERIFY(w->sheet(classData({})));
        w->tapItem(6, 0);
        QCOMPARE(w->view->selectedState(), MVTRStates::RHYME_STATE);
        QVERIFY(w->view->mvtrRhyme()->writingRow());
        QCOMPARE(w->view->mvtrRhyme()->textLabel()->text(), QStringLiteral("第一行\n第二行 661"));
        w->model().clean();
        w->server.on("getmvtrchecklists", TestResponse::ok({{"lists", QJsonArray{tree()[1]}}}));
        QCOMPARE(w->after([this] { w->bus().dispatch(DataEvent(DataEvent::REFRESH)); },
                          {MVTREvent::GET_CHECK_LISTS_DONE, MVTREvent::GET_CHECK_LISTS_FAILED}),
                 MVTREvent::GET_CHECK_LISTS_DONE);
        QCOMPARE(w->view->selectedState(), MVTRStates::LIST_STATE);
        QCOMPARE(w->view->mvtrList()->tiles().size(), 1);
        QVERIFY(!w->view->statusSpinner() || !w->view->statusSpinner()->isVisible());
    }

    // The review starts from Ann, "all" then the class's checklists and 5 of each; the update
    // asks so, under the busy indicator; the four lists come back as tiles coloured by score
    // (an empty one without its caption); a tapped high-frequency phrase opens the reading
    // screen at its place in that list (the first copy of its id), and stepping past the end
    // returns to the same result with the reload button off.
    void reviewOpensTheReadingScreen()
    {
        w = std::make_unique<Screen>();
        QVERIFY(w->open());
        MVTRReview* r = w->review();
        QVERIFY(r);
        QCOMPARE(r->childList()->selectedItem().toMap().value("data").toInt(), 21);
        QCOMPARE(r->includeList()->count(), 3);
        QCOMPARE(r->includeList()->itemText(1), QStringLiteral("我的家"));
        QVERIFY(!r->isReloadButton());
        r->childList()->setSelectedIndex(1);
        QCOMPARE(w->classes().selectedClass->child->id, 22);
        r->includeList()->setSelectedIndex(2);
        r->noOfHighFreqWordsList()->setSelectedIndex(3);
        emit r->noOfHighFreqWordsList()->changed();
        w->server.on("getmvtrreviewlists",
                     TestResponse::ok({{"keywordRead", QJsonArray{reviewItem(611, "word", 0), reviewItem(612, "word", 2)}},
                                       {"keyPhraseRead", QJsonArray{}},
                                       {"freqWordRead", QJsonArray{reviewItem(631, "word", 1)}},
                                       {"freqPhraseRead", QJsonArray{reviewItem(621, "phrase", 1), reviewItem(622, "phrase", 3),
                                                                     reviewItem(621, "phrase", 3)}}}));
        QCOMPARE(w->update(r), MVTREvent::GET_REVIEW_LIST_DONE);
        const HttpRequest asked = w->server.requests("getmvtrreviewlists").last();
        QCOMPARE(asked.field("childId"), QStringLiteral("22"));
        QCOMPARE(asked.field("type"), QStringLiteral("62"));
        QCOMPARE(asked.field("numKeywordRead"), QStringLiteral("5"));
        QCOMPARE(asked.field("numFreqWordRead"), QStringLiteral("20"));
        QVERIFY(!w->spinnerUp());
        QCOMPARE(r->grid(0)->count(), 2);
        QCOMPARE(r->grid(0)->cellColour(1), QColor(ChecklistScores::colour(2)));
        QVERIFY(!r->grid(1));
        QVERIFY(!r->caption(1)->isVisibleTo(r));
        QCOMPARE(r->grid(3)->count(), 3);
        QVERIFY(!r->noResultLabel()->isVisibleTo(r));
        QVERIFY(r->isReloadButton());
        QVERIFY(!r->updateButton()->isEnabled());

        ItemGrid* phrases = r->grid(3);
        QTest::mouseClick(phrases, Qt::LeftButton, {}, phrases->cellRect(2).center());
        QCOMPARE(w->view->selectedState(), MVTRStates::SPEECH_STATE);
        QVERIFY(w->model().isReview);
        QCOMPARE(w->model().selectedMVTRIndex, 0);
        QCOMPARE(w->model().selectedItem->category, MVTRCategory::HIGH_FREQ_PHRASES);
        MVTRSpeech* speech = w->view->mvtrSpeech();
        QCOMPARE(speech->titleLabel()->text(), QStringLiteral("字621"));
        speech->btnNext()->click();
        speech->btnNext()->click();
        QCOMPARE(w->model().selectedMVTRIndex, 2);
        speech->btnNext()->click();
        QCOMPARE(w->view->selectedState(), MVTRStates::REVIEW_STATE);
        QCOMPARE(w->view->mvtrReview(), r);
        QVERIFY(r->grid(3));
        QCOMPARE(r->grid(3)->count(), 3);
        QVERIFY(r->isReloadButton());
        QVERIFY(!r->updateButton()->isEnabled());
        QCOMPARE(r->childList()->selectedIndex(), 1);
    }

    // All four lists empty: only the no-result text, and the reload button off. A failure
    // then: its popup, the busy indicator down, the shown result and the button as they were.
    // The list's review button starts over from the tick and 5 of each.
    void reviewEmptyAndFailed()
    {
        w = std::make_unique<Screen>();
        QVERIFY(w->open());
        MVTRReview* r = w->review();
        QVERIFY(r);
        w->server.on("getmvtrreviewlists", TestResponse::ok({{"keywordRead", QJsonArray{}},
                                                             {"keyPhraseRead", QJsonArray{}},
                                                             {"freqWordRead", QJsonArray{}},
                                                             {"freqPhraseRead", QJsonArray{}}}));
        QCOMPARE(w->update(r), MVTREvent::GET_REVIEW_LIST_DONE);
        QVERIFY(r->noResultLabel()->isVisibleTo(r));
        QCOMPARE(r->noResultLabel()->text(), AppConfig::sys(msgkey::sys::Text108));
        for (int i = 0; i < 4; ++i)
            QVERIFY(!r->grid(i));
        QVERIFY(r->isReloadButton());
        QVERIFY(!r->updateButton()->isEnabled());

        w->server.on("getmvtrreviewlists", TestResponse::ok({{"keywordRead", QJsonArray{reviewItem(611, "word", 1)}}}));
        r->noOfKeyWordsList()->setSelectedIndex(1);
        emit r->noOfKeyWordsList()->changed();
        QVERIFY(r->updateButton()->isEnabled());
        QVERIFY(r->glowing());
        QCOMPARE(w->update(r), MVTREvent::GET_REVIEW_LIST_DONE);
        QVERIFY(!r->glowing());
        QCOMPARE(r->grid(0)->count(), 1);

        QStringList popups;
        QObject ctx;
        w->bus().listen<MessagePopUpEvent>(MessagePopUpEvent::FAILED, &ctx,
                                           [&popups](const MessagePopUpEvent& e) { popups << e.text(); });
        w->server.on("getmvtrreviewlists", TestResponse::failure("Child not in class"));
        r->noOfKeyWordsList()->setSelectedIndex(2);
        emit r->noOfKeyWordsList()->changed();
        QCOMPARE(w->update(r), MVTREvent::GET_REVIEW_LIST_FAILED);
        QCOMPARE(popups, QStringList{"Child not in class"});
        QVERIFY(!w->spinnerUp());
        QCOMPARE(r->grid(0)->count(), 1);
        QVERIFY(r->isReloadButton());
        QVERIFY(!r->updateButton()->isEnabled());

        // Leaving while it glows stops the glow; the list's button starts over.
        r->noOfKeyWordsList()->setSelectedIndex(0);
        emit r->noOfKeyWordsList()->changed();
        QVERIFY(r->glowing());
        w->view->setSelectedState(MVTRStates::LIST_STATE);
        QVERIFY(!r->glowing());
        QCOMPARE(w->review(), r);
        QVERIFY(!r->isReloadButton());
        QVERIFY(r->updateButton()->isEnabled());
        QVERIFY(!r->hasResults());
        QCOMPARE(r->noOfKeyWordsList()->selectedNumber(), 5);
        QCOMPARE(r->includeList()->selectedIndex(), 0);
    }
};

LINTRA_TEST_MAIN(TestMVTRScreens)
#include "TestMVTRScreens.moc"
