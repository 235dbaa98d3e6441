// The gallery's list requests against the real schema and the test server: the posted
// fields, the merge order, the class purge through the reply's id list, the keep test for
// the class and month, the total, the approval a reply leaves out, the rotation check, the
// pruning of device copies, overlapping pages, and the one ending of every failure with
// nothing stored changed.

#include "GalleryTestSupport.h"
#include "core/config/AppConfig.h"
#include "core/files/FileManager.h"
#include "support/SuiteMain.h"

#include <QFile>
#include <QUrl>
#include <QtTest>

Q_DECLARE_METATYPE(TestResponse)

using namespace gallerytest;

namespace {
void sql(const QString& text) { runSql(DBConnection::conn(), text); }
QList<int> storedIds(const QString& where = QString())
{
    QList<int> out;
    for (const QVariantMap& r :
         classtest::rows("SELECT id FROM media" + (where.isEmpty() ? QString() : " WHERE " + where) + " ORDER BY id"))
        out << r.value("id").toInt();
    return out;
}
void storedRow(int id, int classId, int rotation = 0, int approve = 1)
{
    sql(QStringLiteral("INSERT INTO media (id, class_id, rotation, approve, category_id, created_date, file_type, "
                       "thumbnail_path, file_path) VALUES (%1, %2, %3, %4, 0, '2026-01-01 00:00:00', 'Picture', '%5', '%6')")
            .arg(id)
            .arg(classId)
            .arg(rotation)
            .arg(approve)
            .arg(QString(mediaUrl(id)).replace("/p", "/thumb_p"), mediaUrl(id)));
}
}  // namespace

class TestGalleryLoads : public QObject {
    Q_OBJECT
    std::unique_ptr<GalleryWiring> w;
    GalleryModel& model() { return w->model(); }

private slots:
    void init()
    {
        w = std::make_unique<GalleryWiring>();
        QVERIFY(w->start());
    }
    void cleanup() { w.reset(); }

    // The page merges into the held list by id and the list is ordered newest first, an
    // item uploaded here (no creation date yet) in front; the request carries the teacher's
    // fields.
    void pageMergesNewestFirst()
    {
        w->server.on("getGalleryList", page({item(1, "2020-05-02 10:00:00"), item(2, "2020-05-01 09:00:00")}));
        QCOMPARE(w->loadGallery(), GalleryEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->heldIds(), (QList<int>{1, 2}));
        Media uploaded;
        uploaded.id = 900;
        model().galleryList.append(uploaded);
        w->server.on(
            "getGalleryList",
            page({item(2, "2020-05-01 09:00:00", 0, {{"Title", "changed"}}), item(3, "2020-05-03 08:00:00")}, "1,2,3,900"));
        QCOMPARE(w->loadGallery(30), GalleryEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->heldIds(), (QList<int>{900, 3, 1, 2}));
        QCOMPARE(model().list.find(2)->title, QStringLiteral("changed"));
        QCOMPARE(model().categories.size(), 1);
        QCOMPARE(model().galleryClassId, 12);
        const HttpRequest asked = w->server.requests("getGalleryList").last();
        QCOMPARE(asked.field("dFrom"), QStringLiteral("null"));
        QCOMPARE(asked.field("dTo"), QStringLiteral("null"));
        QCOMPARE(asked.field("offset"), QStringLiteral("30"));
        QCOMPARE(asked.field("limit"), QStringLiteral("30"));
        QCOMPARE(asked.field("teacherId"), QStringLiteral("501"));
        QCOMPARE(asked.field("classId"), QStringLiteral("12"));
        QCOMPARE(asked.field("isReturnAll"), QStringLiteral("1"));
        QCOMPARE(asked.field("isFilterByTeacher"), QStringLiteral("false"));
        QCOMPARE(asked.field("categoryId"), QStringLiteral("0"));
    }

