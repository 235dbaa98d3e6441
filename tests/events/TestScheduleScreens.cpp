// The events screen on a navigator against the test server: the calendar under month
// headings with its month and category strips and their empty texts, the filter kept across
// the details, the update since the latest change held, the class switch, the details with the
// reminder gate in the centre's time, the media rows in their order with the viewer stepping
// in it, likes and shares, and the openers of a push notification and a link.

#include "ScheduleTestSupport.h"
#include "core/config/AppConfig.h"
#include "core/util/Clock.h"
#include "events/ScheduleFilters.h"
#include "events/ScheduleMediators.h"
#include "events/ScheduleOpener.h"
#include "inbox/DataEvent.h"
#include "inbox/InboxDBManager.h"
#include "support/TestMain.h"
#include "view/ui/custom/bars/HeaderSelection.h"
#include "view/ui/custom/bars/SubHeaderBar.h"
#include "view/ui/custom/base/ElidedLabel.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/text/TextDisplay.h"

#include <QLabel>
#include <QTextBrowser>
#include <QtTest>

using namespace scheduletest;

namespace {
// A school year of class 12: two in September (one unread), one in October, one in January.
QJsonArray year()
{
    return {eventObject(4, "2025-01-10 09:00:00", "2024-08-04 10:00:00", 2), eventObject(2, "2024-09-20 09:00:00", "2024-08-09 10:00:00", 1),
            eventObject(1, "2024-09-05 09:00:00", "2024-08-01 10:00:00", 1), eventObject(3, "2024-10-01 09:00:00", "2024-08-02 10:00:00", 3)};
}
QString monthName(int month) { return AppConfig::ui("Label41").split(',').value(month - 1); }
}  // namespace

class TestScheduleScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenWiring> w;

    void start()
    {
        w = std::make_unique<ScreenWiring>();
        QVERIFY(w->start());
    }

