// The attendance screen offscreen, driven by taps against the test server: the list's
// opening, fall-back, counts, sorts and colours; the status tiles by status, mode and opener;
// the temperature bounds; saving on leave; the class switch; the record's delete rule, the
// delete question and a refused server delete; and that every busy indicator comes down.

#include "AttendanceScreenSupport.h"
#include "core/config/MessageKeys.h"
#include "classes/ClassEvent.h"
#include "core/config/MyConstants.h"
#include "core/util/ScreenManager.h"
#include "start/StartScreen.h"
#include "support/ImageChecks.h"
#include "view/ui/custom/busy/Spinner.h"
#include "view/ui/custom/list/LazyLoadingList.h"
#include "support/SuiteMain.h"
#include "view/ui/attendance/VisualCheckItem.h"
#include "view/ui/custom/bars/HeaderBar.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"
#include "view/ui/custom/popups/PopUpParts.h"

#include <QPlainTextEdit>

using namespace attendancetest;
using classtest::Heard;
using E = AttendanceEvent;
namespace M = AttendanceModeType;

class TestAttendanceScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenWiring> w;

    void start(int roleId = 1)
    {
        w = std::make_unique<ScreenWiring>();
        QVERIFY(w->start(640, 960, roleId));
    }
    // Opens the list on today with the server's day of children of the given statuses.
    void openWith(const QList<int>& modes)
    {
        QJsonArray records;
        for (int i = 0; i < modes.size(); ++i)
            records.append(record(i + 1, modes.at(i), QStringLiteral("Child %1").arg(QChar('A' + i))));
        w->serverDay(records);
        QCOMPARE(w->open(), E::GET_ALL_LIST_COMPLETE);
    }
    // Opens the status screen of child 1 (status `mode`) from the list or from its record.
    void openStatus(int mode, bool fromRecord)
    {
        openWith({mode});
        if (fromRecord) {
            w->tapCell(1, &AttendanceItem::nameLabel);
            QVERIFY(w->settle());
            QCOMPARE(w->state(), AttendanceStates::RECORD_STATE);
            ScreenWiring::tap(w->record()->button(QStringLiteral("status")));
        } else {
            w->tapCell(1, &AttendanceItem::statusCell);
        }
        QCOMPARE(w->state(), AttendanceStates::CHANGE_ATTENDACE_STATUS);
    }
    // Offline (the list and the records show what the store holds): the list with `rows`
    // rows, then the record of child 1.
    void openStoredRecord(int rows)
    {
        w->server.on(QStringLiteral("getAttendances"), TestResponse::dropConnection());
        w->server.on(QStringLiteral("getChildAttendanceStatus"), TestResponse::dropConnection());
        w->nav->pushView(AttendanceScreensWiring::makeScreen());
        QVERIFY(w->settle());
        QVERIFY(QTest::qWaitFor([&] { return w->list()->rowCount() == rows; }, 5000));
        w->tapCell(1, &AttendanceItem::nameLabel);
        QVERIFY(w->settle());
    }
    AttendanceChangeStatusView* status() { return w->screen()->attendanceChangeStatus(); }
    AttendanceTempCheckView* temp() { return w->screen()->attendanceTempCheck(); }

