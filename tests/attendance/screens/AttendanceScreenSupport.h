/*
 * Runs the attendance screen inside a test, fed by rows written to the store and by canned answers
 * of the test server. A test calls start() once, seeds the day with storeDay() and serverDay(),
 * then calls open(), which pushes the screen and waits for the list request to end. The tap
 * helpers then act on its widgets, and settle() or pending() wait for the store before anything is
 * compared. The accessors look up the navigator's active view on each call, so they follow
 * whatever is on top.
 */
#pragma once

// The attendance screen on a navigator above a home view, with the app's mediators, the
// sync driver that turns each change into a pending log, and the delete question.

#include "../AttendanceTestSupport.h"
#include "attendance/AttendanceSync.h"
#include "attendance/screens/AttendanceEditors.h"
#include "attendance/screens/AttendanceList.h"
#include "attendance/screens/AttendanceRecord.h"
#include "attendance/screens/AttendanceScreensWiring.h"
#include "attendance/screens/AttendanceView.h"
#include "attendance/screens/DeleteLogPopUp.h"
#include "core/graphics/UIAtlas.h"
#include "core/util/Clock.h"
#include "core/util/ScreenManager.h"
#include "inbox/InboxType.h"
#include "view/ui/attendance/AttendanceStatusItem.h"
#include "view/ui/custom/base/ViewNavigator.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/MyButton.h"
#include "view/ui/custom/buttons/SkinnedButton.h"
#include "view/ui/custom/buttons/SpriteButton.h"

#include <QtTest>

namespace attendancetest {

// The getters return null, -1 or false while the active view is not an attendance screen, but
// rowOf() and tapCell() use list() unchecked and need the screen up.
struct ScreenWiring : AttendanceWiringForTest {
    std::unique_ptr<ViewNavigator> nav;
    std::unique_ptr<AttendanceSync> sync;
    std::unique_ptr<AttendanceDeletePrompt> prompt;
    View* home = nullptr;

    // Returns false when the sprite sheet or the base wiring does not start; nav, sync and prompt
    // are still null then.
    bool start(int width = 640, int height = 960, int roleId = 1)
    {
        // The height comes first here, the reverse of this method's own parameters.
        ScreenManager::init(height, width, 960, 640);
        // The atlas is shared by the whole process, so a second start() finds it loaded and skips
        // the sheet.
        if (!UIAtlas::assetBase().isLoaded() && !UIAtlas::assetBase().loadSheetNow(UIAtlas::SHEET_NAME))
            return false;
        // The qualified name is needed because this start() hides the base one. The models and the
        // injector are used only after it has succeeded.
        if (!AttendanceWiringForTest::start())
            return false;
        classes().changeCurrentClass(CLASS);
        teachers().teacher->roleId = roleId;
        AttendanceScreensWiring::mapMediators(context.mediators());
        nav = std::make_unique<ViewNavigator>(context.mediators());
        nav->resize(width, height);
        home = new View;
        nav->setFirstView(home);
        nav->show();
        sync = std::make_unique<AttendanceSync>(injector());
        prompt = std::make_unique<AttendanceDeletePrompt>(injector(), nav.get());
        // open() names no day, so the date is put in the model before a screen exists.
        model().currentSelectedDate = AttendanceModel::today();
        return true;
    }
    ~ScreenWiring()
    {
        // The prompt holds the raw navigator pointer and goes before it. All three go before the
        // base class, whose destructor runs after this body.
        prompt.reset();
        sync.reset();
        nav.reset();
    }

    AttendanceView* screen() const { return qobject_cast<AttendanceView*>(nav->activeView()); }
    AttendanceList* list() const { return screen() ? screen()->attendanceList() : nullptr; }
    AttendanceRecord* record() const { return screen() ? screen()->attendanceRecord() : nullptr; }
    int state() const { return screen() ? screen()->selectedState() : -1; }
    bool spinnerUp() const { return screen() && screen()->statusSpinner(); }

