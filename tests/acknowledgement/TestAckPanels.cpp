// The reader panels any host screen shows: the status tabs, the reminders and the viewed-by
// list, with their requests against the test server. A late reply never fills another tab
// or item; every wait ends with its indicator down and a text when it brought nothing.

#include "acknowledgement/AckCommands.h"
#include "core/config/MessageKeys.h"
#include "acknowledgement/AckMediators.h"
#include "acknowledgement/AckPanels.h"
#include "acknowledgement/AcknowledgementWiring.h"
#include "classes/ClassEvent.h"
#include "classes/ClassTestSupport.h"
#include "core/graphics/UIAtlas.h"
#include "core/util/Clock.h"
#include "core/util/ScreenManager.h"
#include "modules/ModuleScreen.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/base/ViewNavigator.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTimeZone>
#include <QtTest>

// Lets emptyAndFailedReplies keep a TestResponse in a data column and fetch it back. It has to
// stand at global scope, ahead of the first addColumn<TestResponse>.
Q_DECLARE_METATYPE(TestResponse)

namespace {
// The state numbers double as panel keys: Host registers its views under them, and the AckOpen
// calls and AckWiring's panel getters use the same numbers. They must differ from each other and
// from 0, which Host also registers.
constexpr int STATUS = 3, VIEWED = 6, REMINDER = 7;

// Filled by position, so the order of the four values matters. The last one, REMINDER, is the
// state handOffToTheReminder expects on screen after a click on the status panel's reminder
// button, so it has to match the number ReminderView is registered under.
AckHost host() { return {QStringLiteral("classNews"), QStringLiteral("ClassNews"), msgkey::ui::Label20, REMINDER}; }

// A stand-alone screen with the acknowledgement panels and nothing else of a real module. It
// registers a factory for each state, and the tests then reach the panels by state number.
class Host : public ModuleScreen {
public:
    Host() : ModuleScreen(QStringLiteral("classNews"))
    {
        // State 0 gets an empty AckHost. No test opens an item in it; the viewed-by tests work on
        // VIEWED.
        addState(0, [](ModuleScreen* s, QWidget* g, int st) -> ViewPanel* { return new ViewedDateView(s, g, st, {}); });
        addState(STATUS,
                 [](ModuleScreen* s, QWidget* g, int st) -> ViewPanel* { return new AcknowledgementView(s, g, st, host()); });
        addState(VIEWED, [](ModuleScreen* s, QWidget* g, int st) -> ViewPanel* { return new ViewedDateView(s, g, st, host()); });
        addState(REMINDER, [](ModuleScreen* s, QWidget* g, int st) -> ViewPanel* { return new ReminderView(s, g, st, host()); });
    }
};

// One child's row as the test server sends it. The defaults describe a child who has neither
// viewed nor consented: the all-zero date counts as no date, and "0" as no consent. Flags travel
// as text, not as JSON booleans.
QJsonObject ackRow(int child, const char* viewed = "0000-00-00 00:00:00", const char* consent = "0")
{
    return {{"childId", child}, {"viewedDate", viewed}, {"consent", consent}, {"recieved", "1"}};
}
}  // namespace

// What one test runs on: the class module's wiring, the acknowledgement commands and mediators, a
// teacher, one class with its roster and a shown navigator holding Host. The tests talk to the
// panels through it and script the replies on its server.
struct AckWiring : classtest::Wiring {
    std::unique_ptr<ViewNavigator> nav;
    Host* screen = nullptr;
    // Texts of the FAILED pop-ups in order of arrival, so a test can check both that a refusal was
    // reported and that it was reported once.
    QStringList popups;
    // Context object for the bus listeners, those added by start() and those the tests add
    // themselves.
    QObject ctx;

