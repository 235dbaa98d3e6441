// Routine care's screens offscreen on the real module wiring and the test server: the child
// picker ("all" tile, OK, unread marks, a grid filled also when the marks fail), the record
// screen (one child's day, the name before the photo, the day steps, several children's
// notes, a note opening a child's day and a child no longer in the roster), the save through
// the queue with OK held until it ends, the read marking in turn with the tile's count, the
// confirmed delete, the camera's capture, and the forms' and rows' rules.

#include "RoutineCareTestSupport.h"
#include "classes/ClassEvent.h"
#include "classview/ChildItem.h"
#include "classview/ChildRows.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "picking/PickedFiles.h"
#include "routinecare/RoutineCareForms.h"
#include "routinecare/RoutineCareJob.h"
#include "routinecare/RoutineCareLists.h"
#include "routinecare/RoutineCareView.h"
#include "support/SuiteMain.h"
#include "support/fakes/FakePictureSource.h"
#include "upload/BackgroundProcess.h"
#include "upload/BackgroundProcessModel.h"
#include "modules/ModuleInbox.h"
#include "view/ui/custom/bars/DateBar.h"
#include "view/ui/custom/busy/StatusSpinner.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/input/CareRows.h"
#include "view/ui/custom/pickers/CustomTimePicker.h"
#include "view/ui/custom/pickers/SpinnerList.h"
#include "view/ui/custom/pickers/MyDropDownList.h"
#include "view/ui/custom/popups/MessagePopUp.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace routinetest;

namespace {
struct RoutineScreenWiring : moduletest::CareScreenWiring<RoutineWiring> {
    RoutineCareView* screen() const { return qobject_cast<RoutineCareView*>(nav->activeView()); }
    // Pushes the screen; waits for the class notes' ending.
    QString openPicker()
    {
        return after([&] { nav->pushView(new RoutineCareView); },
                     {RoutineCareEvent::GET_CLASS_NOTES_SUCCESS, RoutineCareEvent::GET_CLASS_NOTES_FAILED});
    }
    void tapTile(int index)
    {
        ChildSelection* grid = screen()->picker()->grid();
        grid->tap(index);
    }
    QList<int> shaded()
    {
        QList<int> out;
        const auto tiles = screen()->picker()->grid()->items();
        for (int i = 0; i < tiles.size(); ++i)
            if (tiles.at(i)->isSelected())
                out << i;
        return out;
    }
    // OK on the picker; waits for the record screen's first load.
    QString toRecords()
    {
        return after([&] { screen()->picker()->okButton()->click(); },
                     {RoutineCareEvent::GET_LIST_COMPLETE, RoutineCareEvent::GET_LIST_FAILED});
    }
    RoutineCareManageView* manage() const { return screen()->manage(); }
    // The picker without marks, then the first child's empty day.
    QString openFirstChild()
    {
        server.on("getRoutineClassNotes", list({}));
        if (const QString end = openPicker(); end != RoutineCareEvent::GET_CLASS_NOTES_SUCCESS)
            return end;
        server.on("getRoutineCare", list({}));
        tapTile(1);
        return toRecords();
    }
    bool spinnerUp() const { return screen()->statusSpinner() && screen()->statusSpinner()->isVisible(); }
};

QJsonObject familyNote(int id, int child) { return record(id, child, "notes", child, "07:45:00"); }
}  // namespace

class TestRoutineCareScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<RoutineScreenWiring> w;
    RoutineCareModel& model() { return w->model(); }

