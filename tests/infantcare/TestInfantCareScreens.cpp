// Infant care's screens offscreen on the real module wiring and the test server: one child's
// record screen (seven tabs, the home times, the summary without the home note, OK only on a
// form of today, the day steps), the save through the queue with OK held until it ends and the
// form kept on a failure, several children's home summary and a note opening that child, the
// confirmed delete, the forms' OK rules, the diaper form with its texture picker, and the
// rows' lines, delete buttons and read marks.

#include "InfantCareTestSupport.h"
#include "classview/ChildRows.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "infantcare/InfantCareAmountContainer.h"
#include "infantcare/InfantCareBathContainer.h"
#include "infantcare/InfantCareFeedingContainer.h"
#include "infantcare/InfantCareForm.h"
#include "infantcare/InfantCareNotesContainer.h"
#include "infantcare/InfantCarePeePoopContainer.h"
#include "infantcare/InfantCareSleepContainer.h"
#include "infantcare/PoopSelectionPopup.h"
#include "infantcare/InfantCareJob.h"
#include "infantcare/InfantCareLists.h"
#include "infantcare/InfantCareView.h"
#include "support/SuiteMain.h"
#include "upload/BackgroundProcess.h"
#include "upload/BackgroundProcessModel.h"
#include "view/ui/custom/bars/DateBar.h"
#include "view/ui/custom/busy/StatusSpinner.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/input/CareRows.h"
#include "view/ui/custom/pickers/MyDropDownList.h"
#include "view/ui/custom/popups/MessagePopUp.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest>

using namespace infanttest;

namespace {
struct InfantScreenWiring : moduletest::CareScreenWiring<InfantWiring> {
    InfantCareView* screen() const { return qobject_cast<InfantCareView*>(nav->activeView()); }
    QString openPicker()
    {
        return after([&] { nav->pushView(new InfantCareView); },
                     {InfantCareEvent::GET_CLASS_NOTES_SUCCESS, InfantCareEvent::GET_CLASS_NOTES_FAILED});
    }
    void tapTile(int index) { screen()->picker()->grid()->tap(index); }
    QString toRecords()
    {
        return after([&] { screen()->picker()->okButton()->click(); },
                     {InfantCareEvent::GET_INFANT_CARE_SUCCESS, InfantCareEvent::GET_INFANT_CARE_FAILED});
    }
    // The picker without marks, then the tiles' children and their day or notes.
    QString openChildren(const QList<int>& tiles, const TestResponse& reply)
    {
        server.on("getClassNotes", list({}));
        if (const QString end = openPicker(); end != InfantCareEvent::GET_CLASS_NOTES_SUCCESS)
            return end;
        server.on(tiles.size() == 1 ? "getinfantcare" : "getInfantCareNotes", reply);
        for (int t : tiles)
            tapTile(t);
        return toRecords();
    }
    InfantCareManageView* manage() const { return screen()->manage(); }
    bool spinnerUp() const { return screen()->statusSpinner() && screen()->statusSpinner()->isVisible(); }
    // The queue's job of this screen, saved through the hand-off; its outcome.
    bool saveQueued()
    {
        BackgroundProcessModel& queues = injector().get<BackgroundProcessModel>();
        const BackgroundProcessPtr job = queues.current(MyConstants::MOD_INFANTCARE);
        if (!job)
            return false;
        InfantCareSaveHandOff handOff(bus());
        std::optional<bool> outcome;
        handOff.save(job, [&](bool ok, const QString&) { outcome = ok; });
        if (!QTest::qWaitFor([&] { return outcome.has_value(); }, 10000))
            return false;
        queues.proceedToNextQeue(MyConstants::MOD_INFANTCARE);
        return *outcome;
    }
};
}  // namespace

class TestInfantCareScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<InfantScreenWiring> w;
    InfantCareModel& model() { return w->model(); }