private slots:
    void init() { Clock::setNow(QDateTime(QDate(2026, 3, 4), QTime(9, 15))); }
    void cleanup()
    {
        w.reset();
        Clock::setNow({});
    }

    // Today goes to the server; a child with a change not sent yet keeps it against the
    // server's day, and the store's rows are on screen before the server answers.
    void openingShowsPendingThenServer()
    {
        start();
        w->storeDay({M::NOT_MARK});
        addLog(1, today(), AttendanceLog::MODE, QStringLiteral("1"));
        runSql(DBConnection::conn(), QStringLiteral("UPDATE attendance SET mode = 1 WHERE child_id = 1"));
        w->server.on(QStringLiteral("saveLogItems"), TestResponse::failure(QStringLiteral("later")));
        TestResponse day =
            TestResponse::ok({{"attendanceList", QJsonArray{record(1, M::ABSENT, "Child A"), record(2, M::PRESENT, "Child B")}},
                              {"date", today()},
                              {"logs", QJsonArray()}});
        day.delayed(400);
        w->server.on(QStringLiteral("getAttendances"), day);
        EndsOnce<E> ends(w->bus(), {E::GET_ALL_LIST_COMPLETE}, {E::GET_ALL_LIST_FAILED});
        w->nav->pushView(AttendanceScreensWiring::makeScreen());
        QVERIFY(QTest::qWaitFor([&] { return w->list() && w->list()->rowCount() == 1; }, 5000));
        QCOMPARE(w->list()->recordAt(0)->mode, M::PRESENT);
        QVERIFY(QTest::qWaitFor([&] { return w->server.requests(QStringLiteral("getAttendances")).size() == 1; }, 5000));
        QVERIFY(ends.wait(10000));
        QCOMPARE(ends.ending().type(), E::GET_ALL_LIST_COMPLETE);
        QVERIFY(w->settle());
        QCOMPARE(w->list()->rowCount(), 2);
        QCOMPARE(w->list()->recordAt(w->rowOf(1))->mode, M::PRESENT);  // the pending change stands
        QCOMPARE(w->list()->recordAt(w->rowOf(2))->mode, M::PRESENT);
        QCOMPARE(w->list()->countLabel()->text(), AppConfig::ui(msgkey::ui::Label64) + " 2/2");
    }

    // Without the server, today shows what the device holds; with nothing held, 0/0 and the
    // empty text, the column titles hidden.
    void offlineFallsBackToStore_data()
    {
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<QString>("count");
        QTest::newRow("rows held") << QList<int>{M::PRESENT, M::ABSENT} << QStringLiteral(" 1/2");
        QTest::newRow("nothing held") << QList<int>{} << QStringLiteral(" 0/0");
    }
    void offlineFallsBackToStore()
    {
        QFETCH(QList<int>, stored);
        QFETCH(QString, count);
        start();
        w->storeDay(stored);
        w->server.on(QStringLiteral("getAttendances"), TestResponse::dropConnection());
        QCOMPARE(w->open(), E::GET_ALL_LIST_FAILED);
        QCOMPARE(w->list()->rowCount(), stored.size());
        QCOMPARE(w->list()->countLabel()->text(), AppConfig::ui(msgkey::ui::Label64) + count);
        QCOMPARE(w->list()->messageLabel()->isVisible(), stored.isEmpty());
        if (stored.isEmpty())
            QCOMPARE(w->list()->messageLabel()->text(), AppConfig::sys(msgkey::sys::Text47));
        QCOMPARE(w->list()->columnTitle(AttendanceRules::Column::Name)->isVisible(), !stored.isEmpty());
    }

    // The device cannot store the server's day: the teacher is told so, and the list keeps
    // the day it showed, also when the store cannot even be read.
    void storageFailureKeepsTheListAndSaysSo_data()
    {
        QTest::addColumn<QString>("lock");
        QTest::addColumn<QString>("unlock");
        QTest::addColumn<QString>("text");
        QTest::newRow("writes refused") << "PRAGMA query_only = ON"
                                        << "PRAGMA query_only = OFF"
                                        << "StorageUnwritable";
        QTest::newRow("reads fail too") << "ALTER TABLE attendance RENAME TO attendance_away"
                                        << "ALTER TABLE attendance_away RENAME TO attendance"
                                        << "StorageUnwritable";
    }
    void storageFailureKeepsTheListAndSaysSo()
    {
        QFETCH(QString, lock);
        QFETCH(QString, unlock);
        QFETCH(QString, text);
        start();
        openWith({M::PRESENT, M::ABSENT});
        QCOMPARE(w->list()->rowCount(), 2);
        w->serverDay({record(1, M::ABSENT, "Child A"), record(2, M::PRESENT, "Child B"), record(3, M::PRESENT, "Child C")});
        QVERIFY(runSql(DBConnection::conn(), lock).ok);
        Heard<MessagePopUpEvent> shown(w->bus(), {MessagePopUpEvent::FAILED});
        EndsOnce<E> ends(w->bus(), {E::GET_ALL_LIST_COMPLETE}, {E::GET_ALL_LIST_FAILED});
        w->bus().dispatch(DataEvent(DataEvent::REFRESH));
        QVERIFY(ends.wait(10000));
        QVERIFY(w->settle());
        QVERIFY(runSql(DBConnection::conn(), unlock).ok);
        QCOMPARE(ends.ending().type(), E::GET_ALL_LIST_FAILED);
        QVERIFY(!AppConfig::sysMsg().text(text).isEmpty());
        QCOMPARE(ends.ending().message, AppConfig::sysMsg().text(text));
        QCOMPARE(shown.events.size(), 1);
        QCOMPARE(shown.events.first().text(), AppConfig::sysMsg().text(text));
        QCOMPARE(w->list()->rowCount(), 2);
        QCOMPARE(w->list()->recordAt(w->rowOf(1))->childName, QStringLiteral("Child A"));
        QCOMPARE(w->list()->recordAt(w->rowOf(1))->mode, M::PRESENT);
        QCOMPARE(w->list()->recordAt(w->rowOf(2))->childName, QStringLiteral("Child B"));
        QCOMPARE(w->list()->countLabel()->text(), AppConfig::ui(msgkey::ui::Label64) + " 1/2");
    }

    // 15 present, 3 gone home, 1 absent, 2 not marked: 18 of 21 count as present.
    void countsPresentAndGoneHome()
    {
        start();
        QList<int> modes;
        for (int i = 0; i < 15; ++i)
            modes << M::PRESENT;
        modes << M::GONE_HOME << M::GONE_HOME << M::GONE_HOME << M::ABSENT << M::NOT_MARK << M::NOT_MARK;
        openWith(modes);
        QCOMPARE(w->list()->rowCount(), 21);
        QCOMPARE(w->list()->presentCount, 18);
        QCOMPARE(w->list()->countLabel()->text(), AppConfig::ui(msgkey::ui::Label64) + " 18/21");
        // The count heads the photo column off the window's edge: its text keeps a margin on
        // both sides and wraps at the blank when a line would not fit in between.
        QLabel* count = w->list()->countLabel();
        QCOMPARE(count->mapTo(count->window(), QPoint(0, 0)).x(), 0);
        const QRect inside = count->contentsRect();
        QVERIFY(inside.left() >= ScreenManager::px(4));
        QVERIFY(count->width() - 1 - inside.right() >= ScreenManager::px(4));
        QVERIFY(count->wordWrap());
        for (const QString& word : count->text().split(QLatin1Char(' ')))
            QVERIFY2(count->fontMetrics().horizontalAdvance(word) <= inside.width(), qPrintable(word));
    }

    // The fever colours of the rows; only present children show a temperature cell.
    void feverColoursInRows_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<uint>("colour");
        QTest::newRow("35.4 red") << "35.4" << M::PRESENT << "35.4°C" << 0xFF0000u;
        QTest::newRow("35.5 orange") << "35.5" << M::PRESENT << "35.5°C" << 0xFF4500u;
        QTest::newRow("35.8 orange") << "35.8" << M::PRESENT << "35.8°C" << 0xFF4500u;
        QTest::newRow("35.9 black") << "35.9" << M::PRESENT << "35.9°C" << 0x000000u;
        QTest::newRow("37.2 black") << "37.2" << M::PRESENT << "37.2°C" << 0x000000u;
        QTest::newRow("37.3 orange") << "37.3" << M::PRESENT << "37.3°C" << 0xFF4500u;
        QTest::newRow("37.5 orange") << "37.5" << M::PRESENT << "37.5°C" << 0xFF4500u;
        QTest::newRow("37.6 red") << "37.6" << M::PRESENT << "37.6°C" << 0xFF0000u;
        QTest::newRow("36 one decimal") << "36" << M::PRESENT << "36.0°C" << 0x000000u;
        QTest::newRow("absent shows none") << "39.0" << M::ABSENT << "" << 0u;
    }
    void feverColoursInRows()
    {
        QFETCH(QString, stored);
        QFETCH(int, mode);
        QFETCH(QString, shown);
        QFETCH(uint, colour);
        start();
        QJsonObject r = record(1, mode, "Child A");
        r.insert("Temperature", stored);
        w->serverDay({r});
        QCOMPARE(w->open(), E::GET_ALL_LIST_COMPLETE);
        AttendanceItem* row = w->list()->rowAt(0);
        QVERIFY(row);
        auto* label = row->temperatureCell()->findChild<QLabel*>();
        if (shown.isEmpty()) {
            QVERIFY(!label);
            QVERIFY(row->visualCheckCell()->findChildren<QWidget*>().isEmpty());
            return;
        }
        QVERIFY(label);
        QCOMPARE(label->text(), shown);
        QCOMPARE(label->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF, colour);
    }

    // The screen scale changes while the list is open (the window resized): every row shown,
    // those made before and those made after, has its columns under the titles and inside
    // the list, and the height the list steps by.
    void rowsKeepTheColumnsAfterARescale_data()
    {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::newRow("640x960 to 400x700") << QSize(640, 960) << QSize(400, 700);
        QTest::newRow("400x700 back to 640x960") << QSize(400, 700) << QSize(640, 960);
        QTest::newRow("640x960 to 900x500") << QSize(640, 960) << QSize(900, 500);
        QTest::newRow("900x500 back to 640x960") << QSize(900, 500) << QSize(640, 960);
        QTest::newRow("320x480 to 800x1200") << QSize(320, 480) << QSize(800, 1200);
    }
    void rowsKeepTheColumnsAfterARescale()
    {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        const auto area = [](const QSize& window) {
            const double s = StartScreen::scaleFor(window);
            return QSize(int(std::lround(640 * s)), int(std::lround(960 * s)));
        };
        w = std::make_unique<ScreenWiring>();
        QVERIFY(w->start(area(from).width(), area(from).height()));
        QList<int> modes;
        for (int i = 0; i < 12; ++i)
            modes << (i % 2 ? M::PRESENT : M::ABSENT);
        openWith(modes);
        QVERIFY(w->list()->rowAt(0));

        const QSize now = area(to);
        ScreenManager::init(now.height(), now.width(), 960, 640);
        w->nav->resize(now);
        w->list()->rescale();
        QCoreApplication::processEvents();

        AttendanceList* list = w->list();
        using C = AttendanceRules::Column;
        const auto span = [list](QWidget* widget) {
            return QPair<int, int>(widget->mapTo(list, QPoint(0, 0)).x(), widget->width());
        };
        QCOMPARE(span(list->countLabel()).second, ScreenManager::px(100));
        for (int i = 0; i < list->rowCount(); ++i) {
            AttendanceItem* row = list->rowAt(i);
            QVERIFY(row);
            QCoreApplication::processEvents();
            QCOMPARE(row->height(), list->rowList()->rowHeight());
            QCOMPARE(row->height(), ScreenManager::px(AttendanceItem::ROW_HEIGHT));
            QCOMPARE(span(row->photoBox()), span(list->countLabel()));
            QCOMPARE(span(row->nameLabel()), span(list->columnTitle(C::Name)));
            QCOMPARE(span(row->statusCell()), span(list->columnTitle(C::Status)));
            QCOMPARE(span(row->temperatureCell()), span(list->columnTitle(C::Temp)));
            QCOMPARE(span(row->visualCheckCell()), span(list->columnTitle(C::VisualCheck)));
            QCOMPARE(span(row->remarkCell()), span(list->columnTitle(C::Remark)));
            QVERIFY(row->remarkCell()->width() > 0);
            QVERIFY(row->remarkCell()->mapTo(list, QPoint(row->remarkCell()->width(), 0)).x() <= list->width());
        }
    }

    // A child without a photo shows the placeholder figure in the list's row and on the
    // record, as the class's other lists do; one with a photo address waits for it.
    void childWithoutPhotoShowsThePlaceholder_data()
    {
        QTest::addColumn<bool>("onRecord");
        QTest::newRow("list row") << false;
        QTest::newRow("record") << true;
    }
    void childWithoutPhotoShowsThePlaceholder()
    {
        QFETCH(bool, onRecord);
        start();
        openWith({M::PRESENT});
        QLabel* box = w->list()->rowAt(0)->photoBox();
        if (onRecord) {
            w->tapCell(1, &AttendanceItem::nameLabel);
            QVERIFY(w->settle());
            QCOMPARE(w->state(), AttendanceStates::RECORD_STATE);
            box = w->record()->photoBox();
        }
        QTRY_VERIFY(!box->pixmap().isNull());
    }

    // While a child's photo loads its cell turns a small spinner; the photo, or a failed
    // load, takes it down.
    void photoCellTurnsWhileThePhotoLoads_data()
    {
        QTest::addColumn<bool>("arrives");
        QTest::newRow("photo arrives") << true;
        QTest::newRow("photo fails") << false;
    }
    void photoCellTurnsWhileThePhotoLoads()
    {
        QFETCH(bool, arrives);
        start();
        w->server.serveFile(
            QStringLiteral("photos/1.png"),
            (arrives ? TestResponse::raw(pngOf(QSize(40, 40), Qt::darkGreen), 200, "image/png") : TestResponse::httpError(404))
                .delayed(600));
        QJsonObject first = record(1, M::PRESENT, QStringLiteral("Child A"));
        first[QStringLiteral("img")] = w->server.baseUrl() + QStringLiteral("photos/1.png");
        w->serverDay(QJsonArray{first});
        QCOMPARE(w->open(), E::GET_ALL_LIST_COMPLETE);
        QLabel* box = w->list()->rowAt(0)->photoBox();
        const auto turning = [box] {
            Spinner* s = box->findChild<Spinner*>(QString(), Qt::FindDirectChildrenOnly);
            return s && s->isPlaying() && s->isVisible();
        };
        QVERIFY(turning());
        QVERIFY(box->pixmap().isNull());
        QTRY_VERIFY_WITH_TIMEOUT(!box->findChild<Spinner*>(QString(), Qt::FindDirectChildrenOnly), 10000);
        QCOMPARE(box->pixmap().isNull(), !arrives);
    }

    // Name sorts Z to A then A to Z; a tap on another column keeps the Name flag; equal
    // temperatures go by name in the same direction; the shading follows the position.
    void sortsByColumn()
    {
        start();
        QJsonArray records;
        const QStringList names{"bea", "Cal", "Abe", "dan"};
        const QStringList temps{"36.5", "36.5", "37.0", "0"};
        for (int i = 0; i < 4; ++i) {
            QJsonObject r = record(i + 1, M::PRESENT, names.at(i));
            r.insert("Temperature", temps.at(i));
            records.append(r);
        }
        w->serverDay(records);
        QCOMPARE(w->open(), E::GET_ALL_LIST_COMPLETE);
        const auto shownNames = [&] {
            QStringList out;
            for (int i = 0; i < w->list()->rowCount(); ++i)
                out << w->list()->recordAt(i)->childName;
            return out;
        };
        using C = AttendanceRules::Column;
        QTest::mouseClick(w->list()->columnTitle(C::Name), Qt::LeftButton);
        QCOMPARE(shownNames(), (QStringList{"dan", "Cal", "bea", "Abe"}));
        QTest::mouseClick(w->list()->columnTitle(C::Temp), Qt::LeftButton);
        QCOMPARE(shownNames(), (QStringList{"Abe", "Cal", "bea", "dan"}));
        QTest::mouseClick(w->list()->columnTitle(C::Name), Qt::LeftButton);
        QCOMPARE(shownNames(), (QStringList{"Abe", "bea", "Cal", "dan"}));
        QVERIFY(w->list()->rowAt(0)->isShaded());
        QVERIFY(!w->list()->rowAt(1)->isShaded());
        QVERIFY(w->list()->rowAt(2)->isShaded());
    }

    // The tiles a status offers, by mode and opener: which react, which is chosen, and OK.
    void statusTiles_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("dismissal");
        QTest::addColumn<bool>("fromRecord");
        QTest::addColumn<QList<int>>("enabled");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("ok");
        const QList<int> notMarked{M::NOT_MARK, M::PRESENT, M::ABSENT};
        QTest::newRow("not marked, attendance, list") << M::NOT_MARK << false << false << notMarked << M::PRESENT << true;
        QTest::newRow("not marked, dismissal, list") << M::NOT_MARK << true << false << notMarked << M::NOT_MARK << true;
        QTest::newRow("not marked, attendance, record") << M::NOT_MARK << false << true << notMarked << M::PRESENT << true;
        QTest::newRow("present, attendance, list")
            << M::PRESENT << false << false << QList<int>{M::PRESENT, M::GONE_HOME} << M::PRESENT << false;
        QTest::newRow("present, dismissal, record")
            << M::PRESENT << true << true << QList<int>{M::PRESENT, M::GONE_HOME} << M::GONE_HOME << false;
        QTest::newRow("absent, dismissal, list") << M::ABSENT << true << false << QList<int>{M::ABSENT} << M::ABSENT << false;
        QTest::newRow("gone home, attendance, record")
            << M::GONE_HOME << false << true << QList<int>{M::GONE_HOME} << M::GONE_HOME << false;
    }
    void statusTiles()
    {
        QFETCH(int, mode);
        QFETCH(bool, dismissal);
        QFETCH(bool, fromRecord);
        QFETCH(QList<int>, enabled);
        QFETCH(int, selected);
        QFETCH(bool, ok);
        start();
        w->model().toggleMode = dismissal ? MyConstants::DISMISSAL_MODE : MyConstants::ATTENDANCE_MODE;
        openStatus(mode, fromRecord);
        if (QTest::currentTestFailed())
            return;
        for (int m : {M::NOT_MARK, M::PRESENT, M::ABSENT, M::GONE_HOME}) {
            QCOMPARE(status()->tileEnabled(m), enabled.contains(m));
            QCOMPARE(status()->tile(m)->isSelected(), m == selected);
            QCOMPARE(status()->tile(m)->isCurrent(), m == mode);
        }
        QCOMPARE(status()->okEnabled(), ok);
        QCOMPARE(status()->modeButton()->iconName(),
                 dismissal ? QStringLiteral("Smiley_Home_up") : QStringLiteral("Smiley_Present_up"));
    }

    // OK on a not-marked child: present saved, the home tile's count follows, the record page
    // comes once the count is there, and the busy indicator comes down.
    void statusOkSavesAndRecounts()
    {
        start();
        w->injector().get<InboxModel>().init(QStringLiteral("AT"), false, false, false, false);
        w->storeDay({M::NOT_MARK, M::NOT_MARK});
        openStatus(M::NOT_MARK, false);
        if (QTest::currentTestFailed())
            return;
        drain(DBConnection::conn());
        ScreenWiring::tap(status()->okButton());
        QVERIFY(QTest::qWaitFor([&] { return w->state() == AttendanceStates::RECORD_STATE; }, 5000));
        QVERIFY(w->settle());
        QCOMPARE(w->pending(1, AttendanceLog::MODE), QStringList{"1"});
        QVERIFY(w->injector().get<InboxModel>().getInbox(InboxType::ATTENDANCE));
        QCOMPARE(w->injector().get<InboxModel>().getInbox(InboxType::ATTENDANCE)->unread, 1);
    }

    // In dismissal mode one tap on a present child's status marks it gone home on the list.
    void dismissalMarksGoneHomeAtOnce()
    {
        start();
        w->model().toggleMode = MyConstants::DISMISSAL_MODE;
        openWith({M::PRESENT, M::ABSENT});
        w->tapCell(1, &AttendanceItem::statusCell);
        QCOMPARE(w->state(), AttendanceStates::LIST_STATE);
        QCOMPARE(w->list()->recordAt(w->rowOf(1))->mode, M::GONE_HOME);
        QCOMPARE(w->list()->countLabel()->text(), AppConfig::ui(msgkey::ui::Label64) + " 1/2");
        QCOMPARE(w->pending(1, AttendanceLog::MODE), QStringList{"2"});
        w->tapCell(2, &AttendanceItem::statusCell);
        QCOMPARE(w->state(), AttendanceStates::CHANGE_ATTENDACE_STATUS);
    }

    // The header shows the mode in force wherever the module opens or returns to, also when
    // dismissal was chosen on an earlier visit.
    void theHeaderShowsTheModeInForce_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("the list") << "list";
        QTest::newRow("a record") << "record";
        QTest::newRow("back from a record") << "back";
        QTest::newRow("the status screen") << "status";
    }
    void theHeaderShowsTheModeInForce()
    {
        QFETCH(QString, where);
        start();
        w->model().toggleMode = MyConstants::DISMISSAL_MODE;  // left so on the last visit
        openWith({M::PRESENT, M::ABSENT});
        ImageButton* shown = w->list()->modeButton();
        if (where == "record" || where == "back") {
            w->tapCell(1, &AttendanceItem::nameLabel);
            QVERIFY(w->settle());
            QCOMPARE(w->state(), AttendanceStates::RECORD_STATE);
            shown = w->record()->modeButton();
            if (where == "back") {
                QTest::mouseClick(w->screen()->backButton(), Qt::LeftButton);
                QCOMPARE(w->state(), AttendanceStates::LIST_STATE);
                QVERIFY(w->settle());
                shown = w->list()->modeButton();
            }
        } else if (where == "status") {
            w->tapCell(2, &AttendanceItem::statusCell);
            QCOMPARE(w->state(), AttendanceStates::CHANGE_ATTENDACE_STATUS);
            shown = status()->modeButton();
        }
        QVERIFY(shown);
        QCOMPARE(shown->iconName(), QStringLiteral("Smiley_Home_up"));
        QCOMPARE(w->model().toggleMode, MyConstants::DISMISSAL_MODE);
    }

    // A change that cannot be stored is not taken: the child's row and the record on screen
    // keep the status they had, nothing waits to be sent, the teacher is told, and the same
    // change can be made again.
    void aChangeThatCannotBeStoredIsPutBack_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("status, OK") << "ok";
        QTest::newRow("status, left by the back button") << "leave";
        QTest::newRow("dismissal, one tap") << "tap";
    }
    void aChangeThatCannotBeStoredIsPutBack()
    {
        QFETCH(QString, way);
        start();
        const bool tap = way == "tap";
        const int before = tap ? M::PRESENT : M::NOT_MARK;
        if (tap)
            w->model().toggleMode = MyConstants::DISMISSAL_MODE;
        openWith({before});
        // From here the day comes from the store alone.
        w->server.on(QStringLiteral("getAttendances"), TestResponse::dropConnection());
        runSql(DBConnection::conn(), QStringLiteral("CREATE TRIGGER refuse_logs BEFORE INSERT ON attendance_log "
                                                    "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        Heard<MessagePopUpEvent> popups(w->bus(), {MessagePopUpEvent::FAILED});
        w->tapCell(1, &AttendanceItem::statusCell);
        if (!tap) {
            QCOMPARE(w->state(), AttendanceStates::CHANGE_ATTENDACE_STATUS);
            QCOMPARE(status()->selectedMode(), M::PRESENT);
            if (way == "ok")
                ScreenWiring::tap(status()->okButton());
            else
                status()->goBack();
        }
        QVERIFY(popups.waitForCount(1));
        QCOMPARE(popups.events[0].text(), AppConfig::sys(msgkey::sys::Text25));
        QVERIFY(w->settle());
        QCOMPARE(count(QStringLiteral("1")), 0);
        QCOMPARE(rows(QStringLiteral("SELECT mode FROM attendance WHERE child_id = 1"))[0].value(QStringLiteral("mode")).toInt(),
                 before);
        if (way == "ok") {
            QVERIFY(QTest::qWaitFor([&] { return w->state() == AttendanceStates::RECORD_STATE; }, 5000));
            QVERIFY(w->settle());
            QCOMPARE(w->model().selectedAttendance->mode, before);
        } else {
            QCOMPARE(w->state(), AttendanceStates::LIST_STATE);
            QCOMPARE(w->list()->recordAt(w->rowOf(1))->mode, before);
            QCOMPARE(w->list()->rowAt(w->rowOf(1))->cellPicture(w->list()->rowAt(w->rowOf(1))->statusCell()),
                     AttendanceRules::statusIcon(before));
        }
        runSql(DBConnection::conn(), QStringLiteral("DROP TRIGGER refuse_logs"));
        // The same change again, now stored.
        if (way == "ok")
            ScreenWiring::tap(w->record()->button(QStringLiteral("status")));
        else
            w->tapCell(1, &AttendanceItem::statusCell);
        if (!tap) {
            QCOMPARE(w->state(), AttendanceStates::CHANGE_ATTENDACE_STATUS);
            QVERIFY(status()->tileEnabled(M::PRESENT));
            QCOMPARE(status()->selectedMode(), M::PRESENT);
            QVERIFY(status()->okEnabled());
            ScreenWiring::tap(status()->okButton());
        }
        QVERIFY(w->settle());
        QCOMPARE(w->pending(1, AttendanceLog::MODE), QStringList{QString::number(tap ? M::GONE_HOME : M::PRESENT)});
        QCOMPARE(popups.events.size(), 1);
    }

    // A server that takes the list request and never answers holds the list for one idle
    // limit at most; then the stored day shows with the connection text, which goes once the
    // server answers again.
    void aSilentServerHoldsTheListOnce()
    {
        start();
        IdleLimitForTest idle(300);
        w->monitor.setAvailable(false);
        w->storeDay({M::PRESENT, M::ABSENT});
        w->server.on(QStringLiteral("getAttendances"), TestResponse::silence());
        QCOMPARE(w->open(), E::GET_ALL_LIST_FAILED);
        QCOMPARE(w->server.requests(QStringLiteral("getAttendances")).size(), 1);
        QCOMPARE(w->list()->rowCount(), 2);
        QVERIFY(w->list()->noticeLabel()->isVisible());
        QCOMPARE(w->list()->noticeLabel()->text(), AppConfig::sys(msgkey::sys::Text1));
        w->monitor.setAvailable(true);
        w->serverDay({record(1, M::PRESENT, "Child A"), record(2, M::ABSENT, "Child B")});
        EndsOnce<E> ends(w->bus(), {E::GET_ALL_LIST_COMPLETE}, {E::GET_ALL_LIST_FAILED});
        ScreenWiring::tap(w->list()->refreshButton());
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        QVERIFY(w->settle());
        QVERIFY(!w->list()->noticeLabel()->isVisible());
    }

    // A change made on the list without a connection shows at once that something waits to
    // be sent.
    void anUnsentChangeShowsTheAlertAtOnce()
    {
        start();
        w->model().toggleMode = MyConstants::DISMISSAL_MODE;
        openWith({M::PRESENT});
        QVERIFY(!w->list()->reloadAlert());
        w->tapCell(1, &AttendanceItem::statusCell);
        QVERIFY(QTest::qWaitFor([&] { return w->pending(1, AttendanceLog::MODE) == QStringList{"2"}; }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return w->list()->reloadAlert(); }, 5000));
        QCOMPARE(w->state(), AttendanceStates::LIST_STATE);
    }

    // The picker: 35.0 is the lowest value OK takes, 42.9 the highest there is; a tenth
    // alone leaves OK off and leaving saves nothing; OK saves and opens the record.
    void temperatureBounds_data()
    {
        QTest::addColumn<int>("whole");  // 0: none tapped
        QTest::addColumn<int>("tenth");  // -1: none tapped
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("ok");
        QTest::newRow("35.0") << 35 << -1 << "35.0 °C" << true;
        QTest::newRow("42.9") << 42 << 9 << "42.9 °C" << true;
        QTest::newRow("36.5") << 36 << 5 << "36.5 °C" << true;
        QTest::newRow("tenth alone") << 0 << 5 << "0.5 °C" << false;
        QTest::newRow("nothing") << 0 << -1 << " °C" << false;
    }
    void temperatureBounds()
    {
        QFETCH(int, whole);
        QFETCH(int, tenth);
        QFETCH(QString, label);
        QFETCH(bool, ok);
        start();
        QJsonObject r = record(1, M::PRESENT, "Child A");
        r.insert("Temperature", "0");
        w->serverDay({r});
        QCOMPARE(w->open(), E::GET_ALL_LIST_COMPLETE);
        w->tapCell(1, &AttendanceItem::temperatureCell);
        QCOMPARE(w->state(), AttendanceStates::TEMP_CHECK);
        if (whole)
            temp()->wholeButton(whole)->click();
        if (tenth >= 0)
            temp()->tenthButton(tenth)->click();
        QCOMPARE(temp()->valueLabel()->text(), label);
        QCOMPARE(temp()->okEnabled(), ok);
        QCOMPARE(AttendanceTempCheckView::isChosen(temp()->wholeButton(35)), whole == 35);
        if (ok) {
            ScreenWiring::tap(temp()->okButton());
            QCOMPARE(w->state(), AttendanceStates::RECORD_STATE);
            QCOMPARE(w->pending(1, AttendanceLog::TEMP_CHECK), QStringList{label.section(' ', 0, 0)});
        } else {
            temp()->goBack();
            QCOMPARE(w->state(), AttendanceStates::LIST_STATE);
            QCOMPARE(w->pending(1, AttendanceLog::TEMP_CHECK), QStringList());
        }
        QVERIFY(w->settle());
    }

    // Leaving by the heading, or by a tap on the current class in the footer, saves what an
    // editor shows by its rule; a remark never. The footer's way ends on the day's list with
    // its busy indicator down.
    void saveOnLeave_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<bool>("dismissal");
        QTest::addColumn<bool>("byFooter");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("saved");
        for (const bool footer : {false, true}) {
            const QString way = footer ? QStringLiteral(", footer") : QString();
            const auto row = [&](const char* name) -> QTestData& { return QTest::newRow(qPrintable(QLatin1String(name) + way)); };
            row("status, attendance") << "status" << false << footer << AttendanceLog::MODE << QStringList{"1"};
            row("status, dismissal") << "status" << true << footer << AttendanceLog::MODE << QStringList{};
            row("temperature, tenth only") << "tenth" << false << footer << AttendanceLog::TEMP_CHECK << QStringList{};
            row("temperature, 37") << "whole" << false << footer << AttendanceLog::TEMP_CHECK << QStringList{"37.0"};
            row("visual, nothing ticked") << "visual" << false << footer << AttendanceLog::VISUAL_CHECK << QStringList{};
            row("visual, one ticked") << "visual1" << false << footer << AttendanceLog::VISUAL_CHECK
                                      << QStringList{"[{\"VC2\":\"Fever\"}]"};
            row("remark typed") << "remark" << false << footer << AttendanceLog::REMARKS << QStringList{};
        }
    }
    void saveOnLeave()
    {
        QFETCH(QString, editor);
        QFETCH(bool, dismissal);
        QFETCH(bool, byFooter);
        QFETCH(QString, action);
        QFETCH(QStringList, saved);
        start();
        w->model().toggleMode = dismissal ? MyConstants::DISMISSAL_MODE : MyConstants::ATTENDANCE_MODE;
        const bool statusEditor = editor == "status";
        openWith({statusEditor ? M::NOT_MARK : M::PRESENT});
        if (statusEditor) {
            w->tapCell(1, &AttendanceItem::statusCell);
        } else if (editor == "tenth" || editor == "whole") {
            w->tapCell(1, &AttendanceItem::temperatureCell);
            (editor == "tenth" ? temp()->tenthButton(3) : temp()->wholeButton(37))->click();
        } else if (editor.startsWith("visual")) {
            w->tapCell(1, &AttendanceItem::visualCheckCell);
            if (editor == "visual1")
                QTest::mouseClick(w->screen()->attendanceVisualCheck()->rows().first(), Qt::LeftButton);
        } else {
            w->tapCell(1, &AttendanceItem::remarkCell);
            QTest::keyClicks(w->screen()->attendanceRemarks()->textArea(), "Sleepy");
        }
        QVERIFY(w->state() != AttendanceStates::LIST_STATE);
        if (byFooter) {
            // What the class footer sends to the open screen when its current class is tapped.
            EventDispatcher::of(w->screen())->dispatch(ClassEvent(ClassEvent::CURRENT_CLASS_CLICKED));
            QCOMPARE(w->state(), AttendanceStates::LIST_STATE);
            QVERIFY(w->settle());
            QCOMPARE(w->list()->rowCount(), 1);
            QCOMPARE(w->list()->modeButton()->iconName(),
                     dismissal ? QStringLiteral("Smiley_Home_up") : QStringLiteral("Smiley_Present_up"));
        } else {
            w->screen()->headerBar()->clicked();
            QVERIFY(!w->screen());  // home
        }
        QCOMPARE(w->pending(1, action), saved);
    }

    // A class switch: back to the list of the same day, in attendance mode, nothing saved.
    void classSwitchResetsMode()
    {
        start();
        w->model().toggleMode = MyConstants::DISMISSAL_MODE;
        openWith({M::PRESENT});
        w->tapCell(1, &AttendanceItem::temperatureCell);
        temp()->wholeButton(38)->click();
        w->model().clean();
        QVERIFY(w->model().toggleMode.isEmpty());
        // The list's own start and the switch's reload both ask for the day.
        Heard<E> ends(w->bus(), {E::GET_ALL_LIST_COMPLETE, E::GET_ALL_LIST_FAILED});
        w->bus().dispatch(DataEvent(DataEvent::REFRESH));
        QVERIFY(ends.waitForCount(2));
        QVERIFY(w->settle());
        QCOMPARE(w->state(), AttendanceStates::LIST_STATE);
        QCOMPARE(w->model().toggleMode, MyConstants::ATTENDANCE_MODE);
        QCOMPARE(w->list()->modeButton()->iconName(), QStringLiteral("Smiley_Present_up"));
        QCOMPARE(w->pending(1, AttendanceLog::TEMP_CHECK), QStringList());
        QCOMPARE(w->list()->currentSelectedDate(), AttendanceModel::today());
    }

    // Which logs of a record show a delete button: own logs, or every log for roles 1 and
    // 3; none on another day. Another teacher's log asks with the other-teacher request.
    void deleteRuleByRole_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("today");
        QTest::addColumn<QList<bool>>("deletable");  // own log, another teacher's
        QTest::newRow("role 9 today") << 9 << true << QList<bool>{true, false};
        QTest::newRow("role 1 today") << 1 << true << QList<bool>{true, true};
        QTest::newRow("role 3 today") << 3 << true << QList<bool>{true, true};
        QTest::newRow("role 3 yesterday") << 3 << false << QList<bool>{false, false};
    }
    void deleteRuleByRole()
    {
        QFETCH(int, role);
        QFETCH(bool, today);
        QFETCH(QList<bool>, deletable);
        start(role);
        const QString day = today ? attendancetest::today() : AttendanceDay::key(AttendanceModel::today().addDays(-1));
        addRow(1, day, M::PRESENT, "|12|", "Child A");
        addLog(1, day, AttendanceLog::MODE, "1", 80);
        const int other = addLog(1, day, AttendanceLog::REMARKS, "Other's", 81);
        runSql(DBConnection::conn(),
               QStringLiteral("UPDATE attendance_log SET teacher_id = 777, time = '10:00' WHERE id = %1").arg(other));
        w->model().currentSelectedDate = today ? AttendanceModel::today() : AttendanceModel::today().addDays(-1);
        openStoredRecord(1);
        const QList<AttendanceLogItem*> items = w->record()->logItems();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(0)->log().teacherId, 777);  // 10:00 before 09:00
        QCOMPARE(bool(items.at(1)->deleteButton()), deletable.at(0));
        QCOMPARE(bool(items.at(0)->deleteButton()), deletable.at(1));
        if (!today) {
            QVERIFY(w->record()->shownButtons().isEmpty());
            return;
        }
        if (deletable.at(1)) {
            items.at(0)->deleteButton()->click();
            QVERIFY(QTest::qWaitFor([&] { return w->prompt->popup(); }, 5000));
            QVERIFY(!w->prompt->popup()->isOwner());
            Heard<E> heard(w->bus(), {E::PROCESS_TEMP_DELETE_LOG, E::PROCESS_DELETE_LOG});
            QPointer<DeleteLogPopUp> popup = w->prompt->popup();
            popup->confirmButton()->click();
            if (popup)
                popup->confirmButton()->click();  // a second tap raises nothing more
            QCOMPARE(heard.types(), QStringList{E::PROCESS_TEMP_DELETE_LOG});
        }
    }

    // A record whose pick-up log shows the person's photo, still loading when the teacher
    // goes back and opens another child's record: the first record's rows go with their
    // photo waits (each wait's own person with it), and the second child's record shows.
    void anotherChildWhileAPickUpPhotoLoads()
    {
        start();
        w->server.serveFile(QStringLiteral("auth/7.png"), TestResponse::silence());
        addRow(1, today(), M::GONE_HOME, "|12|", "Child A");
        addRow(2, today(), M::PRESENT, "|12|", "Child B");
        const int pickUp = addLog(1, today(), AttendanceLog::MODE, QString::number(M::GONE_HOME), 80);
        runSql(DBConnection::conn(),
               QStringLiteral("UPDATE attendance_log SET authWith = 'Mei Tan', authWithImage = @i WHERE id = @id"),
               {{QStringLiteral("i"), w->server.baseUrl() + QStringLiteral("auth/7.png")}, {QStringLiteral("id"), pickUp}});
        addLog(2, today(), AttendanceLog::REMARKS, "Sleepy", 81);
        openStoredRecord(2);
        QCOMPARE(w->record()->nameLabel()->text(), QStringLiteral("Child A"));
        QCOMPARE(w->record()->logItems().size(), 1);
        QVERIFY(QTest::qWaitFor([&] { return w->server.hits(QStringLiteral("auth/7.png")) == 1; }, 5000));

        QTest::mouseClick(w->screen()->backButton(), Qt::LeftButton);
        QVERIFY(w->settle());
        QCOMPARE(w->state(), AttendanceStates::LIST_STATE);
        w->tapCell(2, &AttendanceItem::nameLabel);
        QVERIFY(w->settle());
        QCOMPARE(w->record()->nameLabel()->text(), QStringLiteral("Child B"));
        const QList<AttendanceLogItem*> items = w->record()->logItems();
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.at(0)->log().remark, QStringLiteral("Sleepy"));
        w->nav.reset();  // and the screen goes with nothing left waiting
        QCoreApplication::processEvents();
    }

    // A record without a log says so, in the words of a day without records; the next
    // child's record with a log shows the log and not the words, and back to a child
    // without logs the words come again.
    void recordWithoutLogsSaysSo()
    {
        start();
        addRow(1, today(), M::PRESENT, "|12|", "Child A");
        addRow(2, today(), M::PRESENT, "|12|", "Child B");
        addLog(2, today(), AttendanceLog::REMARKS, "Sleepy", 81);
        openStoredRecord(2);
        QCOMPARE(w->record()->nameLabel()->text(), QStringLiteral("Child A"));
        QVERIFY(w->record()->logItems().isEmpty());
        QLabel* note = w->record()->noLogsNote();
        QVERIFY(note);
        QVERIFY(!note->text().isEmpty());
        QCOMPARE(note->text(), AppConfig::sys(msgkey::sys::Text64));
        QCOMPARE(note->textFormat(), Qt::PlainText);
        QVERIFY(note->isVisible());

        const auto openChild = [&](int row) {
            QTest::mouseClick(w->screen()->backButton(), Qt::LeftButton);
            QVERIFY(w->settle());
            QCOMPARE(w->state(), AttendanceStates::LIST_STATE);
            w->tapCell(row, &AttendanceItem::nameLabel);
            QVERIFY(w->settle());
        };
        openChild(2);
        QCOMPARE(w->record()->nameLabel()->text(), QStringLiteral("Child B"));
        QCOMPARE(w->record()->logItems().size(), 1);
        QVERIFY(!w->record()->noLogsNote()->isVisible());
        openChild(1);
        QCOMPARE(w->record()->nameLabel()->text(), QStringLiteral("Child A"));
        QVERIFY(w->record()->noLogsNote()->isVisible());
    }

    // The question is plain text: markup in a stored time is shown, not read.
    void deleteQuestionIsPlainText()
    {
        start();
        addRow(1, today(), M::PRESENT, "|12|", "Child A");
        const int id = addLog(1, today(), AttendanceLog::MODE, "1");
        runSql(DBConnection::conn(), QStringLiteral("UPDATE attendance_log SET time = '<b>08:30</b>' WHERE id = %1").arg(id));
        AttendanceLog log;
        log.id = id;
        log.teacherId = TEACHER;
        w->bus().dispatch(AttendanceEvent::withLog(E::DELETE_LOG, log));
        QVERIFY(QTest::qWaitFor([&] { return w->prompt->popup(); }, 5000));
        DeleteLogPopUp* popup = w->prompt->popup();
        QCOMPARE(popup->question(), AppConfig::sys(msgkey::sys::Text49) + " <b>08:30</b>?");
        auto* label = popup->findChild<PopUpMessage*>()->label();
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(popup->isOwner());
        // Close: nothing deleted.
        popup->closeButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !w->prompt->popup(); }, 5000));
        QCOMPARE(count(QStringLiteral("child_id = 1")), 1);
    }

    // A log the store no longer holds opens no question.
    void goneLogOpensNoPopup()
    {
        start();
        AttendanceLog log;
        log.id = 4242;
        Heard<E> read(w->bus(), {E::GET_LOG_ITEM_DATA_DONE});
        w->bus().dispatch(AttendanceEvent::withLog(E::DELETE_LOG, log));
        QVERIFY(read.waitForCount(1));
        QCoreApplication::processEvents();
        QVERIFY(!w->prompt->popup());
    }

    // The server refuses to delete a synced log: its reason is shown, the busy indicators
    // come down, and the log stays on the device as on the server.
    void refusedServerDeleteIsShown()
    {
        start();
        w->server.on(QStringLiteral("deleteStatusLog"), TestResponse::failure(QStringLiteral("Locked by office")));
        w->server.on(QStringLiteral("getChildAttendanceStatus"), TestResponse::failure(QStringLiteral("n/a")));
        addRow(1, today(), M::PRESENT, "|12|", "Child A");
        addLog(1, today(), AttendanceLog::TEMP_CHECK, "36.8", 90);
        w->serverDay({record(1, M::PRESENT, "Child A")}, {serverLog(90, 1, today(), AttendanceLog::TEMP_CHECK, "36.8")});
        QCOMPARE(w->open(), E::GET_ALL_LIST_COMPLETE);
        w->tapCell(1, &AttendanceItem::nameLabel);
        QVERIFY(w->settle());
        QCOMPARE(w->record()->logItems().size(), 1);
        Heard<MessagePopUpEvent> shown(w->bus(), {MessagePopUpEvent::FAILED});
        w->record()->logItems().first()->deleteButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return w->prompt->popup(); }, 5000));
        w->prompt->popup()->confirmButton()->click();
        QVERIFY(shown.waitForCount(1));
        QCOMPARE(shown.events.first().text(), QStringLiteral("Locked by office"));
        QVERIFY(w->settle());
        QCOMPARE(w->presenter.commandIndicators(), 0);
        QCOMPARE(count(QStringLiteral("attlog_id = 90")), 1);
        QCOMPARE(w->record()->logItems().size(), 1);
    }

    // Every wait ends: a list opened on another day, a failed read, a record the store and
    // the server lack, and the list of a past day that the device holds.
    void busyIndicatorsComeDown_data()
    {
        QTest::addColumn<QString>("case_");
        QTest::newRow("list of another day") << "pastList";
        QTest::newRow("failed read") << "failedRead";
        QTest::newRow("record without a row") << "noRow";
    }
    void busyIndicatorsComeDown()
    {
        QFETCH(QString, case_);
        start();
        w->server.on(QStringLiteral("getAttendances"), TestResponse::dropConnection());
        w->server.on(QStringLiteral("getChildAttendanceStatus"), TestResponse::dropConnection());
        if (case_ == "pastList") {
            const QDate yesterday = AttendanceModel::today().addDays(-1);
            addRow(1, AttendanceDay::key(yesterday), M::PRESENT, "|12|", "Child A");
            w->model().currentSelectedDate = yesterday;
            w->nav->pushView(AttendanceScreensWiring::makeScreen());
            QVERIFY(w->settle());
            QCOMPARE(w->list()->rowCount(), 1);
            QVERIFY(w->list()->nextButton()->enabled());
            QVERIFY(!w->list()->rowAt(0)->editable());
        } else if (case_ == "failedRead") {
            runSql(DBConnection::conn(), QStringLiteral("ALTER TABLE attendance RENAME TO attendance_gone"));
            w->nav->pushView(AttendanceScreensWiring::makeScreen());
            QVERIFY(w->settle());
            runSql(DBConnection::conn(), QStringLiteral("ALTER TABLE attendance_gone RENAME TO attendance"));
            QCOMPARE(w->list()->rowCount(), 0);
        } else {
            addRow(1, today(), M::PRESENT, "|12|", "Child A");
            QCOMPARE(w->open(), E::GET_ALL_LIST_FAILED);
            ScreenWiring::tap(w->list()->previousButton());
            QVERIFY(w->settle());
            // Yesterday holds no row and the server cannot be reached: the record is opened
            // from the model's held child.
            w->model().selectedAttendance = std::make_shared<Attendance>(
                Attendance::fromRow(rows(QStringLiteral("SELECT * FROM attendance WHERE child_id = 1")).value(0)));
            w->screen()->setSelectedState(AttendanceStates::RECORD_STATE);
            QVERIFY(w->settle());
            QCOMPARE(w->record()->nameLabel()->text(), QStringLiteral("Child A"));
            QVERIFY(w->record()->logItems().isEmpty());
        }
        QVERIFY(!w->spinnerUp());
        QCOMPARE(w->presenter.commandIndicators(), 0);
    }

    // A change made while the server hangs (it takes requests and never answers), then back
    // from the record to the list, the change sent before (the device left idle) or by the
    // list's opening: the list shows the day with the change, every busy indicator comes
    // down, the list's own request (sent when no batch is on its way) ends as a failure, and
    // the change stays pending.
    void listBackOverHungServer_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("sentBefore");
        QTest::newRow("not marked to present, sent by the list") << M::NOT_MARK << M::PRESENT << false;
        QTest::newRow("not marked to present, sent before") << M::NOT_MARK << M::PRESENT << true;
        QTest::newRow("present to gone home, sent by the list") << M::PRESENT << M::GONE_HOME << false;
        QTest::newRow("present to gone home, sent before") << M::PRESENT << M::GONE_HOME << true;
    }
    void listBackOverHungServer()
    {
        QFETCH(int, mode);
        QFETCH(int, chosen);
        QFETCH(bool, sentBefore);
        start();
        openWith({mode, M::ABSENT, M::PRESENT, M::NOT_MARK});
        IdleLimitForTest idle(300);
        for (const QString& action : {QStringLiteral("getAttendances"), QStringLiteral("saveLogItems")})
            w->server.on(action, TestResponse::silence());
        w->server.clearRequests();
        w->tapCell(1, &AttendanceItem::statusCell);
        QCOMPARE(w->state(), AttendanceStates::CHANGE_ATTENDACE_STATUS);
        QTest::mouseClick(status()->tile(chosen), Qt::LeftButton);
        QCOMPARE(status()->selectedMode(), chosen);
        ScreenWiring::tap(status()->okButton());
        QVERIFY(QTest::qWaitFor([&] { return w->state() == AttendanceStates::RECORD_STATE; }, 5000));
        QVERIFY(w->settle());
        if (sentBefore) {
            Clock::setNow(Clock::now().addMSecs(AttendanceSync::IDLE_MS + 1000));
            QVERIFY(QTest::qWaitFor([&] { return w->server.requests(QStringLiteral("saveLogItems")).size() == 1; }, 5000));
        }
        EndsOnce<E> listEnds(w->bus(), {E::GET_ALL_LIST_COMPLETE}, {E::GET_ALL_LIST_FAILED});
        QVERIFY(w->screen()->backButton());
        QTest::mouseClick(w->screen()->backButton(), Qt::LeftButton);
        QCOMPARE(w->state(), AttendanceStates::LIST_STATE);
        if (!sentBefore) {
            QVERIFY2(listEnds.wait(15000), qPrintable(listEnds.why()));
            QCOMPARE(listEnds.ending().type(), E::GET_ALL_LIST_FAILED);
        }
        QVERIFY(w->settle());
        QCOMPARE(w->server.requests(QStringLiteral("getAttendances")).isEmpty(), sentBefore);
        QCOMPARE(w->list()->rowCount(), 4);
        QCOMPARE(w->list()->recordAt(w->rowOf(1))->mode, chosen);
        QCOMPARE(w->pending(1, AttendanceLog::MODE), QStringList{QString::number(chosen)});
    }

    // The visual check opened from the list starts unticked, from the record with the
    // child's items ticked; VC1, VC6 and VC8 are never offered.
    void visualCheckTicksByOpener()
    {
        start();
        QJsonObject r = record(1, M::PRESENT, "Child A");
        r.insert("VisualCheck", "1");
        r.insert("VisualCheckItems", QStringLiteral("[{\"title\":\"Cough\",\"value\":\"VC3\",\"checked\":\"1\"}]"));
        w->serverDay({r});
        QCOMPARE(w->open(), E::GET_ALL_LIST_COMPLETE);
        w->tapCell(1, &AttendanceItem::visualCheckCell);
        auto* check = w->screen()->attendanceVisualCheck();
        QStringList titles;
        for (VisualCheckItem* row : check->rows()) {
            QVERIFY(!row->selected());
            titles << row->title();
        }
        const QStringList expected{"Fever", "Cough", "Runny nose", "Rash", "Red eyes", "Mouth ulcers", "Cuts or bruises"};
        QCOMPARE(titles, expected);
        ScreenWiring::tap(check->cancelButton());
        QCOMPARE(w->state(), AttendanceStates::LIST_STATE);
        w->tapCell(1, &AttendanceItem::nameLabel);
        QVERIFY(w->settle());
        ScreenWiring::tap(w->record()->button("visual"));
        QList<bool> ticks;
        for (VisualCheckItem* row : check->rows())
            ticks << row->selected();
        QCOMPARE(ticks, (QList<bool>{false, true, false, false, false, false, false}));
    }

    // The remark's OK: blank text, "null" and the same remark in other letter case keep it off.
    void remarkOk_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::newRow("same, other case") << "NAPPED WELL" << false;
        QTest::newRow("one more letter") << "Napped wells" << true;
        QTest::newRow("tabs and breaks") << "\t\n  " << false;
        QTest::newRow("null") << "null" << false;
        QTest::newRow("one blank") << " " << true;
    }
    void remarkOk()
    {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        start();
        QJsonObject r = record(1, M::ABSENT, "Child A");
        r.insert("Remark", "Napped well");
        w->serverDay({r});
        QCOMPARE(w->open(), E::GET_ALL_LIST_COMPLETE);
        w->tapCell(1, &AttendanceItem::remarkCell);
        auto* remarks = w->screen()->attendanceRemarks();
        QCOMPARE(remarks->textArea()->toPlainText(), QString());
        QVERIFY(!remarks->okEnabled());
        // The box has its title above it, in the list's word for the column.
        QVERIFY(remarks->caption());
        QVERIFY(remarks->caption()->isVisible());
        QVERIFY(!remarks->caption()->text().isEmpty());
        QCOMPARE(remarks->caption()->text(), AppConfig::ui(msgkey::ui::Label71));
        QVERIFY(remarks->caption()->mapTo(remarks, QPoint(0, 0)).y() < remarks->textArea()->mapTo(remarks, QPoint(0, 0)).y());
        remarks->textArea()->setPlainText(typed);
        QCOMPARE(remarks->okEnabled(), ok);
        if (ok) {
            ScreenWiring::tap(remarks->okButton());
            QCOMPARE(w->state(), AttendanceStates::RECORD_STATE);
            QCOMPARE(w->pending(1, AttendanceLog::REMARKS), QStringList{typed});
        }
    }
};

LINTRA_TEST_MAIN(TestAttendanceScreens)
#include "TestAttendanceScreens.moc"
