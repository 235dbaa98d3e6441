// The announcements screen on a navigator against the test server: paging through more than
// one page, the search kept across a tap, the details with their text and option, the reminder
// gate in the centre's time, the class switch, and the openers of a push notification.

#include "AnnouncementTestSupport.h"
#include "announcements/AnnouncementItem.h"
#include "announcements/AnnouncementOpener.h"
#include "attachments/rows/AttachmentDisplayCommonView.h"
#include "core/util/Clock.h"
#include "inbox/DataEvent.h"
#include "inbox/InboxDBManager.h"
#include "support/EndsOnce.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/bars/SubHeaderBar.h"
#include "view/ui/custom/base/ElidedLabel.h"
#include "view/ui/custom/text/TextDisplay.h"
#include <QTextBrowser>
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

#include <QLabel>
#include <QtTest>

using namespace announcementtest;

namespace {
QJsonArray items(int from, int count)
{
    QJsonArray out;
    for (int i = 0; i < count; ++i) {
        const int id = from + i;
        // Higher ids are newer: the list shows them first.
        out.append(
            item(id, QStringLiteral("2024-05-%1 10:%2:00").arg(1 + id / 60, 2, 10, QChar('0')).arg(id % 60, 2, 10, QChar('0'))));
    }
    return out;
}
QString idList(int from, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QString::number(from + i);
    return out.join(',');
}
}  // namespace

class TestAnnouncementScreens : public QObject {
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

    // 45 announcements: three pages asked by scrolling, then nothing more.
    void pagingThroughTheList()
    {
        start();
        w->server.on("searchAnnouncementList", [](const HttpRequest& r) {
            const int offset = r.field("offset").toInt();
            const int size = std::min(20, 45 - offset);
            return page(items(100 - offset - size + 1, std::max(0, size)), idList(56, 45));
        });
        QCOMPARE(w->open(), AnnouncementEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->list()->rowCount(), 20);
        QCOMPARE(w->shownIds().first(), 100);
        for (int n = 0; n < 4 && w->list()->rowList()->isCheckPropertyChange(); ++n)
            QCOMPARE(w->after([&] { w->list()->rowList()->scrollToEnd(); }, {AnnouncementEvent::GET_LIST_COMPLETE}),
                     AnnouncementEvent::GET_LIST_COMPLETE);
        QStringList offsets;
        for (const HttpRequest& r : w->server.requests("searchAnnouncementList"))
            offsets << r.field("offset");
        QCOMPARE(offsets, (QStringList{"0", "20", "40"}));
        QCOMPARE(w->list()->rowCount(), 45);
        QVERIFY(!w->list()->rowList()->isCheckPropertyChange());
        QVERIFY(!w->screen()->statusSpinner());
    }