    // Reports failure by its return value because QVERIFY only works in a function returning void;
    // callers wrap the call in QVERIFY. With rosterLoaded false the class is selected but its
    // children stay unset, which the panels treat as a roster still to be loaded, not as an empty
    // class.
    bool start(bool rosterLoaded = true)
    {
        ScreenManager::init(960, 640, 960, 640);
        // The sheet is loaded only if no earlier start() in this run has done so.
        if (!UIAtlas::assetBase().isLoaded() && !UIAtlas::assetBase().loadSheetNow(UIAtlas::SHEET_NAME))
            return false;
        if (!Wiring::start())
            return false;
        // Mapped before the navigator exists, since that is handed the same mediators and the
        // screen's views come up through it.
        AcknowledgementWiring::map(context.commands(), context.mediators());
        // The class must be in the list before it can be chosen, and chosen before the roster is
        // hung on selectedClass below. Its id comes back as the classId "12" of the status
        // request.
        classes().init(QJsonArray{classtest::classObject(12, "Class A")});
        classes().changeCurrentClass(12);
        auto t = std::make_shared<Teacher>();
        // Comes back as the teacherId "501" in the reminder request.
        t->id = 501;
        teachers().teacher = t;
        if (rosterLoaded) {
            ChildList roster;
            // The ids the server rows refer to. A row finds its Child by id, so a row for an id
            // outside 31 to 33 would have no child behind it.
            for (int id : {31, 32, 33}) {
                auto c = std::make_shared<Child>();
                c->id = id;
                c->name = QStringLiteral("Child %1").arg(id);
                roster << c;
            }
            classes().selectedClass->children = roster;
        }
        bus().listen<MessagePopUpEvent>(MessagePopUpEvent::FAILED, &ctx,
                                        [this](const MessagePopUpEvent& e) { popups << e.data.toString(); });
        nav = std::make_unique<ViewNavigator>(context.mediators());
        nav->resize(640, 960);
        nav->setFirstView(new View);
        screen = new Host;
        nav->pushView(screen);
        nav->show();
        return true;
    }
    // Takes the widgets down first, while popups, ctx and the base class's bus and server still
    // exist. Left to the member order, nav would go last of these members, because it is declared
    // first.
    ~AckWiring() { nav.reset(); }
    // Looked up by state at each call and not stored. The state has to be the one registered for
    // that view type in Host.
    AcknowledgementView* status() const { return screen->panel<AcknowledgementView>(STATUS); }
    ReminderView* reminders() const { return screen->panel<ReminderView>(REMINDER); }
    ViewedDateView* viewed() const { return screen->panel<ViewedDateView>(VIEWED); }
    // The id is what the server handlers and request checks tell items apart by. No cut-off day is
    // set here; reminderButtonByCutOff adds its own.
    AckItem item(int id, const QString& title = QStringLiteral("Zoo trip")) const
    {
        AckItem a;
        a.itemId = id;
        a.title = title;
        a.date = QStringLiteral("2026-12-20 10:00:00");
        a.option = {4, {}, {}};
        return a;
    }
    // Runs the event loop until the indicator is down, for 15 seconds at most. It returns true at
    // once if no indicator is up, so call it after the request has started. It tells that the wait
    // on screen has ended, not that every reply is in: the late-reply tests count the ending
    // events for that.
    bool idle()
    {
        return QTest::qWaitFor([this] { return !screen->statusSpinner(); }, 15000);
    }
};

// Each test that needs a screen builds its own AckWiring in w, so no roster, server handler or
// pop-up carries over from one test or data row to the next.
class TestAckPanels : public QObject {
    Q_OBJECT
    std::unique_ptr<AckWiring> w;

private slots:
    // QtTest calls this after every test function and data row, also when a check failed and the
    // function returned early. For tests that never filled w the reset does nothing.
    void cleanup() { w.reset(); }

