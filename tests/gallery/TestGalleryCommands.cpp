// The gallery's item commands against the test server: the posted fields, one ending for
// every outcome (saved, refused with and without a reason, lost, a reply of the wrong shape),
// nothing held changed by a failure, and what a success changes: the named items of a list
// edit, the one item of a single edit (its approval kept when the reply names none), the
// deleted rows by id, the approval and the rotation.

#include "GalleryTestSupport.h"
#include "core/config/AppConfig.h"
#include "gallery/GalleryCommands.h"
#include "support/SuiteMain.h"

#include <QJsonDocument>
#include <QtTest>

Q_DECLARE_METATYPE(TestResponse)

using namespace gallerytest;

namespace {
Media held(int id, const QString& caption = "old caption", int approve = 1)
{
    Media m;
    m.id = id;
    m.teacherId = 501;
    m.description = caption;
    m.approve = approve;
    m.rotation = 0;
    m.url = mediaUrl(id);
    m.thumbnailUrl = QString(mediaUrl(id)).replace("/p", "/thumb_p");
    m.fileType = "Picture";
    MediaTag t;
    t.id = 1;
    t.name = "Amy";
    t.shared = true;
    m.tags = {t};
    m.setShared(true);
    return m;
}
MediaTag tag(int id, const QString& name, bool shared)
{
    MediaTag t;
    t.id = id;
    t.name = name;
    t.shared = shared;
    return t;
}
int storedCount() { return int(classtest::rows("SELECT id FROM media").size()); }
}  // namespace

class TestGalleryCommands : public QObject {
    Q_OBJECT
    std::unique_ptr<GalleryWiring> w;
    GalleryModel& model() { return w->model(); }
    QList<Media> before;

    QString runCommand(const GalleryEvent& e, const QString& done, const QString& failed, QString* message = nullptr)
    {
        return w->run(e, {done}, {failed}, message);
    }

private slots:
    void init()
    {
        w = std::make_unique<GalleryWiring>();
        QVERIFY(w->start());
        model().galleryList = {held(15), held(16), held(150)};
        model().openAs(model().galleryList.at(0));
        before = model().galleryList;
    }
    void cleanup() { w.reset(); }