    // Rows: the acknowledgement button when an answer is asked, else viewed-by; the bold face
    // while unread. A row tap opens the details, whose load marks it read on the tile.
    void rowsAndDetails()
    {
        start();
        InboxDBManager().updateInbox(*InboxDBManager::rule(InboxType::ANNOUNCEMENT),
                                     {QJsonObject{{"AnnouncementId", 2}, {"LastUpdated", "2024-05-02 10:00:00"}},
                                      QJsonObject{{"AnnouncementId", 1}, {"LastUpdated", "2024-05-01 10:00:00"}}},
                                     12, 501);
        w->inbox().updateUnreadInbox(InboxType::ANNOUNCEMENT, 2);
        QJsonObject asks = item(2, "2024-05-02 10:00:00", "It''s open house");
        asks.insert("ackRequired", QJsonObject{{"id", 5}, {"desc", "Yes / No"}});
        QJsonObject plain = item(1, "2024-05-01 10:00:00");
        plain.insert("ackRequired", QJsonObject{{"id", 1}, {"desc", "None"}});
        w->server.on("searchAnnouncementList", page({asks, plain}));
        QCOMPARE(w->open(), AnnouncementEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->shownIds(), (QList<int>{2, 1}));
        QCOMPARE(w->list()->rowAt(0)->button(), AnnouncementItem::Button::Acknowledge);
        QCOMPARE(w->list()->rowAt(1)->button(), AnnouncementItem::Button::View);
        QVERIFY(w->list()->rowAt(0)->announcement().isNew);

        QJsonObject details = asks;
        details.insert("content", "Come and see");
        details.insert("cutOffDate", "2024-05-20");
        details.insert("attachmentList", QJsonArray{QJsonObject{
                                             {"id", 77}, {"fileType", "PDF"}, {"fileTitle", "Menu"}, {"url", "http://x/m.pdf"}}});
        w->server.on("getAnnouncement", TestResponse::ok({{"announcementInfo", details}}));
        Clock::setNow(QDateTime(QDate(2024, 5, 10), QTime(9, 0), QTimeZone::utc()));
        QCOMPARE(w->after([&] { w->tapRow(0); }, {AnnouncementEvent::GET_ANNOUNCEMENT_INFO_DONE}),
                 AnnouncementEvent::GET_ANNOUNCEMENT_INFO_DONE);
        QCOMPARE(w->screen()->selectedState(), int(AnnouncementStates::DETAILS));
        QCOMPARE(w->details()->subHeader()->titleLabel()->text(), QStringLiteral("It's open house"));
        QVERIFY(w->details()->optionLabel());
        QVERIFY(w->details()->cutOffLabel()->text().contains("20-May-24"));
        QVERIFY(w->details()->reminderButton()->isVisibleTo(w->screen()));
        QVERIFY(!w->screen()->statusSpinner());
        QCOMPARE(w->tileCount(), 1);

        // Opened again in this run: the held body at once, no request.
        w->server.on("getannouncementlistupdate", page({}, "2,1"));
        QCOMPARE(w->after([&] { w->screen()->onPreviousState(); }, {AnnouncementEvent::GET_LIST_UPDATE_COMPLETE}),
                 AnnouncementEvent::GET_LIST_UPDATE_COMPLETE);
        const int asked = w->server.requests("getAnnouncement").size();
        w->tapRow(0);
        QCOMPARE(w->screen()->selectedState(), int(AnnouncementStates::DETAILS));
        QCOMPARE(w->server.requests("getAnnouncement").size(), asked);
        QVERIFY(w->details()->text()->field()->toPlainText().contains("Come and see"));
        QVERIFY(!w->screen()->statusSpinner());
    }

    // The reminder gate and the cut-off line read the cut-off in the centre's time (GMT+08:00):
    // a cut-off of 17:00 there is 09:00 UTC.
    void reminderGateInTheCentresTime_data()
    {
        QTest::addColumn<QString>("cutOff");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("ahead");
        const auto utc = [](int h, int m) { return QDateTime(QDate(2024, 5, 7), QTime(h, m), QTimeZone::utc()); };
        QTest::newRow("before, with a time") << "2024-05-07 17:00:00" << utc(8, 30) << true;
        QTest::newRow("after, with a time") << "2024-05-07 17:00:00" << utc(9, 30) << false;
        QTest::newRow("before, with a T time") << "2024-05-07T17:00:00" << utc(8, 30) << true;
        QTest::newRow("after, with a T time") << "2024-05-07T17:00:00" << utc(9, 30) << false;
        QTest::newRow("day: until its last second there") << "2024-05-07" << utc(15, 59) << true;
        QTest::newRow("day: over at midnight there") << "2024-05-07" << utc(16, 1) << false;
        QTest::newRow("none") << "" << utc(0, 0) << false;
        QTest::newRow("zero day") << "0000-00-00" << utc(0, 0) << false;
    }
    void reminderGateInTheCentresTime()
    {
        QFETCH(QString, cutOff);
        QFETCH(QDateTime, now);
        QFETCH(bool, ahead);
        QCOMPARE(AnnouncementDetails::cutOffAhead(cutOff, now), ahead);
    }