    // The purge keeps what gallIds names, in the class only; an empty list empties the class.
    // A piece that is no id (a trailing comma leaves a blank one) is dropped and the reply
    // purges nothing; a list that is missing or nothing but junk fails and deletes nothing.
    void purgeByIdList_data()
    {
        QTest::addColumn<QJsonValue>("gallIds");
        QTest::addColumn<QList<int>>("left");
        QTest::addColumn<bool>("fails");
        QTest::newRow("names 5 and 7") << QJsonValue("5, 7") << QList<int>{5, 7, 9} << false;
        QTest::newRow("empty") << QJsonValue("") << QList<int>{9} << false;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Null) << QList<int>{5, 6, 7, 8, 9} << true;
        QTest::newRow("not an id") << QJsonValue("5,x") << QList<int>{5, 6, 7, 8, 9} << false;
        QTest::newRow("trailing comma") << QJsonValue("5,7,") << QList<int>{5, 6, 7, 8, 9} << false;
        QTest::newRow("only junk") << QJsonValue("x, ") << QList<int>{5, 6, 7, 8, 9} << true;
    }
    void purgeByIdList()
    {
        QFETCH(QJsonValue, gallIds);
        QFETCH(QList<int>, left);
        QFETCH(bool, fails);
        for (int id : {5, 6, 7, 8})
            storedRow(id, 12);
        storedRow(9, 7);  // another class: never purged here
        QJsonObject reply{{"GalleryList", QJsonArray{}}, {"filteredGallIds", ""}};
        if (!gallIds.isNull())
            reply.insert("gallIds", gallIds);
        w->server.on("getGalleryList", TestResponse::ok(reply));
        QCOMPARE(w->loadGallery(), fails ? GalleryEvent::GET_LIST_FAILED : GalleryEvent::GET_LIST_COMPLETE);
        QCOMPARE(storedIds(), left);
    }

    // A purge of ten thousand ids is one statement on one bound text (no parameter limit).
    void purgeOfManyIds()
    {
        QStringList ids;
        for (int i = 1; i <= 10000; ++i)
            ids << QString::number(i);
        storedRow(5, 12);
        storedRow(20000, 12);
        w->server.on("getGalleryList", page({}, ids.join(',')));
        QCOMPARE(w->loadGallery(), GalleryEvent::GET_LIST_COMPLETE);
        QCOMPARE(storedIds(), (QList<int>{5}));
    }

    // A reply for a class no longer selected, or a month no longer shown, is dropped: nothing
    // is written and no ending follows (the next load's is the only one heard).
    void replyForAnotherClassOrMonthIsDropped_data()
    {
        QTest::addColumn<bool>("switchClass");
        QTest::newRow("class switched") << true;
        QTest::newRow("month changed") << false;
    }
    void replyForAnotherClassOrMonthIsDropped()
    {
        QFETCH(bool, switchClass);
        int endings = 0;
        QObject ctx;
        for (const QString& t : {GalleryEvent::GET_LIST_COMPLETE, GalleryEvent::GET_LIST_FAILED})
            w->bus().listen<GalleryEvent>(t, &ctx, [&](const GalleryEvent&) { ++endings; });
        const QVariantMap asked = w->vars();
        bool first = true;
        w->server.on("getGalleryList", [&](const HttpRequest&) {
            if (!std::exchange(first, false))
                return page({item(2, "2026-03-02 10:00:00")});
            if (switchClass)
                w->classes().changeCurrentClass(7);
            else
                model().selectedMonthYear = QDateTime(QDate(2026, 4, 1), QTime(0, 0));
            return page({item(1, "2026-03-01 10:00:00")});
        });
        w->bus().dispatch(GalleryEvent(GalleryEvent::GET_LIST, std::nullopt, asked));
        QVERIFY(QTest::qWaitFor([&] { return w->server.requests("getGalleryList").size() == 1; }, 10000));
        QCOMPARE(w->loadGallery(), GalleryEvent::GET_LIST_COMPLETE);
        QCOMPARE(endings, 1);
        QCOMPARE(storedIds(), (QList<int>{2}));
        QCOMPARE(w->heldIds(), (QList<int>{2}));
    }

    void totalFromFilteredIds_data()
    {
        QTest::addColumn<QJsonValue>("filtered");
        QTest::addColumn<int>("total");
        QTest::newRow("three") << QJsonValue("1,2,3") << 3;
        QTest::newRow("empty") << QJsonValue("") << 0;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << 0;
    }
    void totalFromFilteredIds()
    {
        QFETCH(QJsonValue, filtered);
        QFETCH(int, total);
        QJsonObject o{{"GalleryList", QJsonArray{item(1, "2026-03-01 10:00:00")}}, {"gallIds", "1"}};
        if (!filtered.isUndefined())
            o.insert("filteredGallIds", filtered);
        w->server.on("getGalleryList", TestResponse::ok(o));
        QCOMPARE(w->loadGallery(), GalleryEvent::GET_LIST_COMPLETE);
        QCOMPARE(model().totalList, total);
    }

    // An item whose reply leaves out `approve` keeps the stored value, held and in the table.
    void missingApprovalKeepsTheStoredOne()
    {
        w->server.on("getGalleryList", page({item(1, "2026-03-01 10:00:00", 0, {{"approve", 1}})}));
        QCOMPARE(w->loadGallery(), GalleryEvent::GET_LIST_COMPLETE);
        QJsonObject changed = item(1, "2026-03-01 10:00:00", 0, {{"Title", "new"}});
        changed.remove("approve");
        w->server.on("getGalleryList", page({changed}));
        QCOMPARE(w->loadGallery(), GalleryEvent::GET_LIST_COMPLETE);
        QCOMPARE(model().list.find(1)->title, QStringLiteral("new"));
        QCOMPARE(model().list.find(1)->approve, 1);
        QCOMPARE(classtest::rows("SELECT approve FROM media WHERE id = 1").first().value("approve").toInt(), 1);
    }

    // A stored item turned since: its cached thumbnail and file go (the next display loads
    // them again); an unturned item keeps its copies.
    void turnedItemLosesItsCachedCopies()
    {
        storedRow(1, 12, 0);
        storedRow(2, 12, 90);
        const QString thumb1 = FileManager::getLocalFilePath(QString(mediaUrl(1)).replace("/p", "/thumb_p"), false, true);
        const QString file1 = FileManager::getLocalFilePath(mediaUrl(1));
        const QString file2 = FileManager::getLocalFilePath(mediaUrl(2));
        for (const QString& f : {thumb1, file1, file2})
            QVERIFY(FileManager::writeFile(f, "jpg").ok);
        w->server.on("getGalleryList", page({item(1, "2026-03-01 10:00:00", 0, {{"rotation", 90}}),
                                             item(2, "2026-03-01 09:00:00", 0, {{"rotation", 90}})}));
        QCOMPARE(w->loadGallery(), GalleryEvent::GET_LIST_COMPLETE);
        QVERIFY(!QFile::exists(thumb1));
        QVERIFY(!QFile::exists(file1));
        QVERIFY(QFile::exists(file2));
    }

    // A caption's apostrophes and typographic quotes come back as plain apostrophes, once.
    void captionsComeBackOnce()
    {
        w->server.on("getGalleryList",
                     page({item(1, "2026-03-01 10:00:00", 0, {{"Description", QString::fromUtf8("It's Amy\u2019s")}})}));
        QCOMPARE(w->loadGallery(), GalleryEvent::GET_LIST_COMPLETE);
        QCOMPARE(model().list.find(1)->description, QStringLiteral("It's Amy's"));
        QCOMPARE(classtest::rows("SELECT description FROM media").first().value("description").toString(),
                 QString::fromUtf8("It''s Amy\u2019s"));
    }

    // The first page after a start prunes the device's stale gallery copies, sparing what
    // the uploads prepared (.tmp) and what a stored upload names; later pages prune nothing.
    void firstPagePrunesStaleCopiesOnly()
    {
        const QString stale = FileManager::folder({"Lintra Sent"}) + "/old_gallery_1.jpg";
        const QString listed = FileManager::folder({"Lintra Sent"}) + "/kept_gallery_2.jpg";
        const QString prepared = FileManager::folder({".tmp"}) + "/heic_gallery_3.jpg";
        const QString needed = FileManager::folder({"Lintra Sent"}) + "/needed_gallery_4.jpg";
        for (const QString& f : {stale, listed, prepared, needed})
            QVERIFY(FileManager::writeFile(f, "jpg").ok);
        sql(QStringLiteral("INSERT INTO uploads (id, group_id, url, file_type) VALUES (-1, 1, '%1', 'Picture')")
                .arg(QUrl::fromLocalFile(needed).toString()));
        w->server.on("getGalleryList", page({}, "", {{"galleryAllNamesList", QJsonArray{"kept_gallery_2.jpg"}}}));
        model().isReturnAll = false;
        QCOMPARE(w->loadGallery(), GalleryEvent::GET_LIST_COMPLETE);
        QVERIFY(QFile::exists(stale));
        model().isReturnAll = true;
        QCOMPARE(w->loadGallery(), GalleryEvent::GET_LIST_COMPLETE);
        QVERIFY(!QFile::exists(stale));
        QVERIFY(QFile::exists(listed));
        QVERIFY(QFile::exists(prepared));
        QVERIFY(QFile::exists(needed));
    }

    // Two pages in flight at once: each read answers its own request, so both are merged.
    void overlappingPagesAreBothMerged()
    {
        w->server.on("getGalleryList", [](const HttpRequest& r) {
            if (r.field("offset") == QStringLiteral("0"))
                return page({item(1, "2026-03-02 10:00:00")}, "1,2");
            return page({item(2, "2026-03-01 10:00:00")}, "1,2");
        });
        int completes = 0;
        QObject ctx;
        w->bus().listen<GalleryEvent>(GalleryEvent::GET_LIST_COMPLETE, &ctx, [&](const GalleryEvent&) { ++completes; });
        w->bus().dispatch(GalleryEvent(GalleryEvent::GET_LIST, std::nullopt, w->vars(0)));
        w->bus().dispatch(GalleryEvent(GalleryEvent::GET_LIST, std::nullopt, w->vars(30)));
        QVERIFY(QTest::qWaitFor([&] { return completes == 2; }, 20000));
        QCOMPARE(w->heldIds(), (QList<int>{1, 2}));
    }

    // An update purges nothing; without categories the model has none; its page is read in
    // the chosen category.
    void updateKeepsTheRest()
    {
        storedRow(5, 12);
        w->server.on("getGalleryListUpdate", TestResponse::ok({{"GalleryList", QJsonArray{item(1, "2026-03-01 10:00:00")}}}));
        model().categories = {Category{1, "x"}};
        QCOMPARE(w->loadChanges(), GalleryEvent::GET_LIST_UPDATE_COMPLETE);
        QCOMPARE(storedIds(), (QList<int>{1, 5}));
        QCOMPARE(w->heldIds(), (QList<int>{1}));
        QVERIFY(model().categories.isEmpty());
        const HttpRequest asked = w->server.requests("getGalleryListUpdate").last();
        QCOMPARE(asked.field("lastUpdate"), QStringLiteral("2026-03-01 00:00:00"));
        QVERIFY(!asked.hasField("isReturnAll"));
        // The rows are stored, but read back in the category now chosen: none of them shows.
        model().clean();
        model().selectedMonthYear = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
        model().selectedCategoryId = 3;
        QCOMPARE(w->loadChanges(), GalleryEvent::GET_LIST_UPDATE_COMPLETE);
        QVERIFY(w->heldIds().isEmpty());
    }

    // Every way out ends once with its text; the cache and the held list stay as they were.
    void failuresChangeNothing_data()
    {
        QTest::addColumn<TestResponse>("reply");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("dropTable");
        QTest::addColumn<QString>("text");
        const QJsonArray one{item(5, "2026-03-05 10:00:00")};
        QTest::newRow("refused") << TestResponse::failure("Gallery closed") << true << ""
                                 << "Gallery closed";
        QTest::newRow("transport failure") << TestResponse::dropConnection() << true << "" << msgkey::sys::Text11.toString();
        QTest::newRow("unreachable") << TestResponse::dropConnection() << false << "" << msgkey::sys::Text1.toString();
        QTest::newRow("not JSON") << TestResponse::notJson() << true << "" << msgkey::sys::Text11.toString();
        QTest::newRow("no list") << TestResponse::ok({{"gallIds", "5"}}) << true << "" << msgkey::sys::Text11.toString();
        QTest::newRow("write fails") << page(one) << true << "media" << msgkey::sys::Text11.toString();
    }
    void failuresChangeNothing()
    {
        QFETCH(TestResponse, reply);
        QFETCH(bool, reachable);
        QFETCH(QString, dropTable);
        QFETCH(QString, text);
        if (text.startsWith("Text"))
            text = AppConfig::sysMsg().text(text);
        storedRow(1, 12);
        w->server.on("getGalleryList", page({item(1, "2026-03-01 10:00:00")}));
        QCOMPARE(w->loadGallery(), GalleryEvent::GET_LIST_COMPLETE);
        w->server.on("getGalleryList", reply);
        w->monitor.setAvailable(reachable);
        if (!dropTable.isEmpty())
            sql("DROP TABLE " + dropTable);
        QString message;
        QCOMPARE(w->loadGallery(0, &message), GalleryEvent::GET_LIST_FAILED);
        QCOMPARE(message, text);
        QCOMPARE(w->heldIds(), (QList<int>{1}));
        if (dropTable.isEmpty())
            QCOMPARE(storedIds(), (QList<int>{1}));
    }
};

LINTRA_TEST_MAIN(TestGalleryLoads)
#include "TestGalleryLoads.moc"
