// The gallery's upload store: ids that are never given twice, rows inserted rather than put
// in another row's place, files joining a stored group, the month in its two stored forms,
// and the groups of one teacher only.

#include "core/database/DbTestSupport.h"
#include "support/SuiteMain.h"
#include "upload/UploadTestSupport.h"

using namespace uploadtest;

namespace {
template <class T>
std::optional<T> waitFor(std::function<void(std::function<void(T)>)> call)
{
    std::optional<T> got;
    call([&](T v) { got = std::move(v); });
    if (!QTest::qWaitFor([&] { return got.has_value(); }, 10000))
        return std::nullopt;
    return got;
}

UploadGroup group(qint64 id, int classId, int teacherId, const QList<Attachment>& items)
{
    UploadGroup g;
    g.groupId = id;
    g.classId = classId;
    g.teacherId = teacherId;
    g.monthYear = QStringLiteral("2026-03-01 00:00:00");
    g.items = items;
    return g;
}

bool saved(UploadStore& store, const UploadGroup& g)
{
    auto ok =
        waitFor<bool>([&](std::function<void(bool)> d) { store.saveUploadGroup(g, [d](bool k, const QString&) { d(k); }); });
    return ok && *ok;
}

QList<UploadGroup> groupsOf(UploadStore& store, int teacherId)
{
    auto got = waitFor<std::optional<QList<UploadGroup>>>([&](auto d) {
        if (teacherId)
            store.getTeacherGroups(teacherId, d);
        else
            store.getUploadGroups(d);
    });
    return got && *got ? **got : QList<UploadGroup>();
}
}  // namespace

class TestUploadStore : public QObject {
    Q_OBJECT
    std::unique_ptr<Wiring> w;

private slots:
    void init()
    {
        w = std::make_unique<Wiring>();
        QVERIFY(w->start());
        for (const char* t : {"uploads", "upload_group", "upload_seq"})
            runSql(DBConnection::conn(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
    void cleanup() { w.reset(); }

    // Reservations made in the same millisecond, and after a store whose ids came from the
    // clock, never meet: groups go up, files go down from below every stored id.
    void idsAreNeverGivenTwice()
    {
        const qint64 ahead = QDateTime::currentMSecsSinceEpoch() + 100000;  // a clock that was ahead
        QVERIFY(saved(*w->store, group(ahead, 12, 501, {picked(-7, "old.jpg")})));
        using Ids = UploadStore::Ids;
        QList<Ids> got;
        for (int i = 0; i < 3; ++i) {
            auto ids = waitFor<std::optional<Ids>>([&](auto d) { w->store->reserveIds(2, d); });
            QVERIFY(ids && *ids);
            got << **ids;
        }
        QVERIFY(got[0].groupId > ahead);
        QVERIFY(got[1].groupId > got[0].groupId);
        QVERIFY(got[2].groupId > got[1].groupId);
        QCOMPARE(got[0].firstItemId, -8);
        QCOMPARE(got[1].firstItemId, -10);
        QCOMPARE(got[2].firstItemId, -12);
        // Rows deleted since do not bring their ids back.
        runSql(DBConnection::conn(), QStringLiteral("DELETE FROM uploads"));
        auto again = waitFor<std::optional<Ids>>([&](auto d) { w->store->reserveIds(1, d); });
        QVERIFY(again && *again);
        QCOMPARE((*again)->firstItemId, -14);
    }

    // A file id that is stored already fails the write instead of moving that file into
    // another group (and class); nothing of the failed group is kept.
    void aStoredIdIsNeverReplaced()
    {
        QVERIFY(saved(*w->store, group(100, 12, 501, {picked(-1, "a.jpg")})));
        QVERIFY(!saved(*w->store, group(200, 13, 501, {picked(-2, "b.jpg"), picked(-1, "c.jpg")})));
        const QList<UploadGroup> left = groupsOf(*w->store, 0);
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().classId, 12);
        QCOMPARE(left.first().items.size(), 1);
        QCOMPARE(left.first().items.first().title, QStringLiteral("a.jpg"));
    }

    // Files join a stored group; when the group's last file went meanwhile (registered), the
    // group is stored again with them, so that they are resumed as the group's.
    void filesJoinAStoredGroup_data()
    {
        QTest::addColumn<bool>("lastFileWent");
        QTest::newRow("group still stored") << false;
        QTest::newRow("its last file went") << true;
    }
    void filesJoinAStoredGroup()
    {
        QFETCH(bool, lastFileWent);
        QVERIFY(saved(*w->store, group(100, 12, 501, {picked(-1, "a.jpg")})));
        if (lastFileWent) {
            auto gone = waitFor<bool>(
                [&](std::function<void(bool)> d) { w->store->deleteUploadInfo(-1, [d](bool k, const QString&) { d(k); }); });
            QVERIFY(gone && *gone);
        }
        auto ok = waitFor<bool>([&](std::function<void(bool)> d) {
            w->store->addToGroup(group(100, 12, 501, {picked(-2, "b.jpg")}), [d](bool k, const QString&) { d(k); });
        });
        QVERIFY(ok && *ok);
        const QList<UploadGroup> left = groupsOf(*w->store, 501);
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().classId, 12);
        QCOMPARE(left.first().items.size(), lastFileWent ? 1 : 2);
    }

    // Another teacher's groups are not theirs; groups of an earlier version (no teacher) go
    // to the first teacher who asks.
    void groupsOfOneTeacher()
    {
        QVERIFY(saved(*w->store, group(100, 12, 501, {picked(-1, "a.jpg")})));
        QVERIFY(saved(*w->store, group(200, 12, 502, {picked(-2, "b.jpg")})));
        QVERIFY(saved(*w->store, group(300, 12, 0, {picked(-3, "c.jpg")})));
        runSql(DBConnection::conn(), QStringLiteral("UPDATE upload_group SET teacher_id = NULL WHERE group_id = 300"));
        QList<qint64> mine;
        for (const UploadGroup& g : groupsOf(*w->store, 502))
            mine << g.groupId;
        QCOMPARE(mine, (QList<qint64>{200, 300}));
        mine.clear();
        for (const UploadGroup& g : groupsOf(*w->store, 501))
            mine << g.groupId;
        QCOMPARE(mine, (QList<qint64>{100}));
        QCOMPARE(groupsOf(*w->store, 0).size(), 3);
    }

    void monthForms_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::newRow("ISO") << "2026-03-31 23:30:00" << 2026 << 3;
        QTest::newRow("earlier form") << "Tue Mar 31 23:30:00 GMT+0800 2026" << 2026 << 3;
        QTest::newRow("earlier form, west") << "Sun Feb 1 00:15:00 GMT-0500 2026" << 2026 << 2;
        const QDate today = QDate::currentDate();
        QTest::newRow("unreadable") << "next week" << today.year() << today.month();
    }
    void monthForms()
    {
        QFETCH(QString, stored);
        QFETCH(int, year);
        QFETCH(int, month);
        UploadGroup g;
        g.monthYear = stored;
        const QDateTime at = g.month();
        QVERIFY(at.isValid());
        QCOMPARE(at.date().year(), year);
        QCOMPARE(at.date().month(), month);
        QCOMPARE(UploadGroup::monthText(at).left(7), QStringLiteral("%1-%2").arg(year).arg(month, 2, 10, QLatin1Char('0')));
    }
};

LINTRA_TEST_MAIN(TestUploadStore)
#include "TestUploadStore.moc"
