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
#include "core/database/PushNotification.h"
#include "inbox/DataEvent.h"
#include "push/ModuleOpeners.h"
#include "push/PushPayload.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"
#include "inbox/InboxDBManager.h"
#include "acknowledgement/AckPanels.h"
#include "events/ScheduleMediaItem.h"
#include "likes/ShareLikeMediaEvent.h"
#include "likes/ShareSelectionPopup.h"
#include "support/EndsOnce.h"
#include "support/SuiteMain.h"
#include "support/fakes/FakeShareService.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/bars/HeaderSelection.h"
#include "view/ui/custom/bars/SubHeaderBar.h"
#include "view/ui/custom/base/ElidedLabel.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/text/TextDisplay.h"

#include <QLabel>
#include <QTextBrowser>
#include <QTimeZone>
#include <QtTest>

#include <ctime>

using namespace scheduletest;

namespace {
// An event without a picture (no thumbnail to load).
QJsonObject screenEvent(int id, const QString& at, const QString& updated, int category = 1, const QString& title = {})
{
    return eventObject(id, at, updated, category, title, false);
}

// A school year of class 12: two in September (one unread), one in October, one in January.
QJsonArray year()
{
    return {screenEvent(4, "2025-01-10 09:00:00", "2024-08-04 10:00:00", 2),
            screenEvent(2, "2024-09-20 09:00:00", "2024-08-09 10:00:00", 1),
            screenEvent(1, "2024-09-05 09:00:00", "2024-08-01 10:00:00", 1),
            screenEvent(3, "2024-10-01 09:00:00", "2024-08-02 10:00:00", 3)};
}
QString monthName(int month) { return AppConfig::ui(msgkey::ui::Label41).split(',').value(month - 1); }

QJsonObject media(int id, const QString& file, const QString& type, int liked = 0, int likes = 0, int shares = 0)
{
    return {{"id", id},       {"fileType", type}, {"fileTitle", file}, {"url", "http://127.0.0.1/media/D1/" + file},
            {"liked", liked}, {"likes", likes},   {"shares", shares}};
}

// Event 5 with its text and the files video A, picture B, PDF C, picture D, in that order.
QJsonObject withMedia()
{
    QJsonObject o = screenEvent(5, "2024-09-05 09:00:00", "2024-08-01 10:00:00", 1, "Sports day");
    o.insert("EventContent", "Relay races");
    o.insert("mdaArr", QJsonArray{media(51, "a.mp4", "Video"), media(52, "b.jpg", "Picture", 1, 4, 2), media(53, "c.pdf", "PDF"),
                                  media(54, "d.png", "Picture")});
    return o;
}
}  // namespace

class TestScheduleScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenWiring> w;

    // The like that `tap` starts ends once, completed.
    bool likeEnds(const std::function<void()>& tap)
    {
        EndsOnce<ShareLikeMediaEvent> ends(w->bus(), {ShareLikeMediaEvent::SET_EVENT_LIKE_STATUS_COMPLETE},
                                           {ShareLikeMediaEvent::SET_EVENT_LIKE_STATUS_FAILED});
        ends.indicators(w->presenter);
        tap();
        return ends.wait() && ends.completed();
    }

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
        QCOMPARE(w->resultText(), AppConfig::sys(msgkey::sys::Text102));
        QVERIFY(!w->screen()->statusSpinner());
        w->list()->categoryButton()->click();
        QCOMPARE(w->list()->categoryHeader()->items(), QStringList{Schedule::allLabel()});
        QCOMPARE(w->resultText(), AppConfig::sys(msgkey::sys::Text102));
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
        QCOMPARE(w->resultText(), AppConfig::sys(msgkey::sys::Text20));
        w->list()->monthHeader()->setItem(monthName(10));
        emit w->list()->monthHeader()->itemClick();

        // Category mode begins on ALL (the strip has no choice yet): every event.
        w->list()->categoryButton()->click();
        QCOMPARE(w->events().filterType, ScheduleFilterType::CATEGORY);
        QCOMPARE(w->events().filter, QStringLiteral("0"));
        QCOMPARE(w->shownIds(), (QList<int>{1, 2, 3, 4}));
        QCOMPARE(w->list()->categoryHeader()->items(), (QStringList{Schedule::allLabel(), Schedule::categoryName(1),
                                                                    Schedule::categoryName(2), Schedule::categoryName(3)}));
        QVERIFY(w->list()->monthHeader()->isHidden());
        w->list()->setFilter(QStringLiteral("4"));
        EventDispatcher::of(w->list())->dispatch(ScheduleEvent(ScheduleEvent::FILTER_EVENTS));
        QCOMPARE(w->resultText(), AppConfig::sys(msgkey::sys::Text21));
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
        QJsonObject details = screenEvent(1, "2024-09-05 09:00:00", "2024-08-01 10:00:00");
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

    // The rows: pictures, then videos, then the other files, each in the event's order, the
    // pictures and videos numbered for the viewer; the viewer steps through them in that same
    // order, not the event's.
    void mediaRowsAndViewerOrder()
    {
        start();
        w->server.on("getEvents", list({withMedia()}));
        QCOMPARE(w->open(), ScheduleEvent::GET_LIST_COMPLETE);
        w->server.on("getEvent", TestResponse::ok({{"eventInfo", withMedia()}}));
        QCOMPARE(w->after([&] { w->tapEvent(5); }, {ScheduleEvent::GET_DETAIL_DONE}), ScheduleEvent::GET_DETAIL_DONE);
        QList<int> ids, numbers;
        for (ScheduleMediaItem* row : w->details()->mediaRows()) {
            ids << row->attachment().id;
            numbers << row->attachment().no;
        }
        QCOMPARE(ids, (QList<int>{52, 54, 51, 53}));
        QCOMPARE(numbers, (QList<int>{1, 2, 3, 0}));
        const auto& viewer = w->injector().get<AttachmentModel>().attachments;
        QVERIFY(viewer);
        QList<int> stepped;
        for (const Attachment& a : *viewer) {
            stepped << a.id;
            QVERIFY(a.isEventGallery);
        }
        QCOMPARE(stepped, (QList<int>{52, 54, 51}));
        // The rows' kinds: the like mark and counts for pictures and videos, the file name for
        // the PDF; liked shows the liked mark, no like shows no count.
        const QList<ScheduleMediaItem*> rows = w->details()->mediaRows();
        QVERIFY(rows[0]->likedButton()->isVisibleTo(rows[0]) && !rows[0]->likeButton()->isVisibleTo(rows[0]));
        QCOMPARE(rows[0]->likeCount()->text(), QStringLiteral("4"));
        QCOMPARE(rows[0]->shareCount()->text(), QStringLiteral("2"));
        QCOMPARE(rows[1]->likeCount()->text(), QString());
        QVERIFY(!rows[3]->likeButton() && rows[3]->fileName() && rows[3]->downloadButton());
        QCOMPARE(rows[3]->fileName()->text(), QStringLiteral("c.pdf"));
        // Opened again from the list (held with its text): the same viewer order, no request.
        w->injector().get<AttachmentModel>().attachments.reset();
        w->server.on("geteventsupdate", update({}));
        QCOMPARE(w->after([&] { w->screen()->onPreviousState(); }, {ScheduleEvent::GET_LIST_UPDATE_COMPLETE}),
                 ScheduleEvent::GET_LIST_UPDATE_COMPLETE);
        w->tapEvent(5);
        QVERIFY(viewer);
        QCOMPARE(viewer->size(), 3);
        QCOMPARE(viewer->at(0).id, 52);
        QCOMPARE(w->details()->mediaRows().size(), 4);
    }

    // A like from a row goes to the server with the row's state; the answer's count shows in
    // the row and stays with the event.
    void likeFromARow()
    {
        start();
        w->server.on("getEvents", list({withMedia()}));
        QCOMPARE(w->open(), ScheduleEvent::GET_LIST_COMPLETE);
        w->server.on("getEvent", TestResponse::ok({{"eventInfo", withMedia()}}));
        QCOMPARE(w->after([&] { w->tapEvent(5); }, {ScheduleEvent::GET_DETAIL_DONE}), ScheduleEvent::GET_DETAIL_DONE);
        ScheduleMediaItem* row = w->details()->mediaRows().at(1);  // picture D, not liked
        w->server.on("setEventLikeStatus", TestResponse::ok({{"likeInfo", QJsonObject{{"LikeCount", 1}}}}));
        QVERIFY(likeEnds([&] { row->likeButton()->click(); }));
        const HttpRequest sent = w->server.requests("setEventLikeStatus").last();
        QCOMPARE(sent.field("mediaId"), QStringLiteral("54"));
        QCOMPARE(sent.field("likeStatus"), QStringLiteral("1"));
        QCOMPARE(row->likeCount()->text(), QStringLiteral("1"));
        QVERIFY(row->likedButton()->isVisibleTo(row));
        QCOMPARE(w->events().selected()->attachments.at(3).liked, 1);
        // Unliked again: status 0.
        w->server.on("setEventLikeStatus", TestResponse::ok({{"likeInfo", QJsonObject{{"LikeCount", 0}}}}));
        QVERIFY(likeEnds([&] { row->likedButton()->click(); }));
        QCOMPARE(w->server.requests("setEventLikeStatus").last().field("likeStatus"), QStringLiteral("0"));
        QCOMPARE(row->likeCount()->text(), QString());
        QVERIFY(row->likeButton()->isVisibleTo(row));
    }

    // A share from a row: the chooser, then the network with the event's own title; only a
    // share that opened is reported, and its count shows in the row.
    void shareFromARow_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::newRow("a target opens") << true;
        QTest::newRow("nothing opens") << false;
    }
    void shareFromARow()
    {
        QFETCH(bool, opens);
        start();
        FakeShareService service;
        service.opens = opens;
        QJsonObject e = withMedia();
        e.insert("Title", "It''s sports day");
        w->server.on("getEvents", list({e}));
        QCOMPARE(w->open(), ScheduleEvent::GET_LIST_COMPLETE);
        w->server.on("getEvent", TestResponse::ok({{"eventInfo", e}}));
        QCOMPARE(w->after([&] { w->tapEvent(5); }, {ScheduleEvent::GET_DETAIL_DONE}), ScheduleEvent::GET_DETAIL_DONE);
        ScheduleMediaItem* row = w->details()->mediaRows().at(0);
        row->shareButton()->click();
        QVERIFY(w->details()->sharePopup());
        w->server.on("addShareInfo", TestResponse::ok({{"shareInfo", QJsonObject{{"ShareCount", 3}}}}));
        EndsOnce<ShareLikeMediaEvent> ends(w->bus(), {ShareLikeMediaEvent::SUBMIT_SHARE_INFO_COMPLETE},
                                           {ShareLikeMediaEvent::SUBMIT_SHARE_INFO_FAILED});
        QStringList popups;
        QObject ctx;
        w->bus().listen<MessagePopUpEvent>(MessagePopUpEvent::FAILED, &ctx,
                                           [&](const MessagePopUpEvent& e) { popups << e.text(); });
        QTest::mouseClick(w->details()->sharePopup()->facebookButton(), Qt::LeftButton);
        QCOMPARE(service.shares.size(), 1);
        QCOMPARE(service.shares[0].second, eventSharePage(52));
        QCOMPARE(service.titles, QStringList{"It's sports day"});
        if (!opens) {
            QTest::qWait(50);
            QVERIFY(w->server.requests("addShareInfo").isEmpty());
            QCOMPARE(row->shareCount()->text(), QStringLiteral("2"));
            QCOMPARE(popups, QStringList{AppConfig::sys(msgkey::sys::shareNotOpened)});  // said, not silent
            return;
        }
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        QVERIFY(ends.completed());
        QCOMPARE(w->server.requests("addShareInfo").last().field("mediaId"), QStringLiteral("52"));
        QCOMPARE(row->shareCount()->text(), QStringLiteral("3"));
        QVERIFY(popups.isEmpty());
    }

    // The reminder shows once the text is there and while the event is more than a day ahead,
    // its time read in the centre's zone (GMT+08:00) whatever the device's: 09:00 there is
    // 01:00 UTC.
    void reminderGate_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("shown");
        const QDate day(2024, 9, 5);
        QTest::newRow("25 hours ahead") << QDateTime(day.addDays(-2), QTime(0, 0), QTimeZone::utc()) << true;
        QTest::newRow("23 hours ahead") << QDateTime(day.addDays(-1), QTime(2, 0), QTimeZone::utc()) << false;
        QTest::newRow("a day ahead in UTC, 17 hours in the centre")
            << QDateTime(day.addDays(-1), QTime(8, 0), QTimeZone::utc()) << false;
        QTest::newRow("begun") << QDateTime(day, QTime(2, 0), QTimeZone::utc()) << false;
    }
    void reminderGate()
    {
        QFETCH(QDateTime, now);
        QFETCH(bool, shown);
        qputenv("TZ", "UTC");
        tzset();
        start();
        Clock::setNow(now);
        w->server.on("getEvents", list({withMedia()}));
        QCOMPARE(w->open(), ScheduleEvent::GET_LIST_COMPLETE);
        w->server.on("getEvent", TestResponse::ok({{"eventInfo", withMedia()}}));
        QCOMPARE(w->after([&] { w->tapEvent(5); }, {ScheduleEvent::GET_DETAIL_DONE}), ScheduleEvent::GET_DETAIL_DONE);
        QCOMPARE(w->details()->reminderButton()->isVisibleTo(w->screen()), shown);
        if (!shown)
            return;
        // The reminder panel for the event, its roster loaded first.
        w->server.on("getAllChildByClass", TestResponse::ok({{"childList", QJsonArray{}}}));
        w->details()->reminderButton()->click();
        QCOMPARE(w->screen()->selectedState(), int(ScheduleStates::REMINDER));
        QVERIFY(w->screen()->reminderView());
        QCOMPARE(w->screen()->reminderView()->reminder().itemId, 5);
        QCOMPARE(w->screen()->reminderView()->reminder().modType, QStringLiteral("Events"));
    }

    // An event named by a link with the screen closed: the screen opens on its details, which
    // fill when the load ends; with the screen open, a push for another event empties the
    // details and waits for that one (here it fails and says so); back shows the calendar, which
    // loads. A payload whose id is not an id opens nothing.
    void linkAndPushOpeners()
    {
        start();
        QJsonObject details = screenEvent(4, "2024-09-05 09:00:00", "2024-08-01 10:00:00", 1, "From a link");
        details.insert("EventContent", "Body");
        w->server.on("getEvent", TestResponse::ok({{"eventInfo", details}}));
        w->server.on("getEvents", list({screenEvent(4, "2024-09-05 09:00:00", "2024-08-01 10:00:00")}));
        const QString domain = QStringLiteral("demo.lintra");
        const DeepLink::Parsed link =
            DeepLink::parse(DeepLink::SCHEME + domain + "?%7B%22source%22:%22event%22,%22eventId%22:%224%22%7D", domain);
        QVERIFY2(link.payload, qPrintable(link.failure));
        ModuleOpeners& openers = w->injector().get<ModuleOpeners>();
        QCOMPARE(w->after([&] { QVERIFY(openers.open(PushNotification::EVENT, *link.payload)); },
                          {ScheduleEvent::GET_DETAIL_DONE, ScheduleEvent::GET_DETAIL_FAILED}),
                 ScheduleEvent::GET_DETAIL_DONE);
        QVERIFY(w->screen());
        QCOMPARE(w->screen()->selectedState(), int(ScheduleStates::DETAILS));
        QCOMPARE(w->details()->subHeader()->titleLabel()->text(), QStringLiteral("From a link"));
        QVERIFY(w->details()->text()->field()->toPlainText().contains("Body"));
        QVERIFY(!w->screen()->statusSpinner());

        QStringList popups;
        QObject ctx;
        w->bus().listen<MessagePopUpEvent>(MessagePopUpEvent::FAILED, &ctx,
                                           [&](const MessagePopUpEvent& e) { popups << e.data.toString(); });
        w->server.on("getEvent", TestResponse::failure("Gone"));
        QCOMPARE(w->after(
                     [&] {
                         QVERIFY(openers.open(PushNotification::EVENT, {{"source", "event"}, {"eventId", 9}}));
                     },
                     {ScheduleEvent::GET_DETAIL_DONE, ScheduleEvent::GET_DETAIL_FAILED}),
                 ScheduleEvent::GET_DETAIL_FAILED);
        QVERIFY(!w->screen()->statusSpinner());
        QCOMPARE(popups, QStringList{"Gone"});
        QVERIFY(w->details()->subHeader()->titleLabel()->text().isEmpty());
        QCOMPARE(w->server.requests("getEvent").last().field("eventId"), QStringLiteral("9"));
        QCOMPARE(w->server.requests("getEvent").last().field("userId"), QStringLiteral("501"));

        const int asked = w->server.requests("getEvent").size();
        QVERIFY(openers.open(PushNotification::EVENT, {{"source", "event"}, {"eventId", "nine"}}));
        QCOMPARE(w->server.requests("getEvent").size(), asked);

        QCOMPARE(w->after([&] { w->screen()->onPreviousState(); },
                          {ScheduleEvent::GET_LIST_COMPLETE, ScheduleEvent::GET_LIST_UPDATE_COMPLETE}),
                 ScheduleEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->screen()->selectedState(), int(ScheduleStates::LIST));
        QCOMPARE(w->shownIds(), QList<int>{4});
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
        QJsonObject other = screenEvent(70, "2024-11-11 09:00:00", "2024-08-01 10:00:00");
        other.insert("ClassId", 7);
        w->server.on("getEvents", list({other}));
        QCOMPARE(w->after([&] { w->bus().dispatch(DataEvent(DataEvent::REFRESH, true)); }, {ScheduleEvent::GET_LIST_COMPLETE}),
                 ScheduleEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->screen()->selectedState(), int(ScheduleStates::LIST));
        QCOMPARE(w->shownIds(), QList<int>{70});
        // The strip offers the new class's months, not the old one's.
        QCOMPARE(w->list()->monthHeader()->items(), (QStringList{Schedule::allLabel(), monthName(11)}));
        QCOMPARE(w->server.requests("getEvents").size(), 1);
        QCOMPARE(w->server.requests("getEvents").first().field("classId"), QStringLiteral("7"));
    }
};

LINTRA_TEST_MAIN(TestScheduleScreens)
#include "TestScheduleScreens.moc"