    // The search keeps its keyword across a row tap and filters again on return.
    void searchKeepsItsKeyword()
    {
        start();
        QJsonArray list{item(3, "2024-05-03 10:00:00", "Swimming lessons"), item(2, "2024-05-02 10:00:00", "Photo day"),
                        item(1, "2024-05-01 10:00:00", "SWIM gear")};
        w->server.on("searchAnnouncementList", page(list));
        w->server.on("getannouncementlistupdate", page({}, "3,2,1"));
        QCOMPARE(w->open(), AnnouncementEvent::GET_LIST_COMPLETE);
        w->list()->search("swim");
        QCOMPARE(w->shownIds(), (QList<int>{3, 1}));
        w->server.on("getAnnouncement",
                     TestResponse::ok({{"announcementInfo", item(3, "2024-05-03 10:00:00", "Swimming lessons")}}));
        w->screen()->onSearchClick();
        w->screen()->searchBar()->txtKeyword->setText("swim");
        QCOMPARE(w->after([&] { w->tapRow(0); }, {AnnouncementEvent::GET_ANNOUNCEMENT_INFO_DONE}),
                 AnnouncementEvent::GET_ANNOUNCEMENT_INFO_DONE);
        QCOMPARE(w->after([&] { w->screen()->onPreviousState(); }, {AnnouncementEvent::GET_LIST_UPDATE_COMPLETE}),
                 AnnouncementEvent::GET_LIST_UPDATE_COMPLETE);
        QVERIFY(w->screen()->searchBar());
        QCOMPARE(w->screen()->searchBar()->txtKeyword->text(), QStringLiteral("swim"));
        QCOMPARE(w->shownIds(), (QList<int>{3, 1}));
        // Opened again by the list, not by the teacher: the keyboard stays closed, so the next
        // Back goes to the bar itself, which takes its filter with it.
        QVERIFY(w->screen()->window()->focusWidget() != w->screen()->searchBar()->txtKeyword);
        w->screen()->searchBar()->back();
        QTRY_VERIFY(!w->screen()->searchBar());
        QCOMPARE(w->shownIds(), (QList<int>{3, 2, 1}));
        QVERIFY(!w->list()->keptKeyword());  // nor does it come back with the next showing
    }

    // A class switch shows the new class's list from its first page.
    void classSwitch()
    {
        start();
        w->server.on("searchAnnouncementList", page(items(1, 20), idList(1, 30)));
        QCOMPARE(w->open(), AnnouncementEvent::GET_LIST_COMPLETE);
        w->server.clearRequests();
        w->announcements().clean();
        w->classes().changeCurrentClass(7);
        w->server.on("searchAnnouncementList", page(items(40, 2)));
        QCOMPARE(
            w->after([&] { w->bus().dispatch(DataEvent(DataEvent::REFRESH, true)); }, {AnnouncementEvent::GET_LIST_COMPLETE}),
            AnnouncementEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->shownIds(), (QList<int>{41, 40}));
        QCOMPARE(w->server.requests("searchAnnouncementList").size(), 1);
        QCOMPARE(w->server.requests("searchAnnouncementList").first().field("classId"), QStringLiteral("7"));
        QCOMPARE(w->server.requests("searchAnnouncementList").first().field("offset"), QStringLiteral("0"));
    }

    // A class switch while the first page of the class left is still coming: that page is
    // not shown and its dropped load says nothing; the new class's list shows, the busy
    // indicator comes down.
    void pageOfTheClassLeftIsNotShown()
    {
        start();
        w->server.on("searchAnnouncementList", [](const HttpRequest& r) {
            return r.field("classId") == "12" ? page(items(1, 3)).delayed(400) : page(items(40, 2));
        });
        QStringList popups;
        int failed = 0;
        QObject ctx;
        w->bus().listen<MessagePopUpEvent>(MessagePopUpEvent::FAILED, &ctx,
                                           [&](const MessagePopUpEvent& e) { popups << e.data.toString(); });
        w->bus().listen<AnnouncementEvent>(AnnouncementEvent::GET_LIST_FAILED, &ctx, [&](const AnnouncementEvent&) { ++failed; });
        w->nav->pushView(new AnnouncementView);
        QTRY_COMPARE_WITH_TIMEOUT(w->server.requests("searchAnnouncementList").size(), 1, 20000);
        w->announcements().clean();
        w->classes().changeCurrentClass(7);
        QCOMPARE(
            w->after([&] { w->bus().dispatch(DataEvent(DataEvent::REFRESH, true)); }, {AnnouncementEvent::GET_LIST_COMPLETE}),
            AnnouncementEvent::GET_LIST_COMPLETE);
        QTRY_COMPARE_WITH_TIMEOUT(failed, 1, 20000);
        QCoreApplication::processEvents();
        QCOMPARE(w->shownIds(), (QList<int>{41, 40}));
        QVERIFY2(popups.isEmpty(), qPrintable(popups.join(" | ")));
        QVERIFY(!w->screen()->statusSpinner());
    }

