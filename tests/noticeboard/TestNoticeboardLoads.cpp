// The notice board's loads against the real schema and the test server: the whole list and
// its prune with the PDF copies (only the copies the app made), the update that keeps the
// rest, the order and the category filters, the unread marks of the class, and the one ending
// of every load whatever goes wrong, with nothing stored or held changed by a failure.

#include "NoticeboardTestSupport.h"
#include "core/config/AppConfig.h"
#include "core/files/FileManager.h"
#include "core/util/LogManager.h"
#include "support/EndsOnce.h"
#include "support/SuiteMain.h"

#include <QFile>
#include <QtTest>

Q_DECLARE_METATYPE(TestResponse)

using namespace noticetest;

namespace {
void sql(const QString& text) { runSql(DBConnection::conn(), text); }
QList<int> storedIds()
{
    QList<int> out;
    for (const QVariantMap& r : classtest::rows("SELECT id FROM noticeboard ORDER BY id"))
        out << r.value("id").toInt();
    return out;
}
void unread(int id, int classId)
{
    sql(QStringLiteral("INSERT INTO inbox (src, src_id, class_id, last_updated, is_new) VALUES ('noticeBoard', %1, %2, "
                       "'2024-05-01 10:00:00', 1)")
            .arg(id)
            .arg(classId));
}
// A file at the path, with its folders.
QString touch(const QString& path)
{
    if (path.isEmpty() || !FileManager::writeFile(path, "%PDF-1.4").ok)
        return {};
    return path;
}
}  // namespace

class TestNoticeboardLoads : public QObject {
    Q_OBJECT
    std::unique_ptr<NoticeWiring> w;

    NoticeboardModel& model() { return w->model(); }

private slots:
    void init()
    {
        w = std::make_unique<NoticeWiring>();
        QVERIFY(w->start());
    }
    void cleanup() { w.reset(); }

    // The whole list is stored, read back with the class's unread marks (only its inbox rows
    // count, never the reply's isNew), newest first, and counted on the home tile; it asks
    // without offset or limit, with the retry flag's resend.
    void wholeListIsStoredAndCounted()
    {
        unread(2, 12);
        unread(3, 7);  // another class's row: read here
        w->server.on("getNoticeboard", board({notice(1, "2024-05-01 10:00:00"), notice(3, "2024-05-03 10:00:00", 2, "It''s"),
                                              notice(2, "2024-05-02 10:00:00", 4)}));
        QCOMPARE(w->loadBoard(), NoticeboardEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->heldIds(), (QList<int>{3, 2, 1}));
        QVERIFY(model().list.find(2)->isNew);
        QVERIFY(!model().list.find(3)->isNew);
        QVERIFY(!model().list.find(1)->isNew);
        QCOMPARE(model().list.find(3)->title, QStringLiteral("It''s"));  // as typed; the row shows it once
        QCOMPARE(model().list.find(3)->categoryId, 2);
        QCOMPARE(model().list.find(3)->url, pdfUrl(3));
        QCOMPARE(model().inboxUnread, 1);
        QCOMPARE(w->tileCount(), 1);
        const auto asked = w->server.requests("getNoticeboard").last();
        QCOMPARE(asked.field("classId"), QStringLiteral("12"));
        QVERIFY(!asked.hasField("offset"));
        QVERIFY(!asked.hasField("limit"));
    }