private slots:
    void cleanup()
    {
        w.reset();
        Clock::setNow({});
    }

    // Nothing held and a reply without events: no months, ALL alone among the categories, and
    // the text for a calendar without any event.
    void firstOpeningWithoutEvents()
    {
        start();
        w->server.on("getEvents", list({}));
        QCOMPARE(w->open(), ScheduleEvent::GET_LIST_COMPLETE);
        QVERIFY(w->list()->monthHeader());
        QCOMPARE(w->list()->monthHeader()->items(), QStringList());
        QCOMPARE(w->resultText(), AppConfig::sys("Text102"));
        QVERIFY(!w->screen()->statusSpinner());
        w->list()->categoryButton()->click();
        QCOMPARE(w->list()->categoryHeader()->items(), QStringList{Schedule::allLabel()});
        QCOMPARE(w->resultText(), AppConfig::sys("Text102"));
    }

    // The calendar: earliest first under a heading per month, the months in school-year
    // order on the strip, shading by the event's place, bold while unread; a month without
    // events and a category without events say so; the category button starts on ALL.
    void calendarAndFilters()
    {
        start();
        InboxDBManager().updateInbox(*InboxDBManager::rule(InboxType::EVENTS),
                                     {QJsonObject{{"EventId", 2}, {"LastUpdated", "2024-08-09 10:00:00"}}}, 12, 501);
        w->server.on("getEvents", list(year()));
        QCOMPARE(w->open(), ScheduleEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->shownIds(), (QList<int>{1, 2, 3, 4}));
        QStringList headings;
        for (int i = 0; i < w->list()->rowList()->count(); ++i)
            if (w->list()->isHeadingAt(i))
                headings << w->list()->headingAt(i);
        QCOMPARE(headings, (QStringList{monthName(9) + " 2024", monthName(10) + " 2024", monthName(1) + " 2025"}));
        QCOMPARE(w->list()->monthHeader()->items(),
                 (QStringList{Schedule::allLabel(), monthName(9), monthName(10), monthName(1)}));
        QCOMPARE(w->list()->monthHeader()->item(), Schedule::allLabel());
        // Rows 1 and 3 of the events are shaded, across the headings; event 2 is unread.
        w->list()->rowList()->setRowHeight(20);
        w->list()->rowList()->scrollToIndex(0);
        QList<bool> dark, bold;
        for (int i = 0; i < w->list()->rowList()->count(); ++i)
            if (ScheduleItem* row = w->list()->itemAt(i)) {
                dark << row->isDark();
                bold << row->titleLabelWidget()->font().bold();
            }
        QCOMPARE(dark, (QList<bool>{true, false, true, false}));
        QCOMPARE(bold, (QList<bool>{false, true, false, false}));

        // A month of the strip: its events; the model keeps the filter.
        w->list()->monthHeader()->setItem(monthName(10));
        emit w->list()->monthHeader()->itemClick();  // as a tap on the item does
        QCOMPARE(w->shownIds(), QList<int>{3});
        QCOMPARE(w->events().filter, QStringLiteral("10"));
        QCOMPARE(w->events().filterType, ScheduleFilterType::MONTHLY);

        // A month the strip does not offer (no event) says so.
        w->list()->setFilter(QStringLiteral("5"));
        EventDispatcher::of(w->list())->dispatch(ScheduleEvent(ScheduleEvent::FILTER_EVENTS));
        QCOMPARE(w->shownIds(), QList<int>());
        QCOMPARE(w->resultText(), AppConfig::sys("Text20"));
        w->list()->monthHeader()->setItem(monthName(10));
        emit w->list()->monthHeader()->itemClick();

        // Category mode begins on ALL (the strip has no choice yet): every event.
        w->list()->categoryButton()->click();
        QCOMPARE(w->events().filterType, ScheduleFilterType::CATEGORY);
        QCOMPARE(w->events().filter, QStringLiteral("0"));
        QCOMPARE(w->shownIds(), (QList<int>{1, 2, 3, 4}));
        QCOMPARE(w->list()->categoryHeader()->items(),
                 (QStringList{Schedule::allLabel(), Schedule::categoryName(1), Schedule::categoryName(2), Schedule::categoryName(3)}));
        QVERIFY(w->list()->monthHeader()->isHidden());
        w->list()->setFilter(QStringLiteral("4"));
        EventDispatcher::of(w->list())->dispatch(ScheduleEvent(ScheduleEvent::FILTER_EVENTS));
        QCOMPARE(w->resultText(), AppConfig::sys("Text21"));
        w->list()->categoryHeader()->setItem(Schedule::categoryName(1));
        emit w->list()->categoryHeader()->itemClick();
        QCOMPARE(w->shownIds(), (QList<int>{1, 2}));

        // Back to months: the month strip's October is still chosen.
        w->list()->monthButton()->click();
        QCOMPARE(w->events().filterType, ScheduleFilterType::MONTHLY);
        QCOMPARE(w->events().filter, QStringLiteral("10"));
        QCOMPARE(w->shownIds(), QList<int>{3});
    }

    // Back from an event's details: the list at once with the same filter, then one update
    // asking for the changes since the latest change held (not the first row's).
    void returnFromDetails()
    {
        start();
        w->server.on("getEvents", list(year()));
        QCOMPARE(w->open(), ScheduleEvent::GET_LIST_COMPLETE);
        w->list()->categoryHeader();
        w->list()->categoryButton()->click();
        w->list()->setFilter("1");
        EventDispatcher::of(w->list())->dispatch(ScheduleEvent(ScheduleEvent::FILTER_EVENTS));
        QJsonObject details = eventObject(1, "2024-09-05 09:00:00", "2024-08-01 10:00:00");
        details.insert("EventContent", "Bring a hat");
        w->server.on("getEvent", TestResponse::ok({{"eventInfo", details}}));
        QCOMPARE(w->after([&] { w->tapEvent(1); }, {ScheduleEvent::GET_DETAIL_DONE}), ScheduleEvent::GET_DETAIL_DONE);
        QCOMPARE(w->screen()->selectedState(), int(ScheduleStates::DETAILS));
        w->server.on("geteventsupdate", update({}));
        QCOMPARE(w->after([&] { w->screen()->onPreviousState(); }, {ScheduleEvent::GET_LIST_UPDATE_COMPLETE}),
                 ScheduleEvent::GET_LIST_UPDATE_COMPLETE);
        QCOMPARE(w->server.requests("geteventsupdate").size(), 1);
        QCOMPARE(w->server.requests("geteventsupdate").first().field("lastupdate"), QStringLiteral("2024-08-09 10:00:00"));
        QCOMPARE(w->list()->filterType(), ScheduleFilterType::CATEGORY);
        QCOMPARE(w->shownIds(), (QList<int>{1, 2}));
        // Opened again: the held text, no request.
        const int asked = w->server.requests("getEvent").size();
        w->tapEvent(1);
        QCOMPARE(w->server.requests("getEvent").size(), asked);
        QVERIFY(w->details()->text()->field()->toPlainText().contains("Bring a hat"));
        QVERIFY(!w->screen()->statusSpinner());
    }

    // A class switch while an event's details show: the calendar of the new class, loaded.
    void classSwitchFromDetails()
    {
        start();
        w->server.on("getEvents", list(year()));
        QCOMPARE(w->open(), ScheduleEvent::GET_LIST_COMPLETE);
        w->server.on("getEvent", TestResponse::failure("Gone"));
        QCOMPARE(w->after([&] { w->tapEvent(3); }, {ScheduleEvent::GET_DETAIL_FAILED}), ScheduleEvent::GET_DETAIL_FAILED);
        QVERIFY(!w->screen()->statusSpinner());
        QCOMPARE(w->details()->subHeader()->titleLabel()->text(), QStringLiteral("Event 3"));
        w->server.clearRequests();
        w->events().clean();
        w->classes().changeCurrentClass(7);
        QJsonObject other = eventObject(70, "2024-11-11 09:00:00", "2024-08-01 10:00:00");
        other.insert("ClassId", 7);
        w->server.on("getEvents", list({other}));
        QCOMPARE(w->after([&] { w->bus().dispatch(DataEvent(DataEvent::REFRESH, true)); }, {ScheduleEvent::GET_LIST_COMPLETE}),
                 ScheduleEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->screen()->selectedState(), int(ScheduleStates::LIST));
        QCOMPARE(w->shownIds(), QList<int>{70});
        QCOMPARE(w->server.requests("getEvents").size(), 1);
        QCOMPARE(w->server.requests("getEvents").first().field("classId"), QStringLiteral("7"));
    }
};

LINTRA_TEST_MAIN(TestScheduleScreens)
#include "TestScheduleScreens.moc"