    // A push notification with the screen closed pushes it on the details; back leads to the
    // list, which loads. A failed details load takes the indicator down and says why.
    void openerAndFailure()
    {
        start();
        QJsonObject details = item(4, "2024-05-04 10:00:00", "From a push");
        details.insert("content", "Body");
        w->server.on("getAnnouncement", TestResponse::ok({{"announcementInfo", details}}));
        w->server.on("searchAnnouncementList", page({item(4, "2024-05-04 10:00:00")}));
        QCOMPARE(w->after([&] { AnnouncementOpener::open(w->injector(), *w->nav, 4); },
                          {AnnouncementEvent::GET_ANNOUNCEMENT_INFO_DONE, AnnouncementEvent::GET_ANNOUNCEMENT_INFO_FAILED}),
                 AnnouncementEvent::GET_ANNOUNCEMENT_INFO_DONE);
        QCOMPARE(w->screen()->selectedState(), int(AnnouncementStates::DETAILS));
        QCOMPARE(w->details()->subHeader()->titleLabel()->text(), QStringLiteral("From a push"));
        QVERIFY(!w->screen()->statusSpinner());

        // With the screen open on another item: its details wait for this one.
        w->server.on("getAnnouncement", TestResponse::failure("Gone"));
        QCOMPARE(w->after([&] { AnnouncementOpener::open(w->injector(), *w->nav, 9); },
                          {AnnouncementEvent::GET_ANNOUNCEMENT_INFO_DONE, AnnouncementEvent::GET_ANNOUNCEMENT_INFO_FAILED}),
                 AnnouncementEvent::GET_ANNOUNCEMENT_INFO_FAILED);
        QVERIFY(!w->screen()->statusSpinner());
        QVERIFY(w->details()->subHeader()->titleLabel()->text().isEmpty());

        QCOMPARE(w->after([&] { w->screen()->onPreviousState(); }, {AnnouncementEvent::GET_LIST_COMPLETE}),
                 AnnouncementEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->shownIds(), QList<int>{4});
    }

    // The readers' panels are entered by the app's context, not by another module: the
    // announcements alone ask for the acknowledgement status, once per opening.
    void statusPanelWithoutTheNews()
    {
        start();
        ChildList roster;
        for (int id : {31, 32}) {
            auto c = std::make_shared<Child>();
            c->id = id;
            c->name = QStringLiteral("Child %1").arg(id);
            roster << c;
        }
        w->classes().selectedClass->children = roster;
        QJsonObject asks = item(2, "2024-05-02 10:00:00");
        asks.insert("ackRequired", QJsonObject{{"id", 5}, {"desc", "Yes / No"}});
        w->server.on("searchAnnouncementList", page({asks}));
        w->server.on("getAcknowledgementsStatus",
                     TestResponse::ok(
                         {{"acknowledgements", QJsonArray{QJsonObject{{"childId", 31}, {"consent", "1"}, {"recieved", "1"}}}}}));
        QCOMPARE(w->open(), AnnouncementEvent::GET_LIST_COMPLETE);
        QVERIFY(w->list()->rowAt(0));
        QTest::mouseClick(w->list()->rowAt(0)->buttonWidget(), Qt::LeftButton);
        QCOMPARE(w->screen()->selectedState(), int(AnnouncementStates::ACKNOWLEDGEMENT));
        QTRY_COMPARE_WITH_TIMEOUT(w->server.requests("getAcknowledgementsStatus").size(), 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!w->screen()->statusSpinner() || !w->screen()->statusSpinner()->isVisible(), 20000);
        QCoreApplication::processEvents();
        QCOMPARE(w->server.requests("getAcknowledgementsStatus").size(), 1);
        QCOMPARE(w->server.requests("getAcknowledgementsStatus").first().field("modType"), QStringLiteral("Announcement"));
    }