    // Pushes the screen and waits until the list's busy indicators are down and the list
    // request has ended.
    QString open()
    {
        // Built before the push, so an ending sent while the screen is being pushed is not missed.
        // The result is the type of the event that ended the request, or a text saying why the
        // wait failed, so a caller compares it with GET_ALL_LIST_COMPLETE.
        EndsOnce<AttendanceEvent> ends(bus(), {AttendanceEvent::GET_ALL_LIST_COMPLETE}, {AttendanceEvent::GET_ALL_LIST_FAILED});
        nav->pushView(AttendanceScreensWiring::makeScreen());
        if (!ends.wait(20000))
            return ends.why();
        if (!settle())
            return QStringLiteral("busy indicator left up");
        return ends.ending().type();
    }
    // Waits until the screen's and the commands' indicators are down and the store is idle.
    bool settle()
    {
        // Draining the store and handling events can deliver results that put the spinner up
        // again, so it is read once more for the return value.
        const bool ok = QTest::qWaitFor([this] { return !spinnerUp() && presenter.commandIndicators() == 0; }, 15000);
        drain(DBConnection::conn());
        QCoreApplication::processEvents();
        return ok && !spinnerUp();
    }
    // Pending logs of a child and action, their values in order.
    QStringList pending(int child, const QString& action)
    {
        // Writes still queued would be missing from the query without this.
        drain(DBConnection::conn());
        QStringList out;
        for (const QVariantMap& r : rows(QStringLiteral("SELECT remark FROM attendance_log WHERE status = 0 AND child_id = %1 "
                                                        "AND action = '%2' ORDER BY id")
                                             .arg(child)
                                             .arg(action)))
            out << r.value(QStringLiteral("remark")).toString();
        return out;
    }
    // Gives the row as currently sorted, or -1 when the child is not listed.
    int rowOf(int child)
    {
        for (int i = 0; i < list()->rowCount(); ++i)
            if (list()->recordAt(i)->childId == child)
                return i;
        return -1;
    }
    // QVERIFY leaves only this helper on failure: the test is marked failed, but its caller runs
    // on. The overload is picked by the static type, so a ButtonIcon held as a QWidget pointer
    // lands here.
    static void tap(QWidget* w)
    {
        QVERIFY(w);
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            b->click();
            return;
        }
        QTest::mouseClick(w, Qt::LeftButton);
    }
    static void tap(ButtonIcon* b)
    {
        QVERIFY(b && b->icon());
        b->icon()->click();
    }
    static void tap(MyButton* b)
    {
        QVERIFY(b);
        b->button()->click();
    }
    // The first button inside a cell of a row.
    static QAbstractButton* buttonIn(QWidget* cell) { return cell ? cell->findChild<QAbstractButton*>() : nullptr; }
    template <class W>
    void tapCell(int child, W* (AttendanceItem::*cell)() const)
    {
        // The row is looked up at each tap because sorting moves it. A button inside the cell
        // wins, then the cell itself if it is a label, then a label inside it.
        AttendanceItem* row = list()->rowAt(rowOf(child));
        QVERIFY(row);
        QWidget* c = (row->*cell)();
        if (QAbstractButton* b = buttonIn(c))
            b->click();
        else if (auto* own = qobject_cast<QLabel*>(c))
            QTest::mouseClick(own, Qt::LeftButton);
        else if (auto* l = c->findChild<QLabel*>())
            QTest::mouseClick(l, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // The day of the store and the server: a row per child of `modes` (child 1..n).
    void storeDay(const QList<int>& modes, const QString& day = today())
    {
        // With modes {1, 0}, child 1 is stored as "Child A" with mode 1 and child 2 as "Child B"
        // with mode 0.
        for (int i = 0; i < modes.size(); ++i)
            addRow(i + 1, day, modes.at(i), QStringLiteral("|12|"), QStringLiteral("Child %1").arg(QChar('A' + i)));
    }
    void serverDay(const QJsonArray& records, const QJsonArray& logs = {})
    {
        // The answer carries today() as its date whatever day was requested.
        server.on(QStringLiteral("getAttendances"), TestResponse::ok({{QStringLiteral("attendanceList"), records},
                                                                      {QStringLiteral("date"), today()},
                                                                      {QStringLiteral("logs"), logs}}));
    }
};

}  // namespace attendancetest