    // Every command ends once; a failure carries the reason or the command's text and
    // leaves the held items (and the cache) as they were.
    void everyCommandEndsOnce_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<TestResponse>("response");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QString>("message");
        const QStringList commands{"updateGallery", "deleteGallery", "approveMedia", "updateRotation"};
        for (const QString& c : commands) {
            const QString fallback = (c == "deleteGallery" ? msgkey::sys::Text27 : msgkey::sys::Text25).toString();
            QTest::newRow(qPrintable(c + " saved")) << c << TestResponse::ok() << true << QString();
            QTest::newRow(qPrintable(c + " refused")) << c << TestResponse::failure("Not allowed") << false << "Not allowed";
            QTest::newRow(qPrintable(c + " refused, no reason")) << c << TestResponse::failure("") << false << fallback;
            QTest::newRow(qPrintable(c + " wrong shape")) << c << TestResponse::notJson() << false << fallback;
            QTest::newRow(qPrintable(c + " server error")) << c << TestResponse::httpError() << false << fallback;
            QTest::newRow(qPrintable(c + " connection lost")) << c << TestResponse::dropConnection() << false << fallback;
        }
    }
    void everyCommandEndsOnce()
    {
        QFETCH(QString, command);
        QFETCH(TestResponse, response);
        QFETCH(bool, succeeds);
        QFETCH(QString, message);
        if (message.startsWith("Text"))
            message = AppConfig::sysMsg().text(message);
        runSql(DBConnection::conn(), "INSERT INTO media (id, class_id, category_id) VALUES (15, 12, 0)");
        w->server.on(command, response);
        model().toDeleteList = {15};
        Media edited = held(15, "new caption");
        edited.rotation = 90;
        struct Case {
            QString asked, done, failed;
        };
        const QHash<QString, Case> cases{
            {"updateGallery", {GalleryEvent::EDIT, GalleryEvent::EDIT_DONE, GalleryEvent::EDIT_FAILED}},
            {"deleteGallery", {GalleryEvent::DELETE, GalleryEvent::DELETE_DONE, GalleryEvent::DELETE_FAILED}},
            {"approveMedia",
             {GalleryEvent::APPROVE_MEDIA, GalleryEvent::APPROVE_MEDIA_SUCCESS, GalleryEvent::APPROVE_MEDIA_FAILED}},
            {"updateRotation", {GalleryEvent::ROTATE, GalleryEvent::ROTATE_DONE, GalleryEvent::ROTATE_FAILED}}};
        const Case c = cases.value(command);
        model().galleryList[0].approve = 0;
        model().openAs(model().galleryList.at(0));
        before = model().galleryList;
        QString got;
        QCOMPARE(runCommand(GalleryEvent(c.asked, edited), c.done, c.failed, &got), succeeds ? c.done : c.failed);
        QCOMPARE(w->server.requests(command).size(), 1);  // never sent twice
        if (!succeeds) {
            QCOMPARE(got, message);
            QCOMPARE(model().galleryList, before);
            QCOMPARE(storedCount(), 1);
            QCOMPARE(model().selectedMedia->description, QStringLiteral("old caption"));
            return;
        }
        const Media* first = model().list.find(15);
        if (command == "updateGallery") {
            QCOMPARE(first->description, QStringLiteral("new caption"));
        } else if (command == "deleteGallery") {
            QVERIFY(!first);
            QCOMPARE(storedCount(), 0);
        } else if (command == "approveMedia") {
            QCOMPARE(first->approve, 1);
            QCOMPARE(model().selectedMedia->approve, 1);
        } else {
            QCOMPARE(first->rotation, 90);
            QCOMPARE(model().selectedMedia->rotation, 90);
        }
    }

    // A list edit names its items by a comma text: 15 and 16 change, 150 does not; each tag
    // keeps its own sharing flag, and a caption left unset keeps each item's own.
    void listEditChangesTheNamedItemsOnly()
    {
        w->server.on("updateGallery", TestResponse::ok());
        Media record;
        record.ids = "15,16,999";
        record.tags = {tag(1, "Amy", false), tag(2, "Ben", true)};
        QCOMPARE(runCommand(GalleryEvent(GalleryEvent::EDIT, record), GalleryEvent::EDIT_DONE, GalleryEvent::EDIT_FAILED),
                 GalleryEvent::EDIT_DONE);
        const HttpRequest asked = w->server.requests("updateGallery").last();
        QCOMPARE(asked.field("galleryId"), QStringLiteral("15,16,999"));
        QCOMPARE(asked.field("caption"), QStringLiteral("null"));
        QCOMPARE(asked.field("sharedAfterTag"), QStringLiteral("1"));
        QCOMPARE(asked.field("teacherId"), QStringLiteral("501"));
        QCOMPARE(asked.field("currentMonthYear"), QStringLiteral("2026-03-10"));
        QCOMPARE(QJsonDocument::fromJson(asked.field("sharedTo").toUtf8()).array().size(), 2);
        for (int id : {15, 16}) {
            const Media* m = model().list.find(id);
            QCOMPARE(m->description, QStringLiteral("old caption"));
            QCOMPARE(m->tags.size(), 2);
            QCOMPARE(m->tags.at(0).shared, false);
            QCOMPARE(m->tags.at(1).shared, true);
            QVERIFY(m->shared());
        }
        QCOMPARE(*model().list.find(150), before.at(2));
    }

    // One item's edit sends its own id and caption ("null" when blank); the held copy becomes
    // the edited one, with the reply's approval, or the one it had when the reply names none.
    void singleEditKeepsApprovalUnlessTold_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<int>("approve");
        QTest::newRow("no approve") << QJsonObject{} << 1;
        QTest::newRow("approve 0") << QJsonObject{{"approve", 0}} << 0;
    }
    void singleEditKeepsApprovalUnlessTold()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(int, approve);
        w->server.on("updateGallery", TestResponse::ok(reply));
        Media edited = held(16, "  ");
        edited.approve = 7;  // what the screen holds is not what the server said
        QCOMPARE(runCommand(GalleryEvent(GalleryEvent::EDIT, edited), GalleryEvent::EDIT_DONE, GalleryEvent::EDIT_FAILED),
                 GalleryEvent::EDIT_DONE);
        const HttpRequest asked = w->server.requests("updateGallery").last();
        QCOMPARE(asked.field("galleryId"), QStringLiteral("16"));
        QCOMPARE(asked.field("caption"), QStringLiteral("null"));
        QCOMPARE(model().list.find(16)->approve, approve);
    }

    // The delete list goes as [{"id":..}] in its order, "null" when empty; a success removes
    // the named rows by id, also one the held list no longer has.
    void deleteSendsTheListAndDeletesById()
    {
        runSql(DBConnection::conn(),
               "INSERT INTO media (id, class_id, category_id) VALUES (16, 12, 0), (77, 12, 0), (78, 12, 0)");
        w->server.on("deleteGallery", TestResponse::ok());
        model().toDeleteList = {16, 77};
        QCOMPARE(runCommand(GalleryEvent(GalleryEvent::DELETE), GalleryEvent::DELETE_DONE, GalleryEvent::DELETE_FAILED),
                 GalleryEvent::DELETE_DONE);
        QCOMPARE(w->server.requests("deleteGallery").last().field("galleryIds"), QStringLiteral("[{\"id\":16},{\"id\":77}]"));
        QCOMPARE(w->heldIds(), (QList<int>{15, 150}));
        QCOMPARE(classtest::rows("SELECT id FROM media").size(), 1);
        QCOMPARE(DeleteGallery::idsText({}), QStringLiteral("null"));
    }

    // A turn goes on from 270 to 0; the request carries the item's id and new rotation.
    void rotationWrapsAndIsPosted()
    {
        QCOMPARE(UpdateRotation::turned(0), 90);
        QCOMPARE(UpdateRotation::turned(270), 0);
        w->server.on("updateRotation", TestResponse::ok());
        Media turned = held(15);
        turned.rotation = UpdateRotation::turned(270);
        model().galleryList[0].rotation = 270;
        QCOMPARE(runCommand(GalleryEvent(GalleryEvent::ROTATE, turned), GalleryEvent::ROTATE_DONE, GalleryEvent::ROTATE_FAILED),
                 GalleryEvent::ROTATE_DONE);
        const HttpRequest asked = w->server.requests("updateRotation").last();
        QCOMPARE(asked.field("mediaId"), QStringLiteral("15"));
        QCOMPARE(asked.field("rotation"), QStringLiteral("0"));
        QCOMPARE(model().list.find(15)->rotation, 0);
    }

    // A device-only item (no server id) is never sent: it fails at once.
    void localItemsAreNotSent()
    {
        Media local;
        local.id = -3;
        QCOMPARE(runCommand(GalleryEvent(GalleryEvent::ROTATE, local), GalleryEvent::ROTATE_DONE, GalleryEvent::ROTATE_FAILED),
                 GalleryEvent::ROTATE_FAILED);
        QCOMPARE(runCommand(GalleryEvent(GalleryEvent::EDIT, local), GalleryEvent::EDIT_DONE, GalleryEvent::EDIT_FAILED),
                 GalleryEvent::EDIT_FAILED);
        QVERIFY(w->server.requests().isEmpty());
    }
};

LINTRA_TEST_MAIN(TestGalleryCommands)
#include "TestGalleryCommands.moc"