private slots:
    void init()
    {
        w = std::make_unique<RoutineScreenWiring>();
        QVERIFY(w->start());
    }
    void cleanup() { w.reset(); }

    // Four children tapped one by one shade the "all" tile with the fourth; one untapped
    // unshades it; "all" off empties the choice and disables OK.
    void pickerAllTile()
    {
        w->server.on("getRoutineClassNotes", list({}));
        QCOMPARE(w->openPicker(), RoutineCareEvent::GET_CLASS_NOTES_SUCCESS);
        ImageButton* ok = w->screen()->picker()->okButton();
        QVERIFY(!ok->isEnabled());
        for (int i = 1; i <= 4; ++i)
            w->tapTile(i);
        QCOMPARE(w->shaded(), (QList<int>{0, 1, 2, 3, 4}));
        QCOMPARE(model().recipientIds(), (QList<int>{21, 22, 23, 24}));
        QVERIFY(ok->isEnabled());
        w->tapTile(2);
        QCOMPARE(w->shaded(), (QList<int>{1, 3, 4}));
        QVERIFY(ok->isEnabled());
        w->tapTile(0);  // all on
        QCOMPARE(w->shaded().size(), 5);
        w->tapTile(0);  // all off
        QVERIFY(w->shaded().isEmpty());
        QVERIFY(model().recipientIds().isEmpty());
        QVERIFY(!ok->isEnabled());
    }

    // Today's unread family notes mark their children; when the marks cannot be loaded the
    // grid is still filled, without marks.
    void pickerMarksAndTheirFailure_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("marks loaded") << false;
        QTest::newRow("marks failed") << true;
    }
    void pickerMarksAndTheirFailure()
    {
        QFETCH(bool, fails);
        unread(5, 12);
        w->server.on("getRoutineClassNotes", fails ? TestResponse::failure("down") : list({familyNote(5, 22)}));
        QCOMPARE(w->openPicker(), fails ? RoutineCareEvent::GET_CLASS_NOTES_FAILED : RoutineCareEvent::GET_CLASS_NOTES_SUCCESS);
        QCoreApplication::processEvents();
        const auto tiles = w->screen()->picker()->grid()->items();
        QCOMPARE(tiles.size(), 5);
        QCOMPARE(tiles.at(2)->child()->id, 22);
        QCOMPARE(tiles.at(2)->unreadMarks(), fails ? 0 : 1);
        QCOMPARE(tiles.at(1)->unreadMarks(), 0);
        QVERIFY(!w->spinnerUp());
    }

    // One child: the day under "all", no OK, the name shown before the photo has loaded, the
    // next day disabled; a step back loads that day and hides the forms.
    void oneChildDayAndSteps()
    {
        w->server.on("getRoutineClassNotes", list({}));
        QCOMPARE(w->openPicker(), RoutineCareEvent::GET_CLASS_NOTES_SUCCESS);
        w->child(21)->img = QStringLiteral("https://unreachable.invalid/p.png");
        w->server.on("getRoutineCare", list({record(1, 21, "feeding", 501, "11:00:00"), record(2, 21)}));
        w->tapTile(1);
        QCOMPARE(w->toRecords(), RoutineCareEvent::GET_LIST_COMPLETE);
        RoutineCareManageView* v = w->manage();
        QVERIFY(v->childHeader());
        QCOMPARE(v->childHeader()->childNameLabel->text(), QStringLiteral("Amy"));
        QCOMPARE(v->list()->rows().size(), 2);
        QVERIFY(!v->okButton()->isVisible());
        QVERIFY(!v->dateBar()->nextButton()->enabled());
        QVERIFY(v->dateBar()->previousButton()->enabled());
        QCOMPARE(w->server.requests("getRoutineCare").last().field("date"), today());

        w->server.on("getRoutineCare", list({}));
        QCOMPARE(w->after([&] { v->dateBar()->previousDay(); }, {RoutineCareEvent::GET_LIST_COMPLETE}),
                 RoutineCareEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->server.requests("getRoutineCare").last().field("date"),
                 QDate::currentDate().addDays(-1).toString("yyyy-MM-dd"));
        QVERIFY(v->list()->showsEmptyText());
        QVERIFY(v->dateBar()->nextButton()->enabled());
        v->setSelectedItem(MyConstants::NOTES);
        QVERIFY(!v->form());  // no form on another day
    }

    // A save goes out once: OK stays disabled, and a second tap queues nothing, until the
    // save's ending; the job names the children chosen at OK.
    void okHeldWhileSaving()
    {
        QCOMPARE(w->openFirstChild(), RoutineCareEvent::GET_LIST_COMPLETE);
        RoutineCareManageView* v = w->manage();
        v->setSelectedItem(MyConstants::DIAPERING);
        QVERIFY(v->okButton()->isEnabled());
        v->okButton()->click();
        BackgroundProcessModel& queues = w->injector().get<BackgroundProcessModel>();
        QVERIFY(queues.queue(MyConstants::MOD_ROUTINECARE));
        QCOMPARE(queues.queue(MyConstants::MOD_ROUTINECARE)->jobs.size(), 1);
        QVERIFY(!v->okButton()->isEnabled());
        v->okButton()->click();
        QCOMPARE(queues.queue(MyConstants::MOD_ROUTINECARE)->jobs.size(), 1);
        const BackgroundProcessPtr job = queues.current(MyConstants::MOD_ROUTINECARE);
        QCOMPARE(RoutineCareJob::childIdsOf(*job), QList<int>{21});
        QCOMPARE(job->otherParams.selectedClassId, 12);
        QVERIFY(job->uploadLists.isEmpty());

        w->server.on("addRoutine", saved({record(9, 21, "diapering")}));
        RoutineCareSaveHandOff handOff(w->bus());
        std::optional<bool> outcome;
        handOff.save(job, [&](bool ok, const QString&) { outcome = ok; });
        QVERIFY(QTest::qWaitFor([&] { return outcome.has_value(); }, 10000));
        QVERIFY(v->okButton()->isEnabled());
        QCOMPARE(v->list()->rows().size(), 1);
        QVERIFY(!w->spinnerUp());
    }

    // Records flagged unread are marked one after the other, each followed by the count; the
    // home tile ends with the count after both and the picker's marks lose them.
    void readMarkingInTurn()
    {
        unread(2, 12);
        unread(3, 12);
        unread(4, 12);  // another child's, stays unread
        w->server.on("getRoutineClassNotes", list({familyNote(2, 21), familyNote(3, 21), familyNote(4, 22)}));
        QCOMPARE(w->openPicker(), RoutineCareEvent::GET_CLASS_NOTES_SUCCESS);
        QCOMPARE(idsOf(model().unreadNotes).size(), 3);
        w->server.on("getRoutineCare", list({record(1, 21, "feeding"), familyNote(2, 21), familyNote(3, 21)}));
        w->tapTile(1);
        QCOMPARE(w->toRecords(), RoutineCareEvent::GET_LIST_COMPLETE);
        QVERIFY(QTest::qWaitFor([&] { return w->tileCount() == 1; }, 10000));
        QCOMPARE(idsOf(model().unreadNotes), QList<int>{4});
        const QList<QVariantMap> rows =
            classtest::rows("SELECT src_id, is_new, last_openned FROM inbox WHERE src = 'routineCare' ORDER BY src_id");
        QCOMPARE(rows.at(0).value("is_new").toInt(), 0);
        QCOMPARE(rows.at(1).value("is_new").toInt(), 0);
        QCOMPARE(rows.at(2).value("is_new").toInt(), 1);
        // Written in the server's zone, as its last_updated is.
        QCOMPARE(rows.at(0).value("last_openned").toString().left(13), ModuleInbox::openedNow().left(13));
    }

    // Several children: the count in the header, the children with a note first; a tap on a
    // note opens that child's day on the notes tab; a note of a child no longer in the roster
    // opens nothing.
    void severalChildrenAndTheirNotes()
    {
        w->server.on("getRoutineClassNotes", list({}));
        QCOMPARE(w->openPicker(), RoutineCareEvent::GET_CLASS_NOTES_SUCCESS);
        w->server.on("getRoutineCareNotes", list({familyNote(7, 23)}));
        w->tapTile(1);
        w->tapTile(3);
        QCOMPARE(w->toRecords(), RoutineCareEvent::GET_LIST_COMPLETE);
        RoutineCareManageView* v = w->manage();
        QVERIFY(v->countLabel());
        QVERIFY(v->countLabel()->text().startsWith("2 "));
        QVERIFY(!v->dateBar()->previousButton()->enabled());
        QCOMPARE(v->noteRows().size(), 2);
        QCOMPARE(v->noteRows().at(0)->child()->id, 23);
        QVERIFY(v->noteRows().at(0)->noteLabel());
        QVERIFY(!v->noteRows().at(1)->noteLabel());

        // A child gone from the roster: nothing is asked.
        Routine stray = Routine::parseJSON(familyNote(8, 99));
        const int asked = w->server.requests("getRoutineCare").size();
        EventDispatcher::bubble(v->noteRows().at(0), RoutineCareEvent(RoutineCareEvent::GET_LIST, stray));
        QCoreApplication::processEvents();
        QCOMPARE(w->server.requests("getRoutineCare").size(), asked);
        QCOMPARE(model().recipientIds(), (QList<int>{21, 23}));

        w->server.on("getRoutineCare", list({familyNote(7, 23)}));
        QCOMPARE(w->after([&] { QTest::mouseClick(v->noteRows().at(0)->noteLabel(), Qt::LeftButton); },
                          {RoutineCareEvent::GET_LIST_COMPLETE}),
                 RoutineCareEvent::GET_LIST_COMPLETE);
        QCOMPARE(model().recipientIds(), QList<int>{23});
        QCOMPARE(v->selectedItem(), MyConstants::NOTES);
        QVERIFY(qobject_cast<RoutineCareNotesForm*>(v->form()));
        QVERIFY(!v->okButton()->isEnabled());
        QVERIFY(!v->dateBar()->nextButton()->enabled());
    }

    // Several children chosen after one child's day: the tabs show none of that child's
    // records, only what is saved for the several.
    void severalAfterOneChildShowNoneOfItsDay()
    {
        w->server.on("getRoutineClassNotes", list({}));
        QCOMPARE(w->openPicker(), RoutineCareEvent::GET_CLASS_NOTES_SUCCESS);
        w->server.on("getRoutineCare",
                     list({record(1, 21, "feeding", 501, "11:00:00"), record(2, 21, "feeding", 501, "08:30:00")}));
        w->tapTile(1);
        QCOMPARE(w->toRecords(), RoutineCareEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->manage()->list()->rows().size(), 2);
        QCOMPARE(w->after([&] { w->screen()->onPreviousState(); }, {RoutineCareEvent::GET_CLASS_NOTES_SUCCESS}),
                 RoutineCareEvent::GET_CLASS_NOTES_SUCCESS);
        w->tapTile(0);  // all on
        QCOMPARE(model().recipientIds().size(), 4);
        w->server.on("getRoutineCareNotes", list({}));
        QCOMPARE(w->toRecords(), RoutineCareEvent::GET_LIST_COMPLETE);
        RoutineCareManageView* v = w->manage();
        for (RoutineCareCategoryItem* tab : v->tabs())
            if (tab->categoryItem() == MyConstants::FEEDING)
                emit tab->tapped();
        QCOMPARE(v->selectedItem(), MyConstants::FEEDING);
        QVERIFY(v->list()->rows().isEmpty());
    }

    // A delete asks first; the close control deletes nothing, OK deletes every id.
    void deleteAfterConfirming()
    {
        w->server.on("getRoutineClassNotes", list({}));
        QCOMPARE(w->openPicker(), RoutineCareEvent::GET_CLASS_NOTES_SUCCESS);
        w->server.on("getRoutineCare", list({record(1, 21)}));
        w->tapTile(1);
        QCOMPARE(w->toRecords(), RoutineCareEvent::GET_LIST_COMPLETE);
        RoutineCareManageView* v = w->manage();
        QCOMPARE(v->list()->rows().size(), 1);
        auto* del = static_cast<ButtonIcon*>(v->list()->rows().first()->deleteButton());
        QCOMPARE(moduletest::deleteAfterConfirming(*w, del, "deleteRoutine", TestResponse::ok(),
                                                   {RoutineCareEvent::DELETE_ROUTINE_COMPLETE}),
                 RoutineCareEvent::DELETE_ROUTINE_COMPLETE);
        QCOMPARE(w->server.requests("deleteRoutine").last().field("routineId"), QStringLiteral("1"));
        QVERIFY(v->list()->showsEmptyText());
    }

    // The camera's picture goes, as taken, into a file of the capture folder, attached to the
    // feeding form; its job uploads that one file.
    void cameraCaptureIsAttached()
    {
        FakePictureSource camera;
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        camera.picture = picture;
        camera.permission = false;
        QCOMPARE(w->openFirstChild(), RoutineCareEvent::GET_LIST_COMPLETE);
        RoutineCareManageView* v = w->manage();
        v->setSelectedItem(MyConstants::FEEDING);
        RoutineCareFeedingForm* form = v->feedingForm();
        QVERIFY(form);
        form->photoButton->click();
        QCOMPARE(camera.asked, (QStringList{"permission", "camera"}));
        QVERIFY(!form->imageFile().isEmpty());
        QVERIFY(QFileInfo(form->imageFile()).fileName().startsWith("photoCapture_"));
        QVERIFY(Routine::insideCaptureFolder(form->imageFile()));
        v->okButton()->click();
        const BackgroundProcessPtr job = w->injector().get<BackgroundProcessModel>().current(MyConstants::MOD_ROUTINECARE);
        QVERIFY(job);
        QCOMPARE(job->uploadLists.size(), 1);
        QCOMPARE(job->data.value<Routine>().meals, QStringLiteral("breakfast"));
    }

    // Refused permission: nothing attached, nothing shown.
    void cameraRefused()
    {
        FakePictureSource camera;
        camera.permission = false;
        camera.grantOnRequest = false;
        RoutineCareManageView* v = nullptr;
        QCOMPARE(w->openFirstChild(), RoutineCareEvent::GET_LIST_COMPLETE);
        v = w->manage();
        v->setSelectedItem(MyConstants::FEEDING);
        v->feedingForm()->photoButton->click();
        QCOMPARE(camera.asked, QStringList{"permission"});
        QVERIFY(v->feedingForm()->imageFile().isEmpty());
    }

    // Forms: the menu week by the day of the month; the meal's time preset; milk needs its
    // millilitres; a nap left ending at 00:00 has no end.
    void feedingPresets_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("week");
        QTest::newRow("7th") << 7 << "week1";
        QTest::newRow("8th") << 8 << "week2";
        QTest::newRow("21st") << 21 << "week3";
        QTest::newRow("22nd") << 22 << "week4";
        QTest::newRow("31st") << 31 << "week4";
    }
    void feedingPresets()
    {
        QFETCH(int, day);
        QFETCH(QString, week);
        QCOMPARE(RoutineCareFeedingForm::defaultMenu(day), week);
    }
    void mealTimes()
    {
        using P = std::pair<QString, QString>;
        QCOMPARE(RoutineCareFeedingForm::presetTime("breakfast", 9), (P{"08", "30"}));
        QCOMPARE(RoutineCareFeedingForm::presetTime("lunch", 9), (P{"11", "00"}));
        QCOMPARE(RoutineCareFeedingForm::presetTime("tea-break", 9), (P{"15", "00"}));
        QCOMPARE(RoutineCareFeedingForm::presetTime("milk", 12), (P{"11", "30"}));
        QCOMPARE(RoutineCareFeedingForm::presetTime("milk", 13), (P{"16", "00"}));
    }
    void milkNeedsItsAmount()
    {
        QWidget host;
        QPushButton ok(&host);
        RoutineCareFeedingForm form(&host);
        form.setSubmitButton(&ok);
        form.mealList->setSelectedIndex(3);  // milk
        form.mealClosed();
        QVERIFY(!ok.isEnabled());
        QTest::keyClicks(form.millilitres, "1a2");
        QCOMPARE(form.millilitres->text(), QStringLiteral("12"));
        QVERIFY(ok.isEnabled());
        form.millilitres->clear();
        QVERIFY(!ok.isEnabled());
        QTest::keyClicks(form.millilitres, "120");
        form.mealList->setSelectedIndex(1);  // lunch
        form.mealClosed();
        QVERIFY(ok.isEnabled());
        QCOMPARE(form.onSubmitRoutine().consumption, QStringLiteral("partially consumed"));
        form.mealList->setSelectedIndex(3);
        form.mealClosed();
        QCOMPARE(form.onSubmitRoutine().consumption, QStringLiteral("120"));
        QCOMPARE(form.onSubmitRoutine().menu.left(4), QStringLiteral("week"));
    }
    void napEndAtMidnightIsNoEnd()
    {
        QWidget host;
        RoutineCareNappingDiaperingForm nap(MyConstants::NAPPING, &host);
        nap.resetFormData();
        QVERIFY(nap.endGroup);
        Routine r = nap.onSubmitRoutine();
        QVERIFY(!r.time.isEmpty());
        QVERIFY(r.timeTo.isNull());
        QCOMPARE(r.meals, QStringLiteral(""));
        nap.endGroup->setTimePickerCurrentData("14", "05");
        r = nap.onSubmitRoutine();
        QVERIFY(r.timeTo.startsWith("14:05:"));
        RoutineCareNappingDiaperingForm diaper(MyConstants::DIAPERING, &host);
        QVERIFY(!diaper.endGroup);
    }
    // An end row at 00:00 is no end: the form says so under it while it reads 00:00, from the
    // first reset on, in either language; the teacher's pick of an end takes the words away,
    // a pick back to 00:00 and the reset after a save bring them back. A diaper form has none.
    void napWithoutEndIsSaid_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("english") << AppConfig::ENGLISH_LANGUAGE;
        QTest::newRow("chinese") << AppConfig::CHINESE_LANGUAGE;
    }
    void napWithoutEndIsSaid()
    {
        QFETCH(QString, language);
        AppConfig::changeLanguage(language);
        const QString words = AppConfig::ui(msgkey::ui::careNapNoEnd);
        QWidget host;
        RoutineCareNappingDiaperingForm nap(MyConstants::NAPPING, &host);
        RoutineCareNappingDiaperingForm diaper(MyConstants::DIAPERING, &host);
        AppConfig::changeLanguage(AppConfig::ENGLISH_LANGUAGE);
        QVERIFY(!words.isEmpty());
        QVERIFY(!diaper.noEndNote);
        nap.resetFormData();
        QVERIFY(nap.noEndNote);
        QCOMPARE(nap.noEndNote->text(), words);
        QCOMPARE(nap.noEndNote->textFormat(), Qt::PlainText);
        QVERIFY(!nap.noEndNote->isHidden());

        QTest::keyClick(nap.endGroup->customTimePicker->hourList, Qt::Key_Down);
        QCOMPARE(nap.endGroup->hourAndMinutes(), QStringLiteral("01:00"));
        QVERIFY(nap.noEndNote->isHidden());
        QVERIFY(!nap.onSubmitRoutine().timeTo.isNull());

        QTest::keyClick(nap.endGroup->customTimePicker->hourList, Qt::Key_Up);
        QCOMPARE(nap.endGroup->hourAndMinutes(), QStringLiteral("00:00"));
        QVERIFY(!nap.noEndNote->isHidden());

        QTest::keyClick(nap.endGroup->customTimePicker->minuteList, Qt::Key_Down);
        QVERIFY(nap.noEndNote->isHidden());
        nap.resetFormData();  // as after a successful save
        QVERIFY(!nap.noEndNote->isHidden());
        QVERIFY(nap.onSubmitRoutine().timeTo.isNull());
    }
    // The end of a nap is a time, not a recipient: the messages' "To" reads "send to" in Chinese.
    void napEndRowNamesTheEnd_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("label");
        QTest::newRow("english") << AppConfig::ENGLISH_LANGUAGE << QStringLiteral("To");
        QTest::newRow("chinese") << AppConfig::CHINESE_LANGUAGE << QStringLiteral("至");
    }
    void napEndRowNamesTheEnd()
    {
        QFETCH(QString, language);
        QFETCH(QString, label);
        AppConfig::changeLanguage(language);
        QWidget host;
        RoutineCareNappingDiaperingForm nap(MyConstants::NAPPING, &host);
        AppConfig::changeLanguage(AppConfig::ENGLISH_LANGUAGE);
        QVERIFY(nap.endGroup);
        QCOMPARE(nap.endGroup->label()->text(), label);
    }
    void blankNoteKeepsOkDisabled()
    {
        QWidget host;
        QPushButton ok(&host);
        RoutineCareNotesForm notes(&host);
        notes.setSubmitButton(&ok);
        QVERIFY(!ok.isEnabled());
        notes.text->setPlainText("\t\n\n");
        QVERIFY(!ok.isEnabled());
        notes.text->setPlainText("Nap well");
        QVERIFY(ok.isEnabled());
    }

    // Rows: what each type shows, the icon, and the delete and yellow rules.
    void rowLines_data()
    {
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("icon");
        QTest::newRow("milk") << QJsonObject{{"type", "feeding"}, {"meals", "milk"}, {"consumption", "120"}, {"remarks", ""}}
                              << QStringList{"{M4} (10:00:00)", "{Label169}: 120{Label116}"} << "DrinkMilk";
        QTest::newRow("lunch in capitals") << QJsonObject{{"type", "feeding"},
                                                          {"meals", "LUNCH"},
                                                          {"menu", "week2"},
                                                          {"consumption", "fully consumed"},
                                                          {"remarks", "\t\n"}}
                                           << QStringList{"{M2} (10:00:00|Wk2 menu)", "{C2}"} << "Feeding";
        QTest::newRow("milk in capitals") << QJsonObject{{"type", "feeding"},
                                                         {"meals", "MILK"},
                                                         {"menu", "week1"},
                                                         {"consumption", "120"}}
                                          << QStringList{"{M4} (10:00:00|Wk1 menu)", "120", "Remark 1"} << "Feeding";
        QTest::newRow("nap without end") << QJsonObject{{"type", "napping"}, {"timeTo", "00:00"}, {"remarks", "null"}}
                                         << QStringList{"{RCM2} (10:00:00)"} << "Nap";
        QTest::newRow("nap") << QJsonObject{{"type", "napping"}, {"timeTo", "11:00:00"}, {"remarks", "Slept well"}}
                             << QStringList{"{RCM2} (10:00:00 - 11:00:00)", "Slept well"} << "Nap";
        QTest::newRow("diaper") << QJsonObject{{"type", "diapering"}, {"remarks", ""}} << QStringList{"{RCM3} (10:00:00)"}
                                << "Diapering";
        QTest::newRow("note") << QJsonObject{{"type", "notes"}, {"remarks", "<b>hi</b>"}} << QStringList{"<b>hi</b>"} << "Notes";
    }
    void rowLines()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(QStringList, lines);
        QFETCH(QString, icon);
        QJsonObject o = record(1, 21);
        for (auto it = changes.begin(); it != changes.end(); ++it)
            o[it.key()] = it.value();
        const Routine r = Routine::parseJSON(o);
        // The message texts, read once the configuration is loaded.
        const QList<std::pair<QString, QString>> texts = {{"{M4}", AppConfig::text(msgkey::meals::M4)},
                                                          {"{M2}", AppConfig::text(msgkey::meals::M2)},
                                                          {"{C2}", AppConfig::text(msgkey::consumption::C2)},
                                                          {"{RCM2}", AppConfig::text(msgkey::routineCareMode::RCM2)},
                                                          {"{RCM3}", AppConfig::text(msgkey::routineCareMode::RCM3)},
                                                          {"{Label169}", AppConfig::ui(msgkey::ui::Label169)},
                                                          {"{Label116}", AppConfig::ui(msgkey::ui::Label116)}};
        for (QString& line : lines)
            for (const auto& [token, text] : texts)
                line.replace(token, text);
        QCOMPARE(RoutineCareItem::linesOf(r), lines);
        QCOMPARE(RoutineCareItem::iconOf(r), icon);
    }
    void rowDeleteAndYellow_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("author");
        QTest::addColumn<bool>("today");
        QTest::addColumn<bool>("deletable");
        QTest::addColumn<bool>("yellow");
        QTest::newRow("own note today") << "notes" << 501 << true << true << true;
        QTest::newRow("own note another day") << "notes" << 501 << false << false << true;
        QTest::newRow("family note today") << "notes" << 21 << true << false << false;
        QTest::newRow("own feeding today") << "feeding" << 501 << true << true << false;
    }
    void rowDeleteAndYellow()
    {
        QFETCH(QString, type);
        QFETCH(int, author);
        QFETCH(bool, today);
        QFETCH(bool, deletable);
        QFETCH(bool, yellow);
        RoutineCareItem row;
        row.userId = 501;
        row.isToday = today;
        row.setData(Routine::parseJSON(record(1, 21, type, author)));
        QCOMPARE(row.deleteButton() != nullptr, deletable);
        QCOMPARE(row.yellow(), yellow);
        QVERIFY(!row.thumbnail());
    }
    // A null and an empty list show the empty text and raise nothing; unread records raise
    // READ each time they are listed.
    void listRaisesReads()
    {
        QWidget host;
        auto* list = new RoutineListsContainer(&host);
        classtest::Heard<RoutineCareEvent> heard(*EventDispatcher::of(&host), {RoutineCareEvent::READ});
        list->setListItems(std::nullopt);
        QVERIFY(list->showsEmptyText());
        list->setListItems(QList<Routine>{});
        QVERIFY(list->showsEmptyText());
        QVERIFY(heard.events.isEmpty());
        QList<Routine> records;
        for (int i = 1; i <= 3; ++i) {
            Routine r = Routine::parseJSON(record(i, 21));
            r.isNew = i != 2;
            records << r;
        }
        list->setListItems(records);
        list->setListItems(records);
        QCOMPARE(heard.events.size(), 4);
        QCOMPARE(heard.events.at(0).record->id, 1);
        QCOMPARE(heard.events.at(1).record->id, 3);
    }
};

LINTRA_TEST_MAIN(TestRoutineCareScreens)
#include "TestRoutineCareScreens.moc"