    // Every way out ends once with its text, no indicator left up; a failure leaves the cache,
    // the held list and the count as they were.
    void failuresChangeNothing_data()
    {
        QTest::addColumn<TestResponse>("reply");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("dropTable");
        QTest::addColumn<QString>("text");
        const QJsonArray one{notice(5, "2024-06-01 10:00:00")};
        QTest::newRow("refused") << TestResponse::failure("Board closed") << true << ""
                                 << "Board closed";
        QTest::newRow("refused without reason") << TestResponse::failure("") << true << "" << msgkey::sys::Text11.toString();
        QTest::newRow("transport failure") << TestResponse::dropConnection() << true << "" << msgkey::sys::Text11.toString();
        QTest::newRow("unreachable") << TestResponse::dropConnection() << false << "" << msgkey::sys::Text1.toString();
        QTest::newRow("silent server") << TestResponse::silence() << true << "" << msgkey::sys::Text11.toString();
        QTest::newRow("not JSON") << TestResponse::notJson() << true << "" << msgkey::sys::Text11.toString();
        QTest::newRow("no list") << TestResponse::ok({{"noticeIds", "5"}}) << true << "" << msgkey::sys::Text11.toString();
        QTest::newRow("list not a list") << TestResponse::ok({{"noticeBoardList", "x"}, {"noticeIds", "5"}}) << true << ""
                                         << msgkey::sys::Text11.toString();
        // Ids that cannot be read would prune every stored notice: the reply is not used.
        QTest::newRow("no ids") << TestResponse::ok({{"noticeBoardList", one}}) << true << "" << msgkey::sys::Text11.toString();
        QTest::newRow("junk ids") << TestResponse::ok({{"noticeBoardList", one}, {"noticeIds", "abc,"}}) << true << ""
                                  << msgkey::sys::Text11.toString();
        QTest::newRow("entries without ids")
            << TestResponse::ok({{"noticeBoardList", QJsonArray{QJsonObject{{"title", "x"}}}}, {"noticeIds", ""}}) << true << ""
            << msgkey::sys::Text11.toString();
        QTest::newRow("write fails") << board(one) << true << "noticeboard" << msgkey::sys::Text11.toString();
        // Last: the rows of one function share their database.
        QTest::newRow("read fails") << board(one) << true << "inbox" << msgkey::sys::Text11.toString();
    }
    void failuresChangeNothing()
    {
        QFETCH(TestResponse, reply);
        QFETCH(bool, reachable);
        QFETCH(QString, dropTable);
        QFETCH(QString, text);
        if (text.startsWith("Text"))
            text = AppConfig::sysMsg().text(text);
        IdleLimitForTest idle(300);
        unread(1, 12);
        w->server.queue("getNoticeboard", board({notice(1, "2024-05-01 10:00:00"), notice(2, "2024-05-02 10:00:00")}));
        QCOMPARE(w->loadBoard(), NoticeboardEvent::GET_LIST_COMPLETE);
        const QString pdf = touch(FileManager::getLocalFilePath(pdfUrl(2)));
        QVERIFY(!pdf.isEmpty());
        if (!dropTable.isEmpty() && dropTable != "noticeboard")
            sql("DROP TABLE " + dropTable);
        else if (dropTable == "noticeboard")
            sql("CREATE TRIGGER no_writes BEFORE INSERT ON noticeboard BEGIN SELECT RAISE(ABORT, 'full'); END");
        const auto dropTrigger = qScopeGuard([] { sql("DROP TRIGGER IF EXISTS no_writes"); });
        w->monitor.setAvailable(reachable);
        w->server.on("getNoticeboard", reply);
        QString message;
        QCOMPARE(w->loadBoard(&message), NoticeboardEvent::GET_LIST_FAILED);
        QCOMPARE(message, text);
        QCOMPARE(w->heldIds(), (QList<int>{2, 1}));
        QCOMPARE(model().inboxUnread, 1);
        QCOMPARE(w->tileCount(), 1);
        if (dropTable != "inbox")
            QCOMPARE(storedIds(), (QList<int>{1, 2}));
        QVERIFY(QFile::exists(pdf));  // the prune of a failed store releases nothing
    }

    // The prune: the notices the ids do not name go with the copy their load made, and only
    // that: a copy of another address with the same file name, a file of that name the app
    // did not make, and whatever a stored name with separators points at, all stay.
    void pruneReleasesOnlyOwnCopies()
    {
        w->server.queue("getNoticeboard", board({notice(1, "2024-05-01 10:00:00"), notice(2, "2024-05-02 10:00:00"),
                                                 notice(3, "2024-05-03 10:00:00")}));
        QCOMPARE(w->loadBoard(), NoticeboardEvent::GET_LIST_COMPLETE);
        // Rows the server could never have sent so (the reply's addresses are checked), as an
        // older cache might hold them: a bare name and a path out of the folder.
        sql("INSERT INTO noticeboard (id, category_id, title, url, created_date, last_updated) VALUES "
            "(8, 1, 'bare', 'notice-2.pdf', '', '2024-01-01'), (9, 1, 'climb', '../../escape.pdf', '', '2024-01-01')");
        const QString own2 = touch(FileManager::getLocalFilePath(pdfUrl(2)));
        const QString own3 = touch(FileManager::getLocalFilePath(pdfUrl(3)));
        const QString own1 = touch(FileManager::getLocalFilePath(pdfUrl(1)));
        const QString otherAddress = touch(FileManager::getLocalFilePath("https://elsewhere.test/x/notice-2.pdf"));
        const QString notOurs = touch(FileManager::folder({"Media", "Lintra PDF"}) + "/notice-2.pdf");
        const QString outside = touch(FileManager::folder({}) + "/../escape.pdf");
        for (const QString& f : {own1, own2, own3, otherAddress, notOurs, outside})
            QVERIFY2(!f.isEmpty(), qPrintable(f));
        QCOMPARE(QSet<QString>({own2, own3, otherAddress, notOurs}).size(), 4);

        // Ids with a piece that is no id prune nothing and let no copy go.
        w->server.on("getNoticeboard", board({notice(1, "2024-05-01 10:00:00")}, "1,abc,"));
        QCOMPARE(w->loadBoard(), NoticeboardEvent::GET_LIST_COMPLETE);
        QCOMPARE(storedIds(), (QList<int>{1, 2, 3, 8, 9}));
        QVERIFY(QFile::exists(own2));
        QVERIFY(QFile::exists(own3));

        w->server.on("getNoticeboard", board({notice(1, "2024-05-01 10:00:00")}, "1"));
        QCOMPARE(w->loadBoard(), NoticeboardEvent::GET_LIST_COMPLETE);
        QCOMPARE(storedIds(), QList<int>{1});
        QCOMPARE(w->heldIds(), QList<int>{1});
        QVERIFY(!QFile::exists(own2));
        QVERIFY(!QFile::exists(own3));
        QVERIFY(QFile::exists(own1));
        QVERIFY(QFile::exists(otherAddress));
        QVERIFY(QFile::exists(notOurs));
        QVERIFY(QFile::exists(outside));
    }