    void viewedDateForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // Seconds are dropped, not rounded, and the year is cut to two digits: 14:07:09 is shown
        // as 14:07.
        QTest::newRow("date and time") << "2026-03-05 14:07:09"
                                       << "05-Mar-26 14:07";
        QTest::newRow("without seconds") << "2026-03-05 14:07"
                                         << "05-Mar-26 14:07";
        QTest::newRow("day month-name year") << "5 March 2026 14:07"
                                             << "05-Mar-26 14:07";
        QTest::newRow("two-digit day, any case") << "25 december 2026 09:30"
                                                 << "25-Dec-26 09:30";
        QTest::newRow("the empty value") << "0000-00-00 00:00:00"
                                         << "";
        QTest::newRow("nothing") << ""
                                 << "";
        QTest::newRow("no month of that name") << "5 Smarch 2026 14:07"
                                               << "";
        // A day the calendar lacks gives an empty text; it does not roll over to 2 March.
        QTest::newRow("no such day") << "2026-02-30 10:00:00"
                                     << "";
        // The whole text has to fit a known form. A valid date at the start is not enough.
        QTest::newRow("text after it") << "2026-03-05 14:07:09 and more"
                                       << "";
    }
    void viewedDateForms()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // The folder is made before the configuration is loaded from it. Screen and server are not
        // needed here, so no AckWiring is started.
        classtest::sandbox().makeApplicationFolder();
        QVERIFY(AppConfig::loadNow());
        QCOMPARE(AckDates::shownViewed(text), shown);
    }

    void recordsAndIds()
    {
        classtest::sandbox().makeApplicationFolder();
        QVERIFY(AppConfig::loadNow());
        auto c = std::make_shared<Child>();
        c->id = 32;
        const ChildList roster{c};
        const Acknowledge a = Acknowledge::parse(ackRow(32, "2026-01-02 03:04:05", "true"), roster);
        // Compares the shared pointers: the record refers to the roster's own Child, not to an
        // equal copy.
        QCOMPARE(a.child, c);
        QVERIFY(a.consent);
        QVERIFY(a.viewed());
        // A child missing from the roster: the id is kept, here read from text, while child stays
        // null, so code using a record has to allow for that. The word "yes" does not count as
        // consent, whereas "true" above does.
        const Acknowledge stranger = Acknowledge::parse(QJsonObject{{"childId", "77"}, {"consent", "yes"}}, roster);
        QVERIFY(!stranger.child);
        QCOMPARE(stranger.childId, 77);
        QVERIFY(!stranger.consent);
        // Without a loaded roster even a known id finds no child, and parsing still succeeds.
        QVERIFY(!Acknowledge::parse(ackRow(32), std::nullopt).child);
        // The exact text matters because it goes out as a request field: an array of objects, each
        // with an id, without spaces and in the order given. The next check confirms that it is
        // also valid JSON.
        const QString ids = Reminder::childIdsText({31, 33});
        QCOMPARE(ids, QString("[{\"id\":31},{\"id\":33}]"));
        QCOMPARE(QJsonDocument::fromJson(ids.toUtf8()).array().size(), 2);
    }

    // The not-acknowledged tab's reply comes after the teacher has moved to the other tab:
    // it fills nothing, and the tab shown keeps its own rows and count.
    void lateStatusReplyFillsNoOtherTab()
    {
        w = std::make_unique<AckWiring>();
        QVERIFY(w->start());
        // The two tabs differ only in ackStatus. The "false" request, sent first, is held back, so
        // the replies arrive in the opposite order to the requests.
        w->server.on("getAcknowledgementsStatus", [](const HttpRequest& r) {
            if (r.field("ackStatus") == "false")
                return TestResponse::ok({{"acknowledgements", QJsonArray{ackRow(31), ackRow(32)}}}).delayed(600);
            return TestResponse::ok({{"acknowledgements", QJsonArray{ackRow(33, "2026-12-21 08:00:00", "1")}}});
        });
        // Counts finished requests, including the one whose rows are dropped. Without it the test
        // could end before the late reply came and would prove nothing.
        int endings = 0;
        w->bus().listen<AcknowledgementEvent>(AcknowledgementEvent::GET_ACKNOWLEDGE_STATUS_DONE, &w->ctx,
                                              [&](const AcknowledgementEvent&) { ++endings; });
        AckOpen::status(*w->screen, STATUS, w->bus(), w->classes(), w->item(800), "ClassNews");
        QVERIFY(w->screen->statusSpinner());
        // The click comes while the first request is still open, which is what makes that reply
        // late.
        w->status()->tab(true)->click();
        // Both requests must have reached the server before the wait is judged; otherwise the end
        // of the indicator would not show that the second tab had been asked for.
        QVERIFY(QTest::qWaitFor([&] { return w->server.requests("getAcknowledgementsStatus").size() == 2; }, 15000));
        QVERIFY(w->idle());
        QCOMPARE(w->status()->acknowledgements().size(), 1);
        // The late reply arrives and is dropped.
        QVERIFY(QTest::qWaitFor([&] { return endings == 2; }, 15000));
        // The same check as before the late reply. Had that reply been taken, there would be two
        // rows, for children 31 and 32.
        QCOMPARE(w->status()->acknowledgements().size(), 1);
        QCOMPARE(w->status()->acknowledgements().at(0).childId, 33);
        QVERIFY(w->status()->reminder().acknowledgementStatus);
        // The count belongs to the tab whose rows were loaded. The other tab must not gain a "(2)"
        // from the dropped reply.
        QVERIFY(w->status()->tab(true)->text().endsWith("(1)"));
        QVERIFY(!w->status()->tab(false)->text().contains('('));
        // With the acknowledged tab shown there is nobody to remind, so the button is off.
        QVERIFY(!w->status()->reminderButton()->isEnabled());
        const HttpRequest first = w->server.requests("getAcknowledgementsStatus").at(0);
        QCOMPARE(first.field("itemId"), QString("800"));
        QCOMPARE(first.field("modType"), QString("ClassNews"));
        QCOMPARE(first.field("classId"), QString("12"));
    }

    // The reminder button follows the item's cut-off day: shown up to the day itself, hidden
    // from the next day on; "0000-00-00" stands for a day long past and hides it. The day is
    // the centre's (GMT+08:00): at 01:00 there on the next day it has passed although the
    // device's day (UTC here) may still be the cut-off day, and at 23:00 there on the day
    // itself it has not.
    void reminderButtonByCutOff_data()
    {
        QTest::addColumn<QDateTime>("now");  // invalid: the clock
        QTest::addColumn<QString>("cutOff");
        QTest::addColumn<bool>("shown");
        // Worked out in the centre's zone, 8 * 3600 seconds ahead of UTC, so the rows built from
        // it hold whatever zone the machine runs in.
        const QDate today = Clock::now().toTimeZone(QTimeZone(8 * 3600)).date();  // the centre's day
        QTest::newRow("today") << QDateTime() << today.toString("yyyy-MM-dd") << true;
        QTest::newRow("next week") << QDateTime() << today.addDays(7).toString("yyyy-MM-dd") << true;
        QTest::newRow("yesterday") << QDateTime() << today.addDays(-1).toString("yyyy-MM-dd") << false;
        QTest::newRow("no date") << QDateTime() << "0000-00-00" << false;
        // Fixed instants in May 2024, given in UTC; add eight hours for the centre's time.
        const auto utc = [](int day, int h) { return QDateTime(QDate(2024, 5, day), QTime(h, 0), QTimeZone::utc()); };
        // 17:00 UTC on the 3rd is 01:00 on the 4th at the centre, so the cut-off day is over.
        QTest::newRow("next day there, the day here") << utc(3, 17) << "2024-05-03" << false;
        // 15:00 UTC is 23:00 at the centre, still on the 3rd.
        QTest::newRow("the day there") << utc(3, 15) << "2024-05-03" << true;
        QTest::newRow("with a time, next day there") << utc(3, 17) << "2024-05-03 10:00:00" << false;
        // 20:00 UTC on the 2nd is already 04:00 on the 3rd at the centre, so this is the cut-off
        // day itself.
        QTest::newRow("the day before here, the day there") << utc(2, 20) << "2024-05-03" << true;
    }
    void reminderButtonByCutOff()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, cutOff);
        QFETCH(bool, shown);
        w = std::make_unique<AckWiring>();
        QVERIFY(w->start());
        // Set before the panel opens, because the panel compares the cut-off day with this clock.
        // An invalid value leaves the real time in force, as the first four rows need.
        Clock::setNow(now);
        w->server.on("getAcknowledgementsStatus", TestResponse::ok({{"acknowledgements", QJsonArray{ackRow(31)}}}));
        AckItem item = w->item(806);
        item.cutOffDate = cutOff;
        AckOpen::status(*w->screen, STATUS, w->bus(), w->classes(), item, "ClassNews");
        QVERIFY(w->idle());
        // Asks whether the button would show if its panel did, so the result rests on the button's
        // own setting and not on the state of the windows above it.
        QCOMPARE(w->status()->reminderButton()->isVisibleTo(w->status()), shown);
        Clock::setNow(QDateTime());
    }

    // The not-acknowledged rows hand exactly their children to the reminder panel, which asks
    // to acknowledge; what goes out are the ids of the ticked rows, as JSON.
    void handOffToTheReminder()
    {
        w = std::make_unique<AckWiring>();
        QVERIFY(w->start());
        // 33 comes before 31 on purpose of the order check below: the reminder's rows keep the
        // reply's order, not the roster's.
        w->server.on("getAcknowledgementsStatus", TestResponse::ok({{"acknowledgements", QJsonArray{ackRow(33), ackRow(31)}}}));
        // Answers with one result for each id it was sent, so the result list shows what the
        // request really contained.
        w->server.on("sendReminder", [](const HttpRequest& r) {
            QJsonArray results;
            for (const QJsonValue& v : QJsonDocument::fromJson(r.field("childIds").toUtf8()).array())
                results.append(QJsonObject{{"childId", v["id"]}, {"sentVia", "Email_Push"}, {"error", ""}});
            return TestResponse::ok({{"remindedList", results}});
        });
        AckOpen::status(*w->screen, STATUS, w->bus(), w->classes(), w->item(801), "ClassNews");
        QVERIFY(w->idle());
        QVERIFY(w->status()->reminderButton()->isEnabled());
        w->status()->reminderButton()->click();
        // Checked without a wait: the click itself switches the panel and fills its rows.
        QCOMPARE(w->screen->selectedState(), REMINDER);
        ReminderView* r = w->reminders();
        QCOMPARE(r->checkRows().size(), 2);
        QCOMPARE(r->checkRows().at(0)->child()->id, 33);
        // Set by the hand-over from the status panel. It selects Text34 as the instruction, where
        // a reminder opened directly shows Text52, and it goes out as isAcknowledge "true".
        QVERIFY(r->reminder().isAcknowledge);
        QCOMPARE(r->instruction()->text(), AppConfig::sys(msgkey::sys::Text34));
        QVERIFY(r->checkAll()->isChecked());
        // Unticks child 31, leaving 33 as the only id to send.
        r->checkRows().at(1)->setTicked(false);
        QVERIFY(r->send());
        QVERIFY(w->idle());
        const HttpRequest sent = w->server.requests("sendReminder").at(0);
        QCOMPARE(sent.field("childIds"), QString("[{\"id\":33}]"));
        QCOMPARE(sent.field("isAcknowledge"), QString("true"));
        QCOMPARE(sent.field("teacherId"), QString("501"));
        // The results take the place of the check rows in the same list, and OK is hidden so that
        // nothing more can be sent from here.
        QVERIFY(r->showingResults());
        QCOMPARE(r->instruction()->text(), AppConfig::sys(msgkey::sys::Text51));
        QVERIFY(!r->okButton()->isVisible());
        QCOMPARE(r->list()->count(), 1);
        // The cast holds only while results are shown; before that the list has check rows.
        // "Email_Push" names two channels and so gives two images, e-mail first.
        QCOMPARE(static_cast<ReminderResultItem*>(r->list()->getItemAt(0))->images(),
                 (QStringList{"EmailSent", "LintraParentIcon"}));
    }

    // The reminder's check boxes are a finger's size, as the visual check's: the rows' and
    // the check-all bar's.
    void reminderCheckBoxesAreFingerSized_data()
    {
        QTest::addColumn<bool>("checkAll");
        QTest::newRow("row") << false;
        QTest::newRow("check all") << true;
    }
    void reminderCheckBoxesAreFingerSized()
    {
        QFETCH(bool, checkAll);
        w = std::make_unique<AckWiring>();
        QVERIFY(w->start());
        AckOpen::reminder(*w->screen, REMINDER, w->bus(), w->classes(), w->item(806), "ClassNews");
        ReminderView* r = w->reminders();
        QVERIFY(!r->checkRows().isEmpty());
        // The check-all box is handed out directly, while a row's box has to be found inside the
        // row widget.
        QCheckBox* box = checkAll ? r->checkAll() : r->checkRows().at(0)->findChild<QCheckBox*>();
        QVERIFY(box);
        // Measures the square the style really draws. The widget's own size would not do, as it
        // can be larger than its indicator.
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        // Scaled like the rest of the screen, so the expected size follows the ScreenManager
        // set-up in start().
        const int side = ScreenManager::px(40);  // the visual check's box
        QCOMPARE(indicator.size(), QSize(side, side));
    }

    // Each reminder result's parent-app phone icon stands out from what lies behind it in the
    // app (whose own colour is the icon's).
    void reminderPhoneIconStandsOut()
    {
        w = std::make_unique<AckWiring>();
        QVERIFY(w->start());
        // Set before the reminder opens, so the icon is judged against the colour it has in the
        // app and not against the default palette.
        QPalette app = w->nav->palette();  // the app's own colour, as its root view sets it
        app.setColor(QPalette::Window, QColor::fromRgb(0x8599E0));
        w->nav->setPalette(app);
        w->server.on(
            "sendReminder",
            TestResponse::ok({{"remindedList", QJsonArray{QJsonObject{{"childId", 31}, {"sentVia", "Push"}, {"error", ""}}}}}));
        AckOpen::reminder(*w->screen, REMINDER, w->bus(), w->classes(), w->item(807), "ClassNews");
        ReminderView* r = w->reminders();
        QVERIFY(r->send());
        QVERIFY(w->idle());
        QVERIFY(r->showingResults());
        // Found by object name, the same name that images() lists for a push.
        auto* icon = r->list()->getItemAt(0)->findChild<QLabel*>(QStringLiteral("LintraParentIcon"));
        QVERIFY(icon);
        // Lets pending layout and paint work finish, so that the icon's position below is its
        // final one.
        QCoreApplication::processEvents();
        // Grabs that part of the whole navigator, not the icon alone, so whatever its parents
        // paint behind it is in the picture too.
        const QImage shown = w->nav->grab(QRect(icon->mapTo(w->nav.get(), QPoint(0, 0)), icon->size())).toImage();
        QVERIFY(!shown.isNull());
        // The corner pixel stands for the background, which supposes that the icon's drawing does
        // not reach its corner.
        const QColor ground = shown.pixelColor(0, 0);
        int standingOut = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                // A pixel counts when its three channel differences add up to more than 90: 31 in
                // each channel gives 93 and counts, 30 in each gives exactly 90 and does not. This
                // leaves out faint blending.
                const QColor c = shown.pixelColor(x, y);
                if (std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) + std::abs(c.blue() - ground.blue()) >
                    90)
                    ++standingOut;
            }
        // More than a twentieth of the area must stand out. For an icon of 40 by 40 pixels that is
        // 1600 / 20 = 80, so at least 81 pixels. The count is printed on failure.
        QVERIFY2(standingOut > shown.width() * shown.height() / 20, qPrintable(QString::number(standingOut)));
    }

    // A new entry starts empty with OK disabled (the rows of the earlier item never send);
    // the check-all bar and the rows keep OK and the box in step.
    void reminderEntryAndTicks()
    {
        w = std::make_unique<AckWiring>();
        QVERIFY(w->start());
        AckOpen::reminder(*w->screen, REMINDER, w->bus(), w->classes(), w->item(802), "ClassNews");
        ReminderView* r = w->reminders();
        // Opened directly, the panel lists the whole roster, all ticked, and that is why OK is on
        // from the start.
        QCOMPARE(r->checkRows().size(), 3);
        QVERIFY(r->okButton()->isEnabled());
        QCOMPARE(r->instruction()->text(), AppConfig::sys(msgkey::sys::Text52));
        // With everything ticked the first tap clears all rows, which also turns OK off; the
        // second ticks them all again.
        r->tapCheckAll();
        QVERIFY(!r->okButton()->isEnabled());
        QVERIFY(!r->checkAll()->isChecked());
        r->tapCheckAll();
        QVERIFY(r->okButton()->isEnabled());
        // The click lands on the row widget, so the whole row is a target and not just its box.
        // One cleared row takes the check-all mark away, but the two still ticked keep OK on.
        QTest::mouseClick(r->checkRows().at(0), Qt::LeftButton);
        QVERIFY(!r->checkRows().at(0)->ticked());
        QVERIFY(!r->checkAll()->isChecked());
        QVERIFY(r->okButton()->isEnabled());
        // Another item opened while the roster has to load: nothing of the earlier list is left.
        w->classes().selectedClass->children.reset();
        // Leaves the reminder panel first, so that the next open is a fresh entry into that state.
        w->screen->setSelectedState(STATUS);
        AckOpen::reminder(*w->screen, REMINDER, w->bus(), w->classes(), w->item(803), "ClassNews");
        // Checked straight after opening, with no wait: the old rows must be gone before the
        // roster arrives, not when it does.
        QCOMPARE(r->list()->count(), 0);
        QVERIFY(!r->okButton()->isEnabled());
        // send() refuses by itself and returns false, so a call that bypasses the disabled button
        // sends nothing either.
        QVERIFY(!r->send());
        QVERIFY(w->server.requests("sendReminder").isEmpty());
    }

    void rosterNotLoaded_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("status") << STATUS;
        QTest::newRow("reminder") << REMINDER;
        QTest::newRow("viewed") << VIEWED;
    }
    // The roster load fails: the indicator comes down and the panel says so; no request.
    void rosterNotLoaded()
    {
        QFETCH(int, state);
        w = std::make_unique<AckWiring>();
        QVERIFY(w->start(false));
        int rosterAsked = 0;
        // Registered before the panel opens, because the roster is asked for during the AckOpen
        // call and the count is checked right after it.
        w->bus().listen<ClassEvent>(ClassEvent::GET_CLASS_LIST, &w->ctx, [&](const ClassEvent&) { ++rosterAsked; });
        if (state == STATUS)
            AckOpen::status(*w->screen, state, w->bus(), w->classes(), w->item(804), "ClassNews");
        else if (state == REMINDER)
            AckOpen::reminder(*w->screen, state, w->bus(), w->classes(), w->item(804), "ClassNews");
        else
            AckOpen::viewed(*w->screen, state, w->bus(), w->classes(), w->item(804), "ClassNews");
        QCOMPARE(rosterAsked, 1);
        QVERIFY(w->screen->statusSpinner());
        // The test plays the part of the class loader here. The indicator has to come down within
        // this dispatch, as no event loop runs before the next check.
        w->bus().dispatch(ClassEvent(ClassEvent::CLASS_LIST_NOT_LOADED));
        QVERIFY(!w->screen->statusSpinner());
        const QString text = AppConfig::sys(msgkey::sys::newsNoRoster);
        QWidget* panel = w->screen->panel(state);
        QVERIFY(!panel->findChildren<QLabel*>().isEmpty());
        // The panel may hold several labels, so one visible label with exactly this text is
        // enough. A hidden one does not count.
        bool shown = false;
        for (QLabel* l : panel->findChildren<QLabel*>())
            shown = shown || (l->text() == text && l->isVisibleTo(panel));
        QVERIFY(shown);
        // No request of any name, so the panel did not ask for its rows without a roster.
        QVERIFY(w->server.requests().isEmpty());
    }

    // A refusal names its reason; a transport failure its text; the check list stays.
    void refusedReminderShowsTheReason()
    {
        w = std::make_unique<AckWiring>();
        QVERIFY(w->start());
        w->server.on("sendReminder", TestResponse::failure("Reminders are limited to one a day.", 0));
        AckOpen::reminder(*w->screen, REMINDER, w->bus(), w->classes(), w->item(805), "ClassNews");
        QVERIFY(w->reminders()->send());
        // Up as soon as send() returns, before the server has answered.
        QVERIFY(w->screen->statusSpinner());
        QVERIFY(w->idle());
        QCOMPARE(w->popups.size(), 1);
        // Only contained, so the pop-up may put other words around the server's reason.
        QVERIFY(w->popups.at(0).contains("Reminders are limited to one a day."));
        // All three rows are still there, so the teacher can try again without opening the item
        // anew.
        QCOMPARE(w->reminders()->checkRows().size(), 3);
        QVERIFY(!w->reminders()->showingResults());
    }

    // Viewers of the first item arrive after the second item was opened: not shown.
    void lateViewersFillNoOtherItem()
    {
        w = std::make_unique<AckWiring>();
        QVERIFY(w->start());
        // Item 806 gets two rows but late, any other item one row at once, so the count alone
        // tells whose reply filled the list.
        w->server.on("getViewedDateInfo", [](const HttpRequest& r) {
            if (r.field("itemId") == "806")
                return TestResponse::ok(
                           {{"data", QJsonArray{ackRow(31, "5 March 2026 14:07"), ackRow(32, "5 March 2026 14:07")}}})
                    .delayed(600);
            return TestResponse::ok({{"data", QJsonArray{ackRow(33, "2026-03-06 10:00:00")}}});
        });
        int endings = 0;
        w->bus().listen<ViewDateEvent>(ViewDateEvent::GET_VIEWED_DATE_INFO_DONE, &w->ctx,
                                       [&](const ViewDateEvent&) { ++endings; });
        AckOpen::viewed(*w->screen, VIEWED, w->bus(), w->classes(), w->item(806), "ClassNews");
        // Moving away and back makes the second open a new entry into the viewed-by panel while
        // the first request is still running.
        w->screen->setSelectedState(STATUS);
        AckOpen::viewed(*w->screen, VIEWED, w->bus(), w->classes(), w->item(807, "Sports day"), "ClassNews");
        QVERIFY(w->idle());
        // Both replies must be in before the list is checked. idle() can return after the second
        // item's reply alone.
        QVERIFY(QTest::qWaitFor([&] { return endings == 2; }, 15000));
        QCOMPARE(w->viewed()->list()->count(), 1);
        auto* row = static_cast<AcknowledgeItem*>(w->viewed()->list()->getItemAt(0));
        QCOMPARE(row->record().childId, 33);
        // The date line is the label, a space and the date in the form viewedDateForms checks:
        // "2026-03-06 10:00:00" becomes "06-Mar-26 10:00".
        QCOMPARE(row->dateLine(), AppConfig::ui(msgkey::ui::Label58) + " 06-Mar-26 10:00");
    }

    void emptyAndFailedReplies_data()
    {
        QTest::addColumn<TestResponse>("reply");
        QTest::addColumn<QString>("text");
        // The text column holds either a message key, which begins with "Text", or the literal
        // text expected. Keys are looked up in the test itself, since this function runs before
        // start().
        QTest::newRow("empty list") << TestResponse::ok({{"data", QJsonArray{}}}) << msgkey::sys::Text46.toString();
        // A reply without "data" counts as an empty list, whereas "data" of the wrong type, in the
        // last row, is an error with a text of its own.
        QTest::newRow("no list") << TestResponse::ok({}) << msgkey::sys::Text46.toString();
        QTest::newRow("refused") << TestResponse::failure("No such item") << "No such item";
        QTest::newRow("wrong shape") << TestResponse::ok({{"data", "rows"}}) << msgkey::sys::Text11.toString();
    }
    void emptyAndFailedReplies()
    {
        QFETCH(TestResponse, reply);
        QFETCH(QString, text);
        w = std::make_unique<AckWiring>();
        QVERIFY(w->start());
        w->server.on("getViewedDateInfo", reply);
        AckOpen::viewed(*w->screen, VIEWED, w->bus(), w->classes(), w->item(808), "ClassNews");
        QVERIFY(w->idle());
        // Text46 is turned into its message here, while "No such item" is compared as it stands. A
        // literal beginning with "Text" would be taken for a key.
        const QString expected = text.startsWith("Text") ? AppConfig::sysMsg().text(text) : text;
        bool shown = false;
        for (QLabel* l : w->viewed()->findChildren<QLabel*>())
            shown = shown || (l->text() == expected && l->isVisibleTo(w->viewed()));
        QVERIFY2(shown, qPrintable(expected));
        // The text is itself an item of the list, so a count of one means that no row stands
        // beside it.
        QCOMPARE(w->viewed()->list()->count(), 1);  // the text alone
    }
};

// The test class is declared in this source file, so its moc output has to be included here as
// well for Q_OBJECT to link.
LINTRA_TEST_MAIN(TestAckPanels)
#include "TestAckPanels.moc"