private slots:
    void init()
    {
        w = std::make_unique<InfantScreenWiring>();
        QVERIFY(w->start());
    }
    void cleanup() { w.reset(); }

    // One child: seven tabs in order, the home times from the parents' note, the summary of
    // every record but the home note, OK hidden on it and shown on a form of today.
    void oneChildOpensOnTheSummary()
    {
        QCOMPARE(w->openChildren({2}, list({home(1, 4), record(2, 4, "bathInfant", 501, "09:00:00")})),
                 InfantCareEvent::GET_INFANT_CARE_SUCCESS);
        InfantCareManageView* v = w->manage();
        QStringList codes;
        for (CareCategoryItem* tab : v->tabs())
            codes << tab->categoryItem();
        QCOMPARE(codes, (QStringList{"notesInfant", "feedingInfant", "milkInfant", "waterInfant", "peePoopInfant", "sleepInfant",
                                     "bathInfant"}));
        QCOMPARE(v->homeTimes(), (QStringList{"06:30", "06:00", "06:45"}));
        QCOMPARE(v->selectedItem(), MyConstants::ALL_INFANT);
        QVERIFY(v->summary());
        QCOMPARE(v->summary()->list()->rows().size(), 1);
        QCOMPARE(v->summary()->list()->rows().first()->infantCare().id, 2);
        QVERIFY(!v->okButton()->isVisible());
        QVERIFY(v->heading()->childHeader());
        QCOMPARE(v->heading()->childHeader()->childNameLabel->text(), QStringLiteral("Ben"));  // before any photo
        QVERIFY(!v->dateBar()->nextButton()->enabled());

        v->tabs().at(6)->tapped();
        QVERIFY(qobject_cast<InfantCareBathContainer*>(v->form()));
        QVERIFY(v->okButton()->isVisible());
        QVERIFY(v->okButton()->isEnabled());
        QCOMPARE(v->form()->list()->rows().size(), 1);
        QVERIFY(!w->spinnerUp());
    }

    // A day back: the form shows only its list, OK hidden, no delete; forward again the entry
    // form comes back reset and OK with it.
    void dayStepsHideTheEntryForm()
    {
        QCOMPARE(w->openChildren({2}, list({record(2, 4, "bathInfant")})), InfantCareEvent::GET_INFANT_CARE_SUCCESS);
        InfantCareManageView* v = w->manage();
        v->tabs().at(6)->tapped();
        static_cast<InfantCareBathContainer*>(v->form())->remarks->input()->setPlainText("typed");
        w->server.on(
            "getinfantcare",
            list({record(3, 4, "bathInfant", 501, "10:00:00", QDate::currentDate().addDays(-1).toString("yyyy-MM-dd"))}));
        QCOMPARE(w->after([&] { v->dateBar()->previousDay(); }, {InfantCareEvent::GET_INFANT_CARE_SUCCESS}),
                 InfantCareEvent::GET_INFANT_CARE_SUCCESS);
        QCOMPARE(w->server.requests("getinfantcare").last().field("date"),
                 QDate::currentDate().addDays(-1).toString("yyyy-MM-dd"));
        QVERIFY(v->dateBar()->nextButton()->enabled());
        QVERIFY(!v->form()->entryShown());
        QVERIFY(!v->okButton()->isVisible());
        QCOMPARE(v->form()->list()->rows().size(), 1);
        QVERIFY(!v->form()->list()->rows().first()->deleteButton());
        w->server.on("getinfantcare", list({}));
        QCOMPARE(w->after([&] { v->dateBar()->nextDay(); }, {InfantCareEvent::GET_INFANT_CARE_SUCCESS}),
                 InfantCareEvent::GET_INFANT_CARE_SUCCESS);
        QVERIFY(v->form()->entryShown());
        QVERIFY(v->okButton()->isVisible() && v->okButton()->isEnabled());
        QCOMPARE(static_cast<InfantCareBathContainer*>(v->form())->remarks->getRemarks(), QString());
    }

    // OK queues one job for the children chosen and stays off until the save ends; a refused
    // save keeps what was typed and gives OK back; a saved one resets the form and lists it.
    void saveThroughTheQueue()
    {
        QCOMPARE(w->openChildren({2}, list({})), InfantCareEvent::GET_INFANT_CARE_SUCCESS);
        InfantCareManageView* v = w->manage();
        v->tabs().at(6)->tapped();
        auto* bath = static_cast<InfantCareBathContainer*>(v->form());
        bath->remarks->input()->setPlainText("Warm water");
        v->okButton()->click();
        BackgroundProcessModel& queues = w->injector().get<BackgroundProcessModel>();
        QCOMPARE(queues.queue(MyConstants::MOD_INFANTCARE)->jobs.size(), 1);
        QVERIFY(!v->okButton()->isEnabled());
        v->okButton()->click();
        QCOMPARE(queues.queue(MyConstants::MOD_INFANTCARE)->jobs.size(), 1);
        const BackgroundProcessPtr job = queues.current(MyConstants::MOD_INFANTCARE);
        QCOMPARE(CareJob::childIdsOf(*job), QList<int>{4});
        const InfantCare queued = job->data.value<InfantCare>();
        QCOMPARE(queued.category, MyConstants::BATH_INFANT);
        QCOMPARE(queued.userId, 501);
        QCOMPARE(queued.remarks, QStringLiteral("Warm water"));

        w->server.on("addinfantcare", TestResponse::failure("Closed today"));
        QVERIFY(!w->saveQueued());
        QCOMPARE(bath->remarks->getRemarks(), QStringLiteral("Warm water"));
        QVERIFY(v->okButton()->isEnabled());
        QVERIFY(!w->spinnerUp());

        v->okButton()->click();
        w->server.on("addinfantcare", saved(record(9, 4, "bathInfant")));
        QVERIFY(w->saveQueued());
        QCOMPARE(bath->remarks->getRemarks(), QString());
        QVERIFY(v->okButton()->isEnabled());
        QCOMPARE(v->form()->list()->rows().size(), 1);
        QVERIFY(!w->spinnerUp());
    }

    // Several children: dates dimmed, the count line, rows with something first (a note, then
    // times only), then the child without; the note line opens that child on the notes tab.
    void severalChildrenHomeSummary()
    {
        QJsonObject timesOnly = home(2, 5);
        QCOMPARE(w->openChildren({1, 2, 3}, list({record(1, 4, "notesInfant", 4, "08:00:00"), timesOnly})),
                 InfantCareEvent::GET_INFANT_CARE_SUCCESS);
        InfantCareManageView* v = w->manage();
        QVERIFY(v->heading()->countLabel());
        QVERIFY(v->heading()->countLabel()->text().startsWith("3 "));
        QVERIFY(!v->dateBar()->previousButton()->enabled());
        QCOMPARE(v->selectedItem(), MyConstants::HOME_INFANT);
        QVERIFY(!v->okButton()->isVisible());
        const QList<InfantCareHomeItem*> rows = v->summary()->list()->homeRows();
        QCOMPARE(rows.size(), 3);
        // Those with something in the order the summaries stand (Cai's came, Ben's was made
        // for his note), then Amy's with nothing.
        QCOMPARE(rows.at(0)->child()->id, 5);
        QCOMPARE(rows.at(1)->child()->id, 4);
        QCOMPARE(rows.at(2)->child()->id, 3);
        QCOMPARE(rows.at(0)->timeLines().size(), 3);
        QVERIFY(!rows.at(0)->noteLabel());
        QVERIFY(rows.at(1)->noteLabel());
        QVERIFY(rows.at(1)->timeLines().isEmpty());
        QVERIFY(!rows.at(2)->noteLabel());

        w->server.on("getinfantcare", list({record(1, 4, "notesInfant", 4, "08:00:00")}));
        QCOMPARE(w->after([&] { QTest::mouseClick(rows.at(1)->noteLabel(), Qt::LeftButton); },
                          {InfantCareEvent::GET_INFANT_CARE_SUCCESS}),
                 InfantCareEvent::GET_INFANT_CARE_SUCCESS);
        QCOMPARE(model().recipientIds(), QList<int>{4});
        QCOMPARE(v->selectedItem(), MyConstants::NOTES_INFANT);
        QVERIFY(qobject_cast<InfantCareNotesContainer*>(v->form()));
        QVERIFY(!v->okButton()->isEnabled());
        QVERIFY(!v->dateBar()->nextButton()->enabled());
        QCOMPARE(v->form()->list()->rows().size(), 1);
    }

    // A home record of a child no longer in the roster opens nothing.
    void childGoneFromTheRoster()
    {
        QCOMPARE(w->openChildren({1, 2}, list({})), InfantCareEvent::GET_INFANT_CARE_SUCCESS);
        InfantCareManageView* v = w->manage();
        const int asked = w->server.requests("getinfantcare").size();
        EventDispatcher::bubble(v->summary(),
                                InfantCareEvent(InfantCareEvent::GET_INFANT_CARE, InfantCare::parseJSON(home(5, 99))));
        QCoreApplication::processEvents();
        QCOMPARE(w->server.requests("getinfantcare").size(), asked);
        QCOMPARE(model().recipientIds(), (QList<int>{3, 4}));
    }

    // A delete asks first; the close box deletes nothing, OK deletes the record.
    void deleteAfterConfirming()
    {
        QCOMPARE(w->openChildren({2}, list({record(1, 4, "bathInfant")})), InfantCareEvent::GET_INFANT_CARE_SUCCESS);
        InfantCareManageView* v = w->manage();
        auto* del = static_cast<ButtonIcon*>(v->summary()->list()->rows().first()->deleteButton());
        QCOMPARE(moduletest::deleteAfterConfirming(*w, del, "deleteinfantcare", TestResponse::ok(),
                                                   {InfantCareEvent::PROCESS_DELETE_SUCCESS}),
                 InfantCareEvent::PROCESS_DELETE_SUCCESS);
        QCOMPARE(w->server.requests("deleteinfantcare").last().field("infantcareid"), QStringLiteral("1"));
        QVERIFY(v->summary()->list()->showsEmptyText());
        QVERIFY(!w->spinnerUp());
    }

    // Milk and water: OK only with both amounts; a lone point counts; a reset turns it off.
    // Notes: blank or "null" keeps it off.
    void okRules()
    {
        ImageButton ok(QStringLiteral("OK_up"));
        InfantCareMilkContainer milk;
        milk.setSubmitButton(&ok);
        QVERIFY(!ok.isEnabled());
        QTest::keyClicks(milk.given->input(), "120");
        QVERIFY(!ok.isEnabled());
        QTest::keyClicks(milk.consumed->input(), ".");
        QVERIFY(ok.isEnabled());
        QTest::keyClick(milk.given->input(), Qt::Key_Backspace);
        QTest::keyClick(milk.given->input(), Qt::Key_Backspace);
        QTest::keyClick(milk.given->input(), Qt::Key_Backspace);
        QVERIFY(!ok.isEnabled());
        QTest::keyClicks(milk.given->input(), "9a0");
        QCOMPARE(milk.given->text(), QStringLiteral("90"));
        QVERIFY(ok.isEnabled());
        const InfantCare r = milk.onSubmitInfantCare();
        QCOMPARE(r.type, QStringLiteral("breastMilk"));
        QCOMPARE(r.amountConsumed, QStringLiteral("."));
        QVERIFY(r.menu.isNull());
        milk.resetFormData();
        QVERIFY(!ok.isEnabled());
        QVERIFY(milk.given->text().isEmpty());

        InfantCareNotesContainer notes;
        notes.setSubmitButton(&ok);
        for (const QString text : {"\n\t\n", "null"}) {
            notes.text()->setPlainText(text);
            QVERIFY2(!ok.isEnabled(), qPrintable(text));
        }
        notes.text()->setPlainText("Had a good day");
        QVERIFY(ok.isEnabled());
        notes.resetFormData();
        QVERIFY(!ok.isEnabled());
    }

    // The menu week of the day of the month.
    void menuWeek_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("week");
        for (const auto& [d, wk] : QList<std::pair<int, const char*>>{
                 {7, "week1"}, {8, "week2"}, {14, "week2"}, {15, "week3"}, {21, "week3"}, {22, "week4"}, {31, "week4"}})
            QTest::newRow(qPrintable(QString::number(d))) << d << QString(wk);
    }
    void menuWeek()
    {
        QFETCH(int, day);
        QFETCH(QString, week);
        QCOMPARE(careMenuWeek(day), week);
    }

    // Pee, poop, pee, poop: the texture row back at "firm"; a photo taken with poop stays with
    // pee and is sent with a pee record without texture; the picker's tile sets the texture.
    // The sleep's end is a time, not a recipient: the messages' "To" reads "send to" in Chinese.
    void sleepEndRowNamesTheEnd_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("label");
        QTest::newRow("english") << AppConfig::ENGLISH_LANGUAGE << QStringLiteral("To");
        QTest::newRow("chinese") << AppConfig::CHINESE_LANGUAGE << QStringLiteral("至");
    }
    void sleepEndRowNamesTheEnd()
    {
        QFETCH(QString, language);
        QFETCH(QString, label);
        AppConfig::changeLanguage(language);
        QWidget stage;
        auto* form = new InfantCareSleepContainer(&stage);
        AppConfig::changeLanguage(AppConfig::ENGLISH_LANGUAGE);
        QCOMPARE(form->to->label()->text(), label);
    }
    void diaperFormAndTexturePicker()
    {
        QWidget stage;
        stage.resize(640, 960);
        auto* form = new InfantCarePeePoopContainer(&stage);
        stage.show();
        const auto pick = [form](int index) {
            form->type->setSelectedIndex(index);
            emit form->type->list()->activated(index);
        };
        QVERIFY(!form->texture);
        QVERIFY(!form->photoButton);
        pick(1);
        QVERIFY(form->texture);
        QCOMPARE(form->texture->code(), QStringLiteral("firm"));
        form->texture->setSelectedIndex(3);
        emit form->texture->list()->activated(3);
        QCOMPARE(form->texture->code(), QStringLiteral("soft"));
        form->setImageFile("/tmp/photoCapture_1.jpg");
        pick(0);
        QVERIFY(!form->texture);
        QVERIFY(!form->photoButton);
        InfantCare pee = form->onSubmitInfantCare();
        QCOMPARE(pee.type, QStringLiteral("pee"));
        QVERIFY(pee.texture.isNull());
        QCOMPARE(pee.imageFile, QStringLiteral("/tmp/photoCapture_1.jpg"));
        pick(1);
        QCOMPARE(form->texture->code(), QStringLiteral("firm"));
        QVERIFY(form->photoButton);

        form->openPicker();
        QVERIFY(form->picker());
        QCOMPARE(form->picker()->tiles().size(), 5);
        // A tap outside closes it without a choice.
        QWidget* dim = form->picker()->parentWidget();
        QTest::mouseClick(dim, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(QTest::qWaitFor([&] { return !form->picker(); }, 2000));
        QCOMPARE(form->texture->code(), QStringLiteral("firm"));
        form->openPicker();
        PoopItem* watery = form->picker()->tiles().at(4);
        QCOMPARE(watery->poopType(), QStringLiteral("wateryPoop"));
        QTest::mouseClick(watery, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !form->picker(); }, 2000));
        QCOMPARE(form->texture->code(), QStringLiteral("diarrhea"));
        const InfantCare poop = form->onSubmitInfantCare();
        QCOMPARE(poop.texture, QStringLiteral("diarrhea"));
        form->resetFormData();
        QVERIFY(!form->texture);
        QVERIFY(form->imageFile().isEmpty());
        QCOMPARE(form->type->code(), QStringLiteral("pee"));
    }

    // Each feeding code has the text that says what it means, in both languages: the option
    // the teacher picks by that text sends the code, and a record of the code shows the text.
    void feedingCodesAndTheirTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        const QString en = AppConfig::ENGLISH_LANGUAGE, zh = AppConfig::CHINESE_LANGUAGE;
        QTest::newRow("all") << en << "all"
                             << "Ate all";
        QTest::newRow("most") << en << "most"
                              << "Ate most";
        QTest::newRow("some") << en << "some"
                              << "Ate some";
        QTest::newRow("all, Chinese") << zh << "all" << QStringLiteral("全部吃完");
        QTest::newRow("most, Chinese") << zh << "most" << QStringLiteral("吃了大部分");
        QTest::newRow("some, Chinese") << zh << "some" << QStringLiteral("吃了一些");
    }
    void feedingCodesAndTheirTexts()
    {
        QFETCH(QString, language);
        QFETCH(QString, code);
        QFETCH(QString, text);
        AppConfig::changeLanguage(language);
        const auto back = qScopeGuard([] { AppConfig::changeLanguage(AppConfig::ENGLISH_LANGUAGE); });
        QCOMPARE(AppConfig::selectedLanguage(), language);
        InfantCareFeedingContainer form;
        const int at = form.consumption->list()->findText(text);
        QVERIFY2(at >= 0, qPrintable(text));
        form.consumption->setSelectedIndex(at);
        QCOMPARE(form.consumption->code(), code);
        const QStringList lines = InfantCareItem::linesOf(InfantCare::parseJSON(QJsonObject{{"id", 1},
                                                                                            {"category", "feedingInfant"},
                                                                                            {"meal", "lunch"},
                                                                                            {"menu", "week1"},
                                                                                            {"consumption", code},
                                                                                            {"time", "12:00:00"}}));
        QVERIFY2(lines.contains(text), qPrintable(lines.join(" / ")));
    }

    // The rows' lines of each category ("{List.Key}" a message text); unknown codes read as empty.
    void rowLines_data()
    {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("milk") << QJsonObject{{"category", "milkInfant"}, {"type", "formulaMilk"},  {"time", "09:30:00"},
                                             {"amountGiven", "150"},     {"amountConsumed", "90"}, {"remarks", ""}}
                              << QStringList{"{Milk.Milk2} (09:30:00 | 150{uiMsg.Label116})",
                                             "{uiMsg.Label169}: 90{uiMsg.Label116}"};
        QTest::newRow("feeding") << QJsonObject{{"category", "feedingInfant"}, {"meal", "snack"},    {"menu", "week3"},
                                                {"consumption", "some"},       {"time", "15:00:00"}, {"remarks", "more"}}
                                 << QStringList{"{Meals.M5} (15:00:00 | Wk3 menu)", "{Consumption.C5}", "more"};
        QTest::newRow("poop") << QJsonObject{{"category", "peePoopInfant"},
                                             {"type", "poop"},
                                             {"texture", "strip"},
                                             {"time", "13:00:00"}}
                              << QStringList{"{DiaperChange.D2} (13:00:00)", "{Texture.T3}"};
        QTest::newRow("pee") << QJsonObject{{"category", "peePoopInfant"},
                                            {"type", "pee"},
                                            {"texture", "strip"},
                                            {"time", "13:00:00"}}
                             << QStringList{"{DiaperChange.D1} (13:00:00)"};
        QTest::newRow("sleep") << QJsonObject{{"category", "sleepInfant"}, {"timeFrom", "12:00:00"}, {"timeTo", "11:00:00"}}
                               << QStringList{"{uiMsg.Label172} (12:00:00 - 11:00:00)"};
        QTest::newRow("unknown meal") << QJsonObject{{"category", "feedingInfant"},
                                                     {"meal", "dinner"},
                                                     {"menu", "x"},
                                                     {"consumption", "?"},
                                                     {"time", "18:00:00"}}
                                      << QStringList{" (18:00:00 | )", ""};
    }
    void rowLines()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(QStringList, lines);
        static const QRegularExpression text(QStringLiteral("\\{(\\w+)\\.(\\w+)\\}"));
        for (QString& line : lines)
            for (QRegularExpressionMatch m = text.match(line); m.hasMatch(); m = text.match(line))
                line.replace(m.capturedStart(), m.capturedLength(), AppConfig::list(m.captured(1)).text(m.captured(2)));
        fields["id"] = 1;
        QCOMPARE(InfantCareItem::linesOf(InfantCare::parseJSON(fields)), lines);
    }

    // Own records of today have a delete button, others' and past days' none; own notes lie on
    // yellow; a poop without photo shows its texture icon; only unread rows raise READ, and
    // only in day mode.
    void rowsAndReads()
    {
        QWidget host;
        auto* list = new InfantCareListContainer(&host);
        list->userId = 501;
        list->isToday = true;
        QList<int> reads;
        EventDispatcher::of(&host)->listen<InfantCareEvent>(InfantCareEvent::READ, &host,
                                                            [&](const InfantCareEvent& e) { reads << e.record->id; });
        QJsonObject poop = record(3, 4, "peePoopInfant", 4);
        poop["type"] = "poop";
        poop["texture"] = "soft";
        QJsonObject unreadNote = record(2, 4, "notesInfant", 4);
        QList<InfantCare> items{InfantCare::parseJSON(record(1, 4, "notesInfant", 501)), InfantCare::parseJSON(unreadNote),
                                InfantCare::parseJSON(poop)};
        items[1].isNew = true;
        list->setItems(items);
        QCOMPARE(reads, QList<int>{2});
        QVERIFY(list->rows().at(0)->deleteButton());
        QVERIFY(list->rows().at(0)->yellow());
        QVERIFY(!list->rows().at(1)->deleteButton());
        QCOMPARE(list->rows().at(2)->textureIcon(), QStringLiteral("Stretchy_Poop_up"));
        QCOMPARE(list->rows().at(0)->topLine(), QStringLiteral("10:00:00 (Ms Tan)"));
        QCOMPARE(list->rows().at(2)->topLine(), QStringLiteral("(Ms Tan)"));
        list->isToday = false;
        list->setItems(items);
        QVERIFY(!list->rows().at(0)->deleteButton());
        QVERIFY(list->rows().at(0)->yellow());
        QCOMPARE(reads, (QList<int>{2, 2}));
        list->children = ChildList{};
        list->setItems(items);
        QCOMPARE(reads, (QList<int>{2, 2}));
        list->setItems(QList<InfantCare>{});
        QVERIFY(list->showsEmptyText());
        list->clearLists();
        QVERIFY(!list->showsEmptyText());
    }
};

LINTRA_TEST_MAIN(TestInfantCareScreens)
#include "TestInfantCareScreens.moc"