    // A whole list sent empty with no ids empties the store, the copies and the held list.
    void emptyListEmptiesTheBoard()
    {
        w->server.queue("getNoticeboard", board({notice(1, "2024-05-01 10:00:00")}));
        QCOMPARE(w->loadBoard(), NoticeboardEvent::GET_LIST_COMPLETE);
        const QString own1 = touch(FileManager::getLocalFilePath(pdfUrl(1)));
        w->server.on("getNoticeboard", board({}, ""));
        QCOMPARE(w->loadBoard(), NoticeboardEvent::GET_LIST_COMPLETE);
        QVERIFY(storedIds().isEmpty());
        QVERIFY(w->heldIds().isEmpty());
        QVERIFY(!QFile::exists(own1));
    }

    // An update (no ids in its reply) replaces the notices it names, adds new ones, deletes
    // nothing, and the held list is still the whole board, newest first; an empty update
    // stores nothing and still ends.
    void updateKeepsTheRest()
    {
        w->server.queue("getNoticeboard", board({notice(1, "2024-05-01 10:00:00"), notice(2, "2024-05-02 10:00:00")}));
        QCOMPARE(w->loadBoard(), NoticeboardEvent::GET_LIST_COMPLETE);
        w->server.queue("getnoticeboardupdate", changed({notice(1, "2024-05-05 10:00:00", 3), notice(4, "2024-05-04 10:00:00")}));
        QCOMPARE(w->loadUpdate("2024-05-02 10:00:00"), NoticeboardEvent::GET_LIST_UPDATE_COMPLETE);
        QCOMPARE(w->heldIds(), (QList<int>{1, 4, 2}));
        QCOMPARE(model().list.find(1)->categoryId, 3);
        QCOMPARE(storedIds(), (QList<int>{1, 2, 4}));
        const auto asked = w->server.requests("getnoticeboardupdate").last();
        QCOMPARE(asked.field("lastupdate"), QStringLiteral("2024-05-02 10:00:00"));
        QCOMPARE(asked.field("classId"), QStringLiteral("12"));

        w->server.on("getnoticeboardupdate", changed({}));
        QCOMPARE(w->loadUpdate("2024-05-05 10:00:00"), NoticeboardEvent::GET_LIST_UPDATE_COMPLETE);
        QCOMPARE(w->heldIds(), (QList<int>{1, 4, 2}));
        QCOMPARE(storedIds(), (QList<int>{1, 2, 4}));
    }

    // Newest first by time: a later day before an earlier one whatever the hour, a date alone
    // as its midnight, a text that is no date last.
    void orderIsByTime()
    {
        w->server.on("getNoticeboard", board({notice(1, "2020-01-31 10:00:00"), notice(2, "null"),
                                              notice(3, "2020-02-01 09:00:00"), notice(4, "2020-02-01"), notice(5, "")}));
        QCOMPARE(w->loadBoard(), NoticeboardEvent::GET_LIST_COMPLETE);
        const QList<int> held = w->heldIds();
        QCOMPARE(held.mid(0, 3), (QList<int>{3, 4, 1}));
        QCOMPARE(QSet<int>(held.begin() + 3, held.end()), (QSet<int>{2, 5}));
    }

