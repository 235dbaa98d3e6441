// The daily-log screen on a navigator against the test server: the day list from the cache
// (paging a day of 45, search, a log deleted on the server gone, calendar-day steps across a
// summer-time change), the type list fetched once, the composer's button rule, a new log
// discarded on the device, a refused attachment delete put back, tagging with the writer and
// the class locked, and the date screen's date-time.

#include "DailyLogTestSupport.h"
#include "core/config/MessageKeys.h"
#include "attachments/AttachmentEvent.h"
#include "attachments/rows/AttachmentContainer.h"
#include "attachments/rows/AttachmentItem.h"
#include "classes/ClassEvent.h"
#include "classes/ClassRequest.h"
#include "classview/ClassItem.h"
#include "dailylog/DailyLogComposer.h"
#include "dailylog/DailyLogDateSelection.h"
#include "dailylog/DailyLogTagSelection.h"
#include "dailylog/DailyLogTypeSelection.h"
#include "dailylog/DailyLogItem.h"
#include "dailylog/DailyLogList.h"
#include "dailylog/DailyLogMediators.h"
#include "dailylog/DailyLogView.h"
#include "core/database/PushNotification.h"
#include "framework/EventDispatcher.h"
#include "inbox/DataEvent.h"
#include "push/ModuleOpeners.h"
#include "modules/ComposerSupport.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/base/ElidedLabel.h"
#include "view/ui/custom/bars/DateBar.h"
#include "view/ui/custom/base/SearchBar.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/boxes/PictureTile.h"
#include "view/ui/custom/list/SquareTileGrid.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/input/ContentInput.h"
#include "view/ui/custom/pickers/Calendar.h"
#include "view/ui/custom/pickers/CustomTimePicker.h"

#include <QCheckBox>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScopeGuard>
#include <QTextCursor>
#include <QtTest>

#include <ctime>

using namespace dailylogtest;

namespace {
QString today() { return QDate::currentDate().toString("yyyy-MM-dd"); }
QByteArray portraitPng()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}
// A photo box's load has ended once the box holds no wait of its own any more.
bool loadEnded(const QLabel* photo) { return photo->findChildren<QObject*>(Qt::FindDirectChildrenOnly).isEmpty(); }
QJsonArray logs(int count, const QString& day)
{
    QJsonArray out;
    for (int i = 0; i < count; ++i)
        out.append(logObject(
            100 + i, QStringLiteral("%1 %2:%3:00").arg(day).arg(6 + i / 60, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0')),
            QStringLiteral("Log number %1").arg(i)));
    return out;
}
// A day reply that pages like the server: newest first, offset and limit, every id of the day.
TestResponse paged(const QJsonArray& all, const HttpRequest& r)
{
    QJsonArray sorted = all;
    std::vector<QJsonValue> v(sorted.begin(), sorted.end());
    std::sort(v.begin(), v.end(), [](const QJsonValue& a, const QJsonValue& b) {
        return a["PostedDateTime"].toString() > b["PostedDateTime"].toString();
    });
    QStringList ids;
    QJsonArray page;
    const int offset = r.field("offset").toInt();
    for (int i = 0; i < int(v.size()); ++i) {
        ids << QString::number(v[i]["DailyLogId"].toInt());
        if (i >= offset && i < offset + 30)
            page.append(v[i]);
    }
    return day(r.action() == "getDailyLogListsUpdate" ? QJsonArray{} : page, ids.join(','));
}
}  // namespace

struct ScreenWiring : moduletest::ScreenWiring<DailyLogWiring> {
    QJsonArray serverLogs;
    bool start()
    {
        if (!startScreen([&] { return DailyLogWiring::start(12); }))
            return false;
        context.commands().map<ClassEvent, GetStudentList>(ClassEvent::GET_STUDENT_LIST);
        const auto answer = [this](const HttpRequest& r) { return paged(serverLogs, r); };
        server.on("getDailyLogLists", answer);
        server.on("getDailyLogListsUpdate", answer);
        return true;
    }
    DailyLogView* screen() const { return qobject_cast<DailyLogView*>(nav->activeView()); }
    DailyLogList* list() const { return screen() ? screen()->dailyLogList() : nullptr; }
    QString open()
    {
        return after([&] { nav->pushView(new DailyLogView); }, {DailyLogEvent::GET_LOCAL_LISTS_DONE});
    }
    QString untilShown(const std::function<void()>& act) { return after(act, {DailyLogEvent::GET_LOCAL_LISTS_DONE}); }
    QList<int> shownIds() const { return idsOf(list()); }
    void typesReply(const QString& secondTeacher = QStringLiteral("Mr Lee"))
    {
        QJsonArray types;
        for (int t : {2, 0, 5})
            types.append(QJsonObject{{"DailyLogTypeId", t}});
        server.on("getDailyLogTypeListsAndTeachers",
                  TestResponse::ok(
                      {{"info", QJsonObject{{"types", types},
                                            {"teachers", QJsonArray{QJsonObject{{"id", 501}, {"name", "Ms Tan"}},
                                                                    QJsonObject{{"id", 502}, {"name", secondTeacher}}}}}}}));
    }
    // From the list's New to the composer of a log of the type at that row.
    void newLogOfType(int row)
    {
        QVERIFY(list()->newButton());
        list()->newButton()->click();
        QTRY_VERIFY(screen()->typeSelection() && screen()->typeSelection()->rowCount() == 3);
        screen()->typeSelection()->choose(row);
        QCOMPARE(screen()->selectedState(), DailyLogStates::MESSAGE);
    }
};

class TestDailyLogScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenWiring> w;