    // An empty body is a body: once its details have come, an announcement opened again is
    // shown at once, without a request or the busy indicator, also when read from the cache.
    void emptyBodyCountsAsLoaded()
    {
        start();
        w->server.on("searchAnnouncementList", page({item(1, "2024-05-01 10:00:00")}));
        QCOMPARE(w->open(), AnnouncementEvent::GET_LIST_COMPLETE);
        QJsonObject details = item(1, "2024-05-01 10:00:00");
        details.insert("content", "");
        w->server.on("getAnnouncement", TestResponse::ok({{"announcementInfo", details}}));
        QCOMPARE(w->after([&] { w->tapRow(0); }, {AnnouncementEvent::GET_ANNOUNCEMENT_INFO_DONE}),
                 AnnouncementEvent::GET_ANNOUNCEMENT_INFO_DONE);
        QVERIFY(w->announcements().selectedAnnouncement->hasContent());
        w->server.on("getannouncementlistupdate", page({}, "1"));
        QCOMPARE(w->after([&] { w->screen()->onPreviousState(); }, {AnnouncementEvent::GET_LIST_UPDATE_COMPLETE}),
                 AnnouncementEvent::GET_LIST_UPDATE_COMPLETE);
        int asked = 0;
        w->bus().listen<AnnouncementEvent>(AnnouncementEvent::GET_ANNOUNCEMENT_INFO, this,
                                           [&asked](const AnnouncementEvent&) { ++asked; });
        w->tapRow(0);
        QCoreApplication::processEvents();
        QCOMPARE(w->screen()->selectedState(), int(AnnouncementStates::DETAILS));
        QCOMPARE(asked, 0);
        QVERIFY(!w->screen()->statusSpinner() || !w->screen()->statusSpinner()->isVisible());

        // The stored row keeps the empty body apart from no body.
        std::optional<bool> read;
        w->announcements().readDetails(1, 12, this, [&read](bool ok) { read = ok; });
        QTRY_VERIFY_WITH_TIMEOUT(read.has_value(), 20000);
        QVERIFY(*read);
        QVERIFY(w->announcements().selectedAnnouncement->hasContent());
        runSql(DBConnection::conn(), "UPDATE announcement SET content = NULL WHERE id = 1");
        read.reset();
        w->announcements().readDetails(1, 12, this, [&read](bool ok) { read = ok; });
        QTRY_VERIFY_WITH_TIMEOUT(read.has_value(), 20000);
        QVERIFY(!w->announcements().selectedAnnouncement->hasContent());
    }

    // A push opening onto a fresh screen shows the busy indicator from the push until the
    // details load ends, also when another announcement was opened (with its body) before.
    void pushOntoAFreshScreenWaitsUnderTheIndicator_data()
    {
        QTest::addColumn<bool>("openedBefore");
        QTest::newRow("first opening") << false;
        QTest::newRow("after another") << true;
    }
    void pushOntoAFreshScreenWaitsUnderTheIndicator()
    {
        QFETCH(bool, openedBefore);
        start();
        if (openedBefore) {
            Announcement earlier = *Announcement::fromJSON(item(3, "2024-05-03 10:00:00"));
            earlier.content = "Earlier body";
            w->announcements().openAs(earlier);
        }
        QJsonObject details = item(4, "2024-05-04 10:00:00", "From a push");
        details.insert("content", "Body");
        w->server.on("getAnnouncement", TestResponse::ok({{"announcementInfo", details}}).delayed(500));
        w->server.on("searchAnnouncementList", page({item(4, "2024-05-04 10:00:00")}));
        EndsOnce<AnnouncementEvent> ends(w->bus(), {AnnouncementEvent::GET_ANNOUNCEMENT_INFO_DONE},
                                         {AnnouncementEvent::GET_ANNOUNCEMENT_INFO_FAILED});
        AnnouncementOpener::open(w->injector(), *w->nav, 4);
        QTRY_COMPARE_WITH_TIMEOUT(w->server.requests("getAnnouncement").size(), 1, 20000);
        QCoreApplication::processEvents();
        QVERIFY(w->screen());
        QVERIFY(w->screen()->statusSpinner());
        QVERIFY(w->screen()->statusSpinner()->isVisible());
        QVERIFY2(ends.wait(20000), qPrintable(ends.why()));
        QCOMPARE(ends.ending().type(), AnnouncementEvent::GET_ANNOUNCEMENT_INFO_DONE);
        QCoreApplication::processEvents();
        QVERIFY(!w->screen()->statusSpinner() || !w->screen()->statusSpinner()->isVisible());
        QCOMPARE(w->details()->subHeader()->titleLabel()->text(), QStringLiteral("From a push"));
    }
};

LINTRA_TEST_MAIN(TestAnnouncementScreens)
#include "TestAnnouncementScreens.moc"