    // The sort key, step by step: a date and a time of three fields in device time; a date
    // without such a time (none, two fields, more than two parts, a time out of range) as its
    // midnight; anything not a date of three fields is 0.
    void timeParse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");  // invalid: 0
        const QDate may3(2024, 5, 3);
        QTest::newRow("date and time") << "2024-05-03 10:20:30" << QDateTime(may3, QTime(10, 20, 30));
        QTest::newRow("blanks around") << "  2024-05-03   10:20:30 " << QDateTime(may3, QTime(10, 20, 30));
        QTest::newRow("date alone") << "2024-05-03" << QDateTime(may3, QTime(0, 0));
        QTest::newRow("hour and minute only") << "2024-05-03 10:20" << QDateTime(may3, QTime(0, 0));
        QTest::newRow("three parts") << "2024-05-03 10:20:30 +08" << QDateTime(may3, QTime(0, 0));
        QTest::newRow("time out of range") << "2024-05-03 25:00:00" << QDateTime(may3, QTime(0, 0));
        QTest::newRow("null text") << "null" << QDateTime();
        QTest::newRow("blank") << "   " << QDateTime();
        QTest::newRow("month 13") << "2024-13-03 10:00:00" << QDateTime();
        QTest::newRow("two date fields") << "2024-05 10:00:00" << QDateTime();
        QTest::newRow("joined with T") << "2024-05-03T10:00:00" << QDateTime();
    }
    void timeParse()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        Noticeboard n;
        n.lastUpdated = text;
        QCOMPARE(n.time(), expected.isValid() ? expected.toMSecsSinceEpoch() : qint64(0));
    }

    // A reply that comes once another class is selected is not used: nothing stored or
    // deleted, nothing held or counted, and the load ends once, failed.
    void replyAfterClassSwitchIsDropped()
    {
        sql("INSERT INTO noticeboard (id, category_id, title, url, created_date, last_updated) VALUES (9, 1, 'Kept', '', "
            "'2024-01-01 10:00:00', '2024-01-01 10:00:00')");
        unread(1, 12);
        w->server.on("getNoticeboard", board({notice(1, "2024-05-01 10:00:00")}).delayed(300));
        EndsOnce<NoticeboardEvent> ends(w->bus(), {NoticeboardEvent::GET_LIST_COMPLETE}, {NoticeboardEvent::GET_LIST_FAILED});
        w->bus().dispatch(NoticeboardEvent(NoticeboardEvent::GET_LIST));
        QTRY_COMPARE_WITH_TIMEOUT(w->server.requests("getNoticeboard").size(), 1, 20000);
        model().clean();
        w->classes().changeCurrentClass(7);
        QVERIFY2(ends.wait(20000), qPrintable(ends.why()));
        QCOMPARE(ends.ending().type(), NoticeboardEvent::GET_LIST_FAILED);
        QCOMPARE(ends.ending().searchVars.value("classId").toInt(), 12);
        QCOMPARE(storedIds(), QList<int>{9});
        QVERIFY(w->heldIds().isEmpty());
        QCOMPARE(w->tileCount(), 0);
    }

    // Opening marks the notice read in its row of the selected class only, and the mark and
    // the class's count run in one transaction of their own: a store of another owner that
    // is open meanwhile and rolls back does not take the mark with it.
    void markAsReadInItsOwnTransaction()
    {
        unread(1, 12);
        unread(1, 7);
        unread(2, 12);
        Noticeboard n;
        n.id = 1;
        n.isNew = true;
        model().openAs(n);
        bool otherFailed = false;
        DBConnection::conn().transaction(
            this, [] { DBConnection::conn().execute(SqlStatement(QStringLiteral("INSERT INTO no_such_table VALUES (1)"))); },
            [] {}, [&otherFailed](const SqlError&) { otherFailed = true; });
        std::optional<std::optional<int>> counted;
        model().markAsRead(12, [&counted](std::optional<int> unread) { counted = unread; });
        QTRY_VERIFY_WITH_TIMEOUT(counted.has_value(), 20000);
        QVERIFY(otherFailed);
        QCOMPARE(*counted, std::optional<int>(1));
        QCOMPARE(model().inboxUnread, 1);
        const auto isNew = [](int id, int cls) {
            return classtest::rows(QStringLiteral("SELECT is_new FROM inbox WHERE src = 'noticeBoard' AND src_id = %1 AND "
                                                  "class_id = %2")
                                       .arg(id)
                                       .arg(cls))
                .value(0)
                .value("is_new")
                .toInt();
        };
        QCOMPARE(isNew(1, 12), 0);
        QCOMPARE(isNew(1, 7), 1);  // the other class's row is that class's to mark
        QCOMPARE(isNew(2, 12), 1);
    }

    // A failed list read is logged under the manager's list read.
    void failedListReadIsLogged()
    {
        QFile::remove(LogManager::logFilePath());
        sql("DROP TABLE noticeboard");
        std::optional<bool> merged;
        model().readPage({}, 12, this, [&merged](bool ok) { merged = ok; });
        QTRY_VERIFY_WITH_TIMEOUT(merged.has_value(), 20000);
        QVERIFY(!*merged);
        QFile log(LogManager::logFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("NoticeboardDBManager.getList: "));
        for (const QString& statement : DBConnection::schema())
            if (statement.contains("noticeboard"))
                sql(statement);
    }

    // The strip's names and the filter's notices for the categories held.
    void categoryFilters_data()
    {
        QTest::addColumn<QList<int>>("categories");
        QTest::addColumn<QList<int>>("strip");  // category ids, 0 the word for all
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QList<int>>("listed");  // notice ids (notice i has categories[i-1])
        QTest::newRow("one category") << QList<int>{3, 3} << QList<int>{3} << "3" << QList<int>{2, 1};
        QTest::newRow("two categories, all") << QList<int>{5, 1} << QList<int>{0, 1, 5} << "0" << QList<int>{2, 1};
        QTest::newRow("two categories, one") << QList<int>{1, 4} << QList<int>{0, 1, 4} << "4" << QList<int>{2};
        QTest::newRow("outside 1 to 5") << QList<int>{7, 2} << QList<int>{2} << "0" << QList<int>{2, 1};
        QTest::newRow("outside, under its id") << QList<int>{7, 2} << QList<int>{2} << "7" << QList<int>{1};
        QTest::newRow("none usable") << QList<int>{0, 9} << QList<int>{} << "0" << QList<int>{2, 1};
    }
    void categoryFilters()
    {
        QFETCH(QList<int>, categories);
        QFETCH(QList<int>, strip);
        QFETCH(QString, filter);
        QFETCH(QList<int>, listed);
        QJsonArray notices;
        for (int i = 0; i < categories.size(); ++i)
            notices << notice(i + 1, QStringLiteral("2024-05-0%1 10:00:00").arg(i + 1), categories.at(i));
        w->server.on("getNoticeboard", board(notices));
        QCOMPARE(w->loadBoard(), NoticeboardEvent::GET_LIST_COMPLETE);
        QStringList names;
        for (int id : strip)
            names << Noticeboard::getCategoryNameById(id);
        QCOMPARE(model().filterAvailableCategories(), names);
        QVERIFY(model().filterList().isEmpty());  // no filter yet
        model().filter = filter;
        QList<int> ids;
        for (const Noticeboard& n : model().filterList())
            ids << n.id;
        QCOMPARE(ids, listed);
    }

    void categoryNames()
    {
        for (int id = 1; id <= 5; ++id) {
            QVERIFY(!Noticeboard::getCategoryNameById(id).isEmpty());
            QCOMPARE(Noticeboard::getCategoryIdByName(Noticeboard::getCategoryNameById(id)), id);
        }
        QCOMPARE(Noticeboard::getCategoryNameById(7), Noticeboard::getCategoryNameById(0));
        QCOMPARE(Noticeboard::getCategoryIdByName(Noticeboard::getCategoryNameById(0)), 0);
        QCOMPARE(Noticeboard::getCategoryIdByName("nothing"), 0);
    }

    // A class switch forgets the list, the open notice and the count, and keeps the filter.
    void cleanKeepsTheFilter()
    {
        w->server.on("getNoticeboard", board({notice(1, "2024-05-01 10:00:00", 2)}));
        QCOMPARE(w->loadBoard(), NoticeboardEvent::GET_LIST_COMPLETE);
        model().filter = "2";
        model().select(1);
        w->injector().get<ModelCleaners>().run();
        QVERIFY(model().list.items.isEmpty());
        QVERIFY(!model().selectedNotice);
        QCOMPARE(model().filter, std::optional<QString>("2"));
    }

    // A reply's address that is not http(s) with a host is not kept.
    void addressesAreChecked_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("kept");
        QTest::newRow("https") << "https://demo.lintra.test/n/a.pdf" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("bare name") << "a.pdf" << false;
        QTest::newRow("no host") << "http:///a.pdf" << false;
    }
    void addressesAreChecked()
    {
        QFETCH(QString, url);
        QFETCH(bool, kept);
        QJsonObject n = notice(1, "2024-05-01 10:00:00");
        n.insert("url", url);
        const auto parsed = Noticeboard::parseJSON(n);
        QVERIFY(parsed);
        QCOMPARE(parsed->url, kept ? url : QString());
    }
};

LINTRA_TEST_MAIN(TestNoticeboardLoads)
#include "TestNoticeboardLoads.moc"