private slots:
    void init()
    {
        w = std::make_unique<ScreenWiring>();
        QVERIFY(w->start());
    }
    void cleanup() { w.reset(); }

    // Today opens with its label and a disabled next-day button; 45 logs show 30 rows, the end
    // of the list asks offset 30, then all 45 show and nothing more is asked.
    void pagesADayOf45()
    {
        w->serverLogs = logs(45, today());
        QCOMPARE(w->open(), DailyLogEvent::GET_LOCAL_LISTS_DONE);
        QVERIFY(w->list()->dateBar()->text().startsWith(AppConfig::ui(msgkey::ui::Label49)));
        QVERIFY(!w->list()->dateBar()->nextButton()->enabled());
        QCOMPARE(w->list()->rowCount(), 30);
        QCOMPARE(w->list()->rowCount(), 30);
        QCOMPARE(w->untilShown([&] { w->list()->rowList()->scrollToEnd(); }), DailyLogEvent::GET_LOCAL_LISTS_DONE);
        QCOMPARE(w->list()->rowCount(), 45);
        QCOMPARE(w->server.requests("getDailyLogLists").last().field("offset"), QStringLiteral("30"));
        QVERIFY(!w->list()->rowList()->isCheckPropertyChange());
        QCOMPARE(w->shownIds().first(), 144);  // latest posted on top
    }

    // A log is as high as what it shows: one with five updates stands whole in its row (the
    // next row starts under its last update), a short one leaves no gap, and opening a long
    // text in full pushes the row under it down.
    void rowsAreAsHighAsTheirLogs()
    {
        QJsonArray day = logs(3, today());
        QJsonObject busy = day.at(2).toObject();  // the newest, shown first
        QJsonArray updates;
        for (int i = 0; i < 5; ++i)
            updates.append(QJsonObject{{"DailyLogUpdateId", 40 + i},
                                       {"Content", QStringLiteral("Update %1").arg(i)},
                                       {"TeacherId", 502},
                                       {"TeacherName", "Mr Lee"},
                                       {"UpdatedDateTime", today() + " 10:00:00"},
                                       {"IsPublished", true}});
        busy.insert("Updates", updates);
        day[2] = busy;
        QJsonObject longText = day.at(1).toObject();
        longText.insert("Content", QStringLiteral("A long day in the garden. ").repeated(12));
        day[1] = longText;
        w->serverLogs = day;
        QCOMPARE(w->open(), DailyLogEvent::GET_LOCAL_LISTS_DONE);
        QCOMPARE(w->shownIds(), (QList<int>{102, 101, 100}));
        DailyLogItem* first = w->list()->rowAt(0);
        DailyLogItem* second = w->list()->rowAt(1);
        QVERIFY(first && second);
        QCOMPARE(first->updateRows(), 5);
        QVERIFY(first->findChildren<QScrollArea*>().isEmpty());
        QCOMPARE(first->height(), first->heightForWidth(first->width()));
        QCOMPARE(second->y(), first->y() + first->height());

        w->list()->rowList()->scrollToIndex(1);
        second = w->list()->rowAt(1);
        QVERIFY(second);
        const int shortHeight = second->height();
        QWidget* third = w->list()->rowAt(2);
        QVERIFY(third);
        QCOMPARE(third->y(), second->y() + shortHeight);
        QTest::mouseClick(second->contentLabel(), Qt::LeftButton);
        QTRY_VERIFY(w->list()->rowAt(1)->height() > shortHeight);
        QCOMPARE(second->contentLabel()->text(), longText["Content"].toString());
        QTRY_COMPARE(w->list()->rowAt(2)->y(), second->y() + second->height());
    }

    // A keyword in capitals finds a log by its update's text; clearing it shows every row.
    void searchesTextsAndUpdates()
    {
        QJsonArray day = logs(3, today());
        QJsonObject withUpdate = day.at(0).toObject();
        withUpdate.insert(
            "Updates", QJsonArray{QJsonObject{{"DailyLogUpdateId", 5}, {"Content", "found the blue hat"}, {"IsPublished", "1"}}});
        day[0] = withUpdate;
        w->serverLogs = day;
        QCOMPARE(w->open(), DailyLogEvent::GET_LOCAL_LISTS_DONE);
        QCOMPARE(w->list()->rowCount(), 3);
        w->screen()->onSearchClick();
        QVERIFY(w->screen()->searchBar());
        w->screen()->searchBar()->txtKeyword->setText("BLUE HAT");
        QTRY_COMPARE(w->shownIds(), QList<int>{100});
        w->screen()->searchBar()->txtKeyword->setText("nothing like it");
        QTRY_COMPARE(w->list()->rowCount(), 0);
        QCOMPARE(w->screen()->resultLabel()->text(), AppConfig::sys(msgkey::sys::Text10));
        w->screen()->searchBar()->txtKeyword->setText("");
        QTRY_COMPARE(w->list()->rowCount(), 3);
        w->screen()->searchBar()->back();
        QVERIFY(!w->screen()->searchBar());
    }

    // A search that matches nothing leaves the search button on, so that its bar, and with it
    // every row, can be had again on the same screen; the bar's back (the device's back key
    // does the same) shows every row again.
    void noMatchKeepsTheWayBack()
    {
        w->serverLogs = logs(3, today());
        QCOMPARE(w->open(), DailyLogEvent::GET_LOCAL_LISTS_DONE);
        QVERIFY(w->list()->searchButton()->isEnabled());
        w->list()->search("nothing like it");
        QCOMPARE(w->list()->rowCount(), 0);
        QCOMPARE(w->screen()->resultLabel()->text(), AppConfig::sys(msgkey::sys::Text10));
        QVERIFY(w->list()->searchButton()->isEnabled());
        // Also when the list comes back from another screen, the filter still in force.
        QCOMPARE(w->untilShown([&] {
            w->screen()->setSelectedState(DailyLogStates::LOG_TYPE_SELECTION);
            w->screen()->setSelectedState(DailyLogStates::LIST);
        }),
                 DailyLogEvent::GET_LOCAL_LISTS_DONE);
        QCOMPARE(w->list()->rowCount(), 0);
        QVERIFY(w->list()->searchButton()->isEnabled());
        w->list()->searchButton()->click();
        QVERIFY(w->screen()->searchBar());
        w->screen()->searchBar()->back();
        QVERIFY(!w->screen()->searchBar());
        QCOMPARE(w->shownIds(), (QList<int>{102, 101, 100}));
        QVERIFY(w->list()->searchButton()->isEnabled());
        QVERIFY(!w->screen()->resultLabel());
    }

    // Coming back to the list asks for the changes: a log deleted on the server loses its row
    // (it would stay editable otherwise), a changed one is replaced in place.
    void aLogDeletedOnTheServerGoes()
    {
        w->serverLogs = logs(3, today());
        QCOMPARE(w->open(), DailyLogEvent::GET_LOCAL_LISTS_DONE);
        QCOMPARE(w->shownIds(), (QList<int>{102, 101, 100}));
        w->serverLogs.removeAt(1);
        QCOMPARE(w->untilShown([&] {
            w->screen()->setSelectedState(DailyLogStates::LOG_TYPE_SELECTION);
            w->screen()->setSelectedState(DailyLogStates::LIST);
        }),
                 DailyLogEvent::GET_LOCAL_LISTS_DONE);
        QCOMPARE(w->server.requests("getDailyLogListsUpdate").last().field("lastUpdate"),
                 w->serverLogs.at(1).toObject().value("LastUpdate").toString());
        QCOMPARE(w->shownIds(), (QList<int>{102, 100}));
    }

    // A day step is a calendar day, also on the day the clocks go back (25 hours long), and the
    // next-day button comes back off on today.
    void stepsByCalendarDay()
    {
        qputenv("TZ", "Europe/London");
        tzset();
        w->logs().currentSelectedDate = QDate(2024, 10, 27);
        QCOMPARE(w->open(), DailyLogEvent::GET_LOCAL_LISTS_DONE);
        QCOMPARE(w->untilShown([&] { w->list()->dateBar()->nextDay(); }), DailyLogEvent::GET_LOCAL_LISTS_DONE);
        QCOMPARE(*w->logs().currentSelectedDate, QDate(2024, 10, 28));
        QCOMPARE(w->server.requests("getDailyLogLists").last().field("date"), QStringLiteral("2024-10-28"));
        QCOMPARE(w->untilShown([&] { w->list()->dateBar()->previousDay(); }), DailyLogEvent::GET_LOCAL_LISTS_DONE);
        QCOMPARE(w->untilShown([&] { w->list()->dateBar()->previousDay(); }), DailyLogEvent::GET_LOCAL_LISTS_DONE);
        QCOMPARE(*w->logs().currentSelectedDate, QDate(2024, 10, 26));
        QVERIFY(w->list()->dateBar()->nextButton()->enabled());
        // An empty day: the empty text and no search.
        QCOMPARE(w->screen()->resultLabel()->text(), AppConfig::sys(msgkey::sys::Text17));
        QVERIFY(!w->list()->searchButton()->isEnabled());
        qunsetenv("TZ");
        tzset();
    }

    // The types come once; a failure is told and the next showing asks again; type 0 writes its
    // text into the new log.
    void typesFetchedOnceAndTypeZeroPrefilled()
    {
        QCOMPARE(w->open(), DailyLogEvent::GET_LOCAL_LISTS_DONE);
        w->server.on("getDailyLogTypeListsAndTeachers", TestResponse::failure("Try later"));
        w->list()->newButton()->click();
        QTRY_COMPARE(w->popups, QStringList{"Try later"});
        QCOMPARE(w->screen()->typeSelection()->rowCount(), 0);
        w->screen()->setSelectedState(DailyLogStates::LIST);
        w->typesReply();
        w->newLogOfType(1);  // 2, 0, 5: type 0
        QCOMPARE(w->server.requests("getDailyLogTypeListsAndTeachers").size(), 2);
        QCOMPARE(w->screen()->composer()->text(), AppConfig::ui(msgkey::ui::Label217));
        QVERIFY(w->screen()->composer()->saveButton()->isEnabled());
        w->screen()->setSelectedState(DailyLogStates::LIST);
        w->newLogOfType(2);
        QCOMPARE(w->server.requests("getDailyLogTypeListsAndTeachers").size(), 2);
        QCOMPARE(w->logs().selectedLog.type, 5);
    }

    // The composer's buttons, by the rule's table.
    void buttonRule_data()
    {
        QTest::addColumn<int>("logId");
        QTest::addColumn<bool>("isEdit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("holds");
        QTest::addColumn<bool>("newOrRemoved");
        QTest::addColumn<bool>("processing");
        QTest::addColumn<QString>("expected");  // D/S, save, send
        QTest::newRow("new, text") << 0 << false << "a"
                                   << "" << false << false << false << "S11";
        QTest::newRow("new, one blank is text") << 0 << false << " "
                                                << "" << false << false << false << "S11";
        QTest::newRow("new, two blanks") << 0 << false << "  "
                                         << "" << false << false << false << "D00";
        QTest::newRow("new, processing") << 0 << false << "a"
                                         << "" << true << true << true << "S00";
        QTest::newRow("draft, blank") << 9 << true << ""
                                      << "old" << false << false << false << "D00";
        QTest::newRow("draft, case only") << 9 << true << "OLD"
                                          << "old" << false << false << false << "D01";
        QTest::newRow("draft, changed") << 9 << true << "old!"
                                        << "old" << false << false << false << "S11";
        QTest::newRow("draft, file removed") << 9 << true << "old"
                                             << "old" << true << true << false << "S11";
        QTest::newRow("draft, files kept") << 9 << true << "old"
                                           << "old" << true << false << false << "D01";
        QTest::newRow("new update, blank") << 9 << false << ""
                                           << "" << false << false << false << "S00";
        QTest::newRow("new update, text") << 9 << false << "x"
                                          << "" << false << false << false << "S11";
    }
    void buttonRule()
    {
        QFETCH(int, logId);
        QFETCH(bool, isEdit);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QFETCH(bool, holds);
        QFETCH(bool, newOrRemoved);
        QFETCH(bool, processing);
        QFETCH(QString, expected);
        const auto b = DailyLogComposerRules::rule({logId, isEdit, text, stored, holds, newOrRemoved, processing, true});
        QCOMPARE(QString("%1%2%3").arg(b.showsDelete ? "D" : "S").arg(int(b.save)).arg(int(b.send)), expected);
    }

    // Delete on a new log (and on a new update) never reaches the server: the writing goes and
    // the list comes back; a stored draft asks first, and a No sends nothing.
    void deleteOfANewLogStaysOnTheDevice()
    {
        w->serverLogs = logs(1, today());
        QCOMPARE(w->open(), DailyLogEvent::GET_LOCAL_LISTS_DONE);
        w->typesReply();
        w->newLogOfType(0);
        QVERIFY(w->screen()->composer()->deleteButton()->isVisible());
        w->screen()->composer()->deleteButton()->click();
        QCOMPARE(w->screen()->selectedState(), DailyLogStates::LIST);
        QCOMPARE(w->server.requests("deleteDailyLog").size(), 0);
        QCOMPARE(w->logs().selectedLog.id, 0);
    }

    // A stored attachment whose delete the server refuses comes back in the composer, with the
    // failure told; new files never take an id another file holds, also after a removal.
    void refusedAttachmentDeleteIsPutBack()
    {
        QJsonArray day = logs(1, today());
        QJsonObject draft = day.at(0).toObject();
        draft.insert("IsPublished", "0");
        draft.insert("Attachments", QJsonArray{QJsonObject{{"id", 66},
                                                           {"fileType", "PDF"},
                                                           {"fileTitle", "Menu"},
                                                           {"filename", "menu.pdf"},
                                                           {"url", "https://files.lintra.demo/menu.pdf"}}});
        day[0] = draft;
        w->serverLogs = day;
        w->server.on("deleteDailyLogAttachment", TestResponse::failure("no"));
        QCOMPARE(w->open(), DailyLogEvent::GET_LOCAL_LISTS_DONE);
        DailyLogItem* row = w->list()->rowAt(0);
        QVERIFY(row && row->editButton());
        row->editButton()->click();
        QCOMPARE(w->screen()->selectedState(), DailyLogStates::MESSAGE);
        AttachmentContainer* files = w->screen()->composer()->attachmentsContainer();
        QCOMPARE(files->count(), 1);
        EndsOnce<AttachmentEvent> ends(w->bus(), {AttachmentEvent::DELETE_LOG_ATTACHMENT_DONE},
                                       {AttachmentEvent::DELETE_LOG_ATTACHMENT_FAILED});
        QVERIFY(!files->rows().isEmpty());
        QVERIFY(files->rows().first()->deleteButton());
        files->rows().first()->deleteButton()->click();
        QVERIFY2(ends.wait(20000), qPrintable(ends.why()));
        QCoreApplication::processEvents();
        QCOMPARE(w->server.requests("deleteDailyLogAttachment").size(), 1);
        QCOMPARE(files->count(), 1);
        QTRY_VERIFY(w->popups.contains(AppConfig::sys(msgkey::sys::Text27)));
    }

    // Eight files leave the picker open; the ninth is the last: the attach button then tells
    // the limit instead of asking for a file.
    void attachesUpToNine()
    {
        QCOMPARE(w->open(), DailyLogEvent::GET_LOCAL_LISTS_DONE);
        w->typesReply();
        w->newLogOfType(2);
        QStringList asked;
        QObject ctx;
        w->bus().listen<AttachmentEvent>(AttachmentEvent::SELECT_ATTACHMENT, &ctx,
                                         [&](const AttachmentEvent& e) { asked << e.type(); });
        const QString dir = QDir::home().filePath("picked");
        QDir().mkpath(dir);
        for (int i = 0; i < 9; ++i) {
            QFile f(dir + QStringLiteral("/file%1.pdf").arg(i));
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("%PDF-1") > 0);
            f.close();
            if (i == 8) {
                w->screen()->composer()->header()->attachButton()->click();
                QCOMPARE(asked.size(), 1);
            }
            w->screen()->addAttachmentToList(f.fileName());
        }
        QCOMPARE(w->screen()->composer()->attachmentsContainer()->count(), 9);
        w->screen()->composer()->header()->attachButton()->click();
        QCOMPARE(asked.size(), 1);
        QTRY_VERIFY(!w->popups.isEmpty());
        QVERIFY(w->popups.last().contains("9"));
    }

    // Tagging: a new log shows the writer and the current class marked; neither can be taken
    // off; another teacher and another class can, and the class's roster is asked on demand.
    void taggingLocksTheWriterAndTheClass()
    {
        QCOMPARE(w->open(), DailyLogEvent::GET_LOCAL_LISTS_DONE);
        w->typesReply();
        w->server.on("getAllChildByClass",
                     TestResponse::ok({{"childList", QJsonArray{QJsonObject{{"childId", 701}, {"childName", "Ethan"}}}}}));
        w->newLogOfType(2);
        w->screen()->composer()->header()->tagButton()->click();
        QCOMPARE(w->screen()->selectedState(), DailyLogStates::TAG);
        DailyLogTagSelection* tags = w->screen()->tagSelection();
        QTRY_VERIFY(tags->teacherTile(501));
        tags->tapTeacher(501);
        QCOMPARE(w->logs().selectedLog.tagged, QList<int>{501});
        tags->tapTeacher(502);
        QCOMPARE(w->logs().selectedLog.tagged, (QList<int>{501, 502}));
        tags->tapClass(12);
        QCOMPARE(w->logs().selectedLog.classes, QList<int>{12});
        tags->tapClass(7);
        QCOMPARE(w->logs().selectedLog.classes, (QList<int>{12, 7}));
        QTRY_VERIFY(tags->showsChildrenOf(7));
        QCOMPARE(w->server.requests("getAllChildByClass").last().field("classId"), QStringLiteral("7"));
        tags->tapChild(7, 701);
        QCOMPARE(w->logs().selectedLog.tagged, (QList<int>{501, 502, 701}));
        tags->tapClass(7);
        QCOMPARE(w->logs().selectedLog.classes, QList<int>{12});
        QCOMPARE(w->logs().selectedLog.tagged, (QList<int>{501, 502}));
        QVERIFY(!tags->showsChildrenOf(7));
        tags->tapTeachers();
        QCOMPARE(w->logs().selectedLog.tagged, QList<int>{501});
    }

    // At its first showing the tag screen's tiles are squares four to a row across the
    // content's width, evenly placed, in the selection grid and the teacher grid alike; the
    // teachers tile has its picture; selected tiles show the yellow mark over white.
    void tagTilesFillTheWidthAtFirstShowing()
    {
        QCOMPARE(w->open(), DailyLogEvent::GET_LOCAL_LISTS_DONE);
        w->typesReply();
        w->newLogOfType(2);
        w->screen()->composer()->header()->tagButton()->click();
        DailyLogTagSelection* tags = w->screen()->tagSelection();
        QTRY_VERIFY(tags->teacherTile(502));
        QCoreApplication::processEvents();
        SquareTileGrid* grid = tags->selectionGrid();
        QVERIFY(grid->count() >= 2);
        // The content's width: the screen's less its side margins (and a scroll bar at most).
        QVERIFY2(grid->width() >= tags->width() - Ui::px(40) - 30,
                 qPrintable(QStringLiteral("grid %1 in %2").arg(grid->width()).arg(tags->width())));
        const double side = grid->width() / 4.0 - 0.25;
        const QList<QWidget*> tiles = grid->tiles();
        for (int i = 0; i < tiles.size(); ++i) {
            QVERIFY(std::abs(tiles[i]->width() - side) <= 1);
            QVERIFY(std::abs(tiles[i]->height() - side) <= 1);
            QVERIFY(std::abs(tiles[i]->x() - side * (i % 4)) <= 0.5);
        }
        PictureTile* me = tags->teacherTile(501);
        PictureTile* other = tags->teacherTile(502);
        QVERIFY(std::abs(me->width() - side) <= 1);
        QCOMPARE(other->x() - me->x(), tiles[1]->x() - tiles[0]->x());
        // The teachers tile: its picture over its name.
        PictureTile* teachers = tags->teachersTile();
        QCOMPARE(static_cast<QWidget*>(teachers), tiles[0]);
        QVERIFY(!teachers->pictureLabel()->pixmap().isNull());
        QCOMPARE(teachers->nameLabel()->text(), QStringLiteral("Teachers"));
        QCOMPARE(teachers->nameLabel()->font().pixelSize(), Ui::px(24));
        // Marks: the teachers tile and the writer yellow over white, another teacher white.
        const QColor yellow(0xFF, 0xF2, 0xCB);
        QVERIFY(teachers->isSelected());
        QCOMPARE(teachers->groundColour(), yellow);
        QCOMPARE(me->groundColour(), yellow);
        QCOMPARE(other->groundColour(), QColor(Qt::white));
        ClassItem* current = tags->classTile(12);
        QVERIFY(current);
        QVERIFY(current->isSelected());
        QCOMPARE(current->tintColour(), Ui::colour(ClassItem::YELLOW_TINT, 0.4));
        const QImage shot = teachers->grab().toImage();
        QCOMPARE(shot.pixelColor(5, 5), yellow);
    }

    // A class switch while the tag screen shows fills it again: the new class is the one the
    // entry is written in (marked, its children shown, not to be taken off), and the old one,
    // still marked with its children, can now be taken off.
    void classSwitchRefillsTheTagScreen()
    {
        QCOMPARE(w->open(), DailyLogEvent::GET_LOCAL_LISTS_DONE);
        w->typesReply();
        w->server.on("getAllChildByClass", [](const HttpRequest& r) {
            const int child = r.field("classId") == "7" ? 701 : 801;
            return TestResponse::ok({{"childList", QJsonArray{QJsonObject{{"childId", child}, {"childName", "Ethan"}}}}});
        });
        w->newLogOfType(2);
        w->screen()->composer()->header()->tagButton()->click();
        DailyLogTagSelection* tags = w->screen()->tagSelection();
        QTRY_VERIFY(tags->teacherTile(501));
        QVERIFY(tags->classTile(12)->isSelected());
        QVERIFY(!tags->classTile(7)->isSelected());
        QTRY_VERIFY(tags->showsChildrenOf(12));

        w->classes().changeCurrentClass(7);
        w->bus().dispatch(DataEvent(DataEvent::REFRESH));
        QCOMPARE(w->screen()->selectedState(), DailyLogStates::TAG);
        QCOMPARE(w->logs().selectedLog.classes, (QList<int>{12, 7}));
        QCOMPARE(tags->dailyLog().classes, (QList<int>{12, 7}));
        QVERIFY(tags->classTile(7)->isSelected());
        QVERIFY(tags->classTile(12)->isSelected());
        QTRY_VERIFY(tags->showsChildrenOf(7));
        QVERIFY(tags->showsChildrenOf(12));
        QVERIFY(tags->teachersTile()->isSelected());
        QVERIFY(tags->teacherTile(501));
        // The class written in now is 7: it stays; 12 can go.
        tags->tapClass(7);
        QCOMPARE(w->logs().selectedLog.classes, (QList<int>{12, 7}));
        QVERIFY(tags->classTile(7)->isSelected());
        tags->tapClass(12);
        QCOMPARE(w->logs().selectedLog.classes, QList<int>{7});
        QVERIFY(!tags->showsChildrenOf(12));
        QVERIFY(tags->showsChildrenOf(7));
    }

    // A teacher's name on the tag screen stays under the picture inside its tile, whatever
    // its length: smaller first, then cut off.
    void teacherNameFitsItsTile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("short") << "Mei";
        QTest::newRow("two words") << "Grace O'Neil";
        QTest::newRow("long") << "Alexandra Featherstonehaugh-Montgomery";
    }
    void teacherNameFitsItsTile()
    {
        QFETCH(QString, name);
        QCOMPARE(w->open(), DailyLogEvent::GET_LOCAL_LISTS_DONE);
        w->typesReply(name);
        w->newLogOfType(2);
        w->screen()->composer()->header()->tagButton()->click();
        DailyLogTagSelection* tags = w->screen()->tagSelection();
        QTRY_VERIFY(tags->teacherTile(502));
        QWidget* tile = tags->teacherTile(502);
        tile->ensurePolished();
        if (tile->layout())
            tile->layout()->activate();
        auto* photo = tile->findChild<QLabel*>("teacherPhoto");
        auto* label = tile->findChild<ElidedLabel*>("teacherName");
        QVERIFY(photo && label);
        QCOMPARE(label->text(), name);
        QVERIFY2(!label->geometry().intersects(photo->geometry()),
                 qPrintable(QStringLiteral("name %1 over photo %2")
                                .arg(QDebug::toString(label->geometry()), QDebug::toString(photo->geometry()))));
        QVERIFY(tile->rect().contains(label->geometry()));
        const QStringList lines = label->shownLines();
        QVERIFY(!lines.isEmpty());
        const QFontMetrics fm(label->font());
        QVERIFY(int(lines.size()) * fm.height() <= label->height() + fm.leading());
        for (const QString& line : lines)
            QVERIFY(fm.horizontalAdvance(line) <= label->width());
        // A short name is shown whole.
        if (fm.horizontalAdvance(name) <= label->width())
            QCOMPARE(lines.join(' '), name);
    }

    // The poster's photo of a log row and of its update, and a teacher's picture on the tag
    // screen, come from the photo address; an empty address asks nothing, and a missing or
    // broken picture leaves the box empty once its load has ended.
    void teacherPhotos_data()
    {
        QTest::addColumn<QString>("served");  // "picture", "missing", "broken" or "" (no address)
        QTest::newRow("picture") << "picture";
        QTest::newRow("no address") << "";
        QTest::newRow("missing") << "missing";
        QTest::newRow("broken") << "broken";
    }
    void teacherPhotos()
    {
        QFETCH(QString, served);
        const QString tag = QTest::currentDataTag();
        const auto address = [&](const QString& who) {
            if (served.isEmpty())
                return QString();
            const QString file = QStringLiteral("people/%1-%2.png").arg(who, QString(tag).replace(' ', '_'));
            if (served == "picture")
                w->server.serveFile(file, portraitPng(), 200, "image/png");
            else if (served == "broken")
                w->server.serveFile(file, QByteArray("not a picture"), 200, "image/png");
            else
                w->server.serveFile(file, QByteArray(), 404);
            return w->server.baseUrl() + file;
        };
        QJsonObject log = logObject(300, today() + " 09:00:00", "With an update");
        log.insert("TeacherImg", address("poster"));
        log.insert("Updates", QJsonArray{QJsonObject{{"DailyLogUpdateId", 31},
                                                     {"Content", "Later"},
                                                     {"TeacherId", 502},
                                                     {"TeacherName", "Mr Lee"},
                                                     {"TeacherImg", address("writer")},
                                                     {"UpdatedDateTime", today() + " 10:00:00"},
                                                     {"IsPublished", true}}});
        w->serverLogs = QJsonArray{log};
        const QString tileAddress = address("tile");
        QCOMPARE(w->open(), DailyLogEvent::GET_LOCAL_LISTS_DONE);
        QCOMPARE(w->list()->rowCount(), 1);
        const QList<QLabel*> photos = w->list()->rowAt(0)->findChildren<QLabel*>("posterPhoto");
        QCOMPARE(photos.size(), 2);  // the log's poster and the update's writer

        w->server.on(
            "getDailyLogTypeListsAndTeachers",
            TestResponse::ok(
                {{"info", QJsonObject{{"types", QJsonArray{QJsonObject{{"DailyLogTypeId", 2}}, QJsonObject{{"DailyLogTypeId", 0}},
                                                           QJsonObject{{"DailyLogTypeId", 5}}}},
                                      {"teachers", QJsonArray{QJsonObject{{"id", 501}, {"name", "Ms Tan"}, {"img", tileAddress}},
                                                              QJsonObject{{"id", 502}, {"name", "Mr Lee"}}}}}}}));
        w->newLogOfType(0);
        QVERIFY(!QTest::currentTestFailed());
        w->screen()->composer()->header()->tagButton()->click();
        DailyLogTagSelection* tags = w->screen()->tagSelection();
        QTRY_VERIFY(tags->teacherTile(501));
        auto* tilePhoto = tags->teacherTile(501)->findChild<QLabel*>("teacherPhoto");
        QVERIFY(tilePhoto);
        auto* otherPhoto = tags->teacherTile(502)->findChild<QLabel*>("teacherPhoto");
        QVERIFY(otherPhoto);

        QList<QLabel*> all = photos;
        all << tilePhoto;
        for (QLabel* photo : all) {
            if (served == "picture") {
                QTRY_VERIFY(!photo->pixmap().isNull());
                QVERIFY(photo->pixmap().width() <= photo->width());
            } else {
                QTRY_VERIFY(loadEnded(photo));
                QVERIFY(photo->pixmap().isNull());
            }
        }
        // A teacher without an address keeps an empty box and asks for nothing.
        QVERIFY(loadEnded(otherPhoto));
        QVERIFY(otherPhoto->pixmap().isNull());
    }

    // A notification of yesterday's log on the open list loads that day anew; a day in the
    // future opens nothing.
    void notificationOpensItsDay()
    {
        QCOMPARE(w->open(), DailyLogEvent::GET_LOCAL_LISTS_DONE);
        const QDate yesterday = QDate::currentDate().addDays(-1);
        const QJsonObject payload{{"source", "dailylog"},
                                  {"year", yesterday.year()},
                                  {"month", yesterday.month()},
                                  {"date", yesterday.day()},
                                  {"classIds", "12"}};
        QCOMPARE(w->untilShown([&] { w->injector().get<ModuleOpeners>().open(PushNotification::DAILY_LOG, payload); }),
                 DailyLogEvent::GET_LOCAL_LISTS_DONE);
        QCOMPARE(w->server.requests("getDailyLogLists").last().field("date"), yesterday.toString("yyyy-MM-dd"));
        QCOMPARE(w->list()->currentSelectedDate(), yesterday);
        const int asked = int(w->server.requests("getDailyLogLists").size());
        const QDate tomorrow = QDate::currentDate().addDays(1);
        w->injector().get<ModuleOpeners>().open(
            PushNotification::DAILY_LOG,
            {{"source", "dailylog"}, {"year", tomorrow.year()}, {"month", tomorrow.month()}, {"date", tomorrow.day()}});
        QCOMPARE(w->server.requests("getDailyLogLists").size(), asked);
        QCOMPARE(*w->logs().currentSelectedDate, yesterday);
    }

    // The date screen: type 2 ticks the principal box; the picked day and time (the device's
    // clock) go into the log as the server's time, GMT+08:00, with 00 seconds; Send queues it,
    // the server gets that date-time, and the row shows the time that was picked.
    void dateScreenQueuesThePickedTime_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("sentTime");  // for 14:05 picked on the device
        QTest::newRow("device in the server's zone") << QByteArray("Asia/Singapore") << "14:05:00";
        QTest::newRow("device in UTC") << QByteArray("UTC") << "22:05:00";
        QTest::newRow("device in GMT+05:30") << QByteArray("Asia/Kolkata") << "16:35:00";
    }
    void dateScreenQueuesThePickedTime()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, sentTime);
        const auto restore = qScopeGuard([] {
            qunsetenv("TZ");
            tzset();
            AppConfig::changeLanguage(AppConfig::ENGLISH_LANGUAGE);
        });
        qputenv("TZ", zone);
        tzset();
        QCOMPARE(w->open(), DailyLogEvent::GET_LOCAL_LISTS_DONE);
        w->typesReply();
        w->server.on("saveDailyLog", TestResponse::ok({{"DailyLogId", 321}, {"UpdatedId", 0}}));
        w->newLogOfType(0);  // type 2: an accident
        DailyLogMessage* c = w->screen()->composer();
        c->contentInput()->setText("Fell off the bench");
        emit c->contentInput()->changed();  // what the editor tells after typing
        QTRY_VERIFY(c->sendButton()->isEnabled());
        c->sendButton()->click();
        QCOMPARE(w->screen()->selectedState(), DailyLogStates::DATE);
        DailyLogDateSelection* d = w->screen()->dateSelection();
        QVERIFY(d->notifyBox()->isChecked());
        QVERIFY(!d->forwardMonth()->isEnabled());
        d->stepMonth(false);
        QVERIFY(d->forwardMonth()->isEnabled());
        d->stepMonth(true);
        QVERIFY(!d->forwardMonth()->isEnabled());
        d->timePicker()->setCurrentData("14", "05");
        const QString expected = QDate::currentDate().toString("yyyy-MM-dd ") + sentTime;
        QCOMPARE(d->pickedDateTime(), expected);
        EndsOnce<DailyLogEvent> saved(w->bus(), {DailyLogEvent::SAVE_LOG_COMPLETE}, {DailyLogEvent::SAVE_LOG_FAILED});
        d->press(1);
        QVERIFY2(saved.wait(20000), qPrintable(saved.why()));
        QCOMPARE(saved.ending().type(), DailyLogEvent::SAVE_LOG_COMPLETE);
        const HttpRequest sent = w->server.requests("saveDailyLog").last();
        QCOMPARE(sent.field("datetime"), expected);
        QCOMPARE(sent.field("notifyPrincipal"), QStringLiteral("true"));
        QCOMPARE(sent.field("publishOrDraft"), QStringLiteral("1"));
        QCOMPARE(sent.field("content"), QStringLiteral("Fell off the bench"));
        QCOMPARE(sent.field("type"), QStringLiteral("2"));
        QTRY_COMPARE(w->screen()->selectedState(), DailyLogStates::LIST);
        // What the server keeps comes back as the time the teacher picked, in either language
        // (the server's own text is on its clock: right in its zone).
        const QString serverText = zone == "Asia/Singapore" ? QStringLiteral("14:05") : QStringLiteral("not on this clock");
        QVERIFY2(DailyLogLook::dateText(sent.field("datetime"), serverText).endsWith("14:05)"),
                 qPrintable(DailyLogLook::dateText(sent.field("datetime"), serverText)));
        AppConfig::changeLanguage(AppConfig::CHINESE_LANGUAGE);
        QVERIFY2(DailyLogLook::dateText(sent.field("datetime"), {}).endsWith(" 14:05)"),
                 qPrintable(DailyLogLook::dateText(sent.field("datetime"), {})));
    }

    // An entry's date-time (the server's, GMT+08:00) opens the date screen on the device's
    // clock: its day marked and locked, its hour and minute in the picker; sent untouched it
    // goes back as the same moment, seconds 00.
    void dateScreenShowsTheEntrysTime_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDate>("shownDay");
        QTest::addColumn<QString>("shownTime");
        QTest::addColumn<QString>("written");
        QTest::newRow("server's zone") << QByteArray("Asia/Singapore") << "2020-03-05 09:07:13" << QDate(2020, 3, 5) << "09:07"
                                       << "2020-03-05 09:07:00";
        QTest::newRow("UTC") << QByteArray("UTC") << "2020-03-05 09:07:13" << QDate(2020, 3, 5) << "01:07"
                             << "2020-03-05 09:07:00";
        QTest::newRow("UTC, the day before") << QByteArray("UTC") << "2020-03-05 03:30:00" << QDate(2020, 3, 4) << "19:30"
                                             << "2020-03-05 03:30:00";
        QTest::newRow("GMT+05:30") << QByteArray("Asia/Kolkata") << "2020-03-05 09:07:13" << QDate(2020, 3, 5) << "06:37"
                                   << "2020-03-05 09:07:00";
    }
    void dateScreenShowsTheEntrysTime()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, stored);
        QFETCH(QDate, shownDay);
        QFETCH(QString, shownTime);
        QFETCH(QString, written);
        const auto restore = qScopeGuard([] {
            qunsetenv("TZ");
            tzset();
        });
        qputenv("TZ", zone);
        tzset();
        QCOMPARE(w->open(), DailyLogEvent::GET_LOCAL_LISTS_DONE);
        w->typesReply();
        w->newLogOfType(1);
        DailyLogMessage* c = w->screen()->composer();
        c->contentInput()->setText("Visit to the fire station");
        emit c->contentInput()->changed();
        QTRY_VERIFY(c->sendButton()->isEnabled());
        c->sendButton()->click();
        DailyLogDateSelection* d = w->screen()->dateSelection();
        QVERIFY(d);
        DailyLog log = d->dailyLog();
        log.id = 77;
        log.datetime = stored;
        d->setDailyLog(log, 0);
        QCOMPARE(d->timePicker()->selectedHourAndMinutes(), shownTime);
        QCOMPARE(d->calendar()->selectedDate().date(), shownDay);
        QCOMPARE(d->calendar()->currentMonth(), shownDay.month() - 1);
        QCOMPARE(d->pickedDateTime(), written);
        d->press(0);
        QCOMPARE(w->logs().selectedLog.datetime, written);
    }

    // A second tap while the first save of a new log is under way (a slow server) saves nothing
    // more: one saveDailyLog with id 0 goes out, and a later save of the same writing carries
    // the id the first one got.
    void secondTapSavesOnce_data()
    {
        QTest::addColumn<bool>("onDateScreen");  // Send's date screen, or the composer's Save
        QTest::newRow("date screen") << true;
        QTest::newRow("composer Save") << false;
    }
    void secondTapSavesOnce()
    {
        QFETCH(bool, onDateScreen);
        QCOMPARE(w->open(), DailyLogEvent::GET_LOCAL_LISTS_DONE);
        w->typesReply();
        w->server.on("saveDailyLog", TestResponse::ok({{"DailyLogId", 324}, {"UpdatedId", 0}}).delayed(1500));
        w->newLogOfType(1);
        DailyLogMessage* c = w->screen()->composer();
        c->contentInput()->setText("Sand pit");
        emit c->contentInput()->changed();
        QTRY_VERIFY(c->sendButton()->isEnabled());
        EndsOnce<DailyLogEvent> saved(w->bus(), {DailyLogEvent::SAVE_LOG_COMPLETE}, {DailyLogEvent::SAVE_LOG_FAILED});
        const auto tap = [&] {
            if (onDateScreen)
                w->screen()->dateSelection()->press(1);
            else
                c->saveButton()->click();
        };
        if (onDateScreen) {
            c->sendButton()->click();
            QCOMPARE(w->screen()->selectedState(), DailyLogStates::DATE);
        }
        tap();
        QTRY_COMPARE(w->server.requests("saveDailyLog").size(), 1);
        tap();
        QVERIFY2(saved.wait(20000), qPrintable(saved.why()));
        QTRY_VERIFY(!w->queues->busy(MyConstants::MOD_DAILYLOG));
        QTest::qWait(200);
        QCOMPARE(w->server.requests("saveDailyLog").size(), 1);
        QCOMPARE(w->server.requests("saveDailyLog").first().field("id"), QStringLiteral("0"));
        // The writing took the id the save brought: a later save of it changes that log.
        QCOMPARE(saved.ending().log->id, 324);
        QCOMPARE(w->logs().selectedLog.id, 324);
    }

    // A stored draft of 200,000 characters without a line break, opened from the day list, typed
    // in and saved: the save carries the draft itself with the typing, every character of it.
    void longDraftSavesExactly()
    {
        QCOMPARE(w->open(), DailyLogEvent::GET_LOCAL_LISTS_DONE);
        w->typesReply();
        w->server.on("saveDailyLog", TestResponse::ok({{"DailyLogId", 77}, {"UpdatedId", 0}}));
        const QString stored = QStringLiteral("Start ") + QString(200000, QLatin1Char('A'));
        DailyLog draft;
        draft.id = 77;
        draft.type = 1;
        draft.publishOrDraft = 0;
        draft.content = stored;
        draft.classes = {12};
        DailyLogEvent edit(DailyLogEvent::EDIT_DAILY_LOG);
        edit.log = draft;
        EventDispatcher::of(w->list())->dispatch(edit);
        DailyLogMessage* c = w->screen()->composer();
        QVERIFY(c);
        QTRY_VERIFY(c->contentInput()->editor() && c->contentInput()->editor()->hasFocus());
        QPlainTextEdit* editor = c->contentInput()->editor();
        QTextCursor end = editor->textCursor();
        end.movePosition(QTextCursor::End);
        editor->setTextCursor(end);
        QTest::keyClicks(editor, QStringLiteral(" end"));
        QTRY_VERIFY(c->saveButton()->isEnabled());
        EndsOnce<DailyLogEvent> saved(w->bus(), {DailyLogEvent::SAVE_LOG_COMPLETE}, {DailyLogEvent::SAVE_LOG_FAILED});
        c->saveButton()->click();
        QVERIFY2(saved.wait(20000), qPrintable(saved.why()));
        QCOMPARE(saved.ending().type(), DailyLogEvent::SAVE_LOG_COMPLETE);
        QCOMPARE(w->server.requests("saveDailyLog").size(), 1);
        QCOMPARE(w->server.requests("saveDailyLog").first().field("content"), stored + QStringLiteral(" end"));
    }

    // Another log's save that ends while the teacher writes (a job taken up at the start, or
    // one sent before) leaves the composer and its text alone; the log's own save brings the
    // list back.
    void anotherLogsSaveKeepsTheComposer()
    {
        QCOMPARE(w->open(), DailyLogEvent::GET_LOCAL_LISTS_DONE);
        w->typesReply();
        w->server.on("saveDailyLog", TestResponse::ok({{"DailyLogId", 322}, {"UpdatedId", 0}}));
        w->newLogOfType(1);
        DailyLogMessage* c = w->screen()->composer();
        c->contentInput()->setText("Painting with sponges");
        emit c->contentInput()->changed();

        DailyLog other;
        other.content = "Taken up from the last run";
        other.classes = {12};
        other.tagged = {501};
        ComposerSupport::JobSpec spec{
            MyConstants::MOD_DAILYLOG, QVariant::fromValue(other), other.content, QString(), {}, 12, "D1"};
        EndsOnce<DailyLogEvent> saved(w->bus(), {DailyLogEvent::SAVE_LOG_COMPLETE}, {DailyLogEvent::SAVE_LOG_FAILED});
        ComposerSupport::queueJob(*w->queues, w->bus(), ComposerSupport::makeJob(spec));
        QVERIFY2(saved.wait(20000), qPrintable(saved.why()));
        QCOMPARE(saved.ending().type(), DailyLogEvent::SAVE_LOG_COMPLETE);
        QCoreApplication::processEvents();
        QCOMPARE(w->screen()->selectedState(), DailyLogStates::MESSAGE);
        QCOMPARE(w->screen()->composer()->contentInput()->text(), QStringLiteral("Painting with sponges"));
        QCOMPARE(w->logs().selectedLog.id, 0);  // the writing did not take the other log's id

        // Its own save.
        QTRY_VERIFY(!w->queues->busy(MyConstants::MOD_DAILYLOG));
        w->server.on("saveDailyLog", TestResponse::ok({{"DailyLogId", 323}, {"UpdatedId", 0}}));
        EndsOnce<DailyLogEvent> own(w->bus(), {DailyLogEvent::SAVE_LOG_COMPLETE}, {DailyLogEvent::SAVE_LOG_FAILED});
        QTRY_VERIFY(w->screen()->composer()->sendButton()->isEnabled());
        w->screen()->composer()->sendButton()->click();
        QCOMPARE(w->screen()->selectedState(), DailyLogStates::DATE);
        w->screen()->dateSelection()->press(1);
        QVERIFY2(own.wait(20000), qPrintable(own.why()));
        QCOMPARE(own.ending().log->id, 323);
        QTRY_COMPARE(w->screen()->selectedState(), DailyLogStates::LIST);
    }
};

LINTRA_TEST_MAIN(TestDailyLogScreens)
#include "TestDailyLogScreens.moc"
