/*
 * Drives the upload registration, deletion and rotation commands end to end: a request event goes
 * out on the bus, the command mapped to its type calls the wired server, and one done or failed
 * event comes back. Each test checks both the fields the server received and what the ending event
 * carries. A test that wants a special answer queues it under the server action's name before
 * dispatching; with nothing queued, the server's own answer has to lead to success. The ending
 * watcher is likewise set up before the dispatch, so that the ending cannot pass unheard.
 */
#include "attachments/AttachmentCommands.h"
#include "core/config/MessageKeys.h"
#include "attachments/AttachmentTestSupport.h"
#include "attachments/UploadAttachment.h"
#include "core/files/AttachmentType.h"
#include "core/files/FileManager.h"
#include "support/EndsOnce.h"
#include "support/SuiteMain.h"

using namespace attachmenttest;

namespace {
// Builds the request shared by the registration tests. Its fixed values (rotation 90, media index
// 2, class 12, job 77) are asserted again in the tests, so a change here has to be made there too.
// The title differs from the file name, which lets a mix-up of the two fields show.
CommMediaEvent registrationOf(const QString& fileName, const QString& mode, int category, int classId = 12)
{
    Attachment media = Attachment::fromDeviceFile(-1, QFileInfo(QStringLiteral("/tmp/") + fileName));
    media.rotation = 90;
    CommMediaEvent e(CommMediaEvent::PROCESS_UPLOAD, media,
                     {{"fileName", fileName}, {"fileTitle", "IMG 0001.HEIC"}, {"category", category}, {"isLocalConversion", 0}},
                     {}, 2, classId, mode);
    // Both endings are checked for this number, because a done or a failed event has to lead back
    // to the job that asked.
    e.jobId = 77;
    return e;
}

// The kinds of broken answer every command meets: each ends in its failure, nothing changed.
void addBrokenAnswers()
{
    // The numbers are the cases of broken(). deletions() walks through them with its own loop from
    // 0 to 4 instead of this table, so a new kind needs a row here, a case there and a higher loop
    // bound.
    QTest::addColumn<int>("kind");
    QTest::newRow("refusal") << 0;
    QTest::newRow("not json") << 1;
    QTest::newRow("http 500") << 2;
    QTest::newRow("dropped connection") << 3;
    QTest::newRow("result as junk") << 4;
}
// Turns a kind into the answer to queue. The default branch serves kind 4 but also takes any
// number without a case of its own, so a row added without a case would quietly test the junk
// result again.
TestResponse broken(int kind)
{
    switch (kind) {
    case 0:
        return TestResponse::failure(QStringLiteral("Not allowed today"));
    case 1:
        return TestResponse::notJson();
    case 2:
        return TestResponse::httpError();
    case 3:
        return TestResponse::cutOffAnswer();
    default:
        // Well-formed JSON with a result present, but it is the text "yes" where the successful
        // replies here hold the number 1. A command that only looked for the field would wrongly
        // report success.
        return TestResponse::talvenor({{"result", "yes"}});
    }
}
}  // namespace

// Qt Test runs init and cleanup around each data row, so queued answers, recorded requests,
// network state and the selected attachment start afresh with a new Wiring. Tests can therefore
// change them without putting them back.
class TestAttachmentCommands : public QObject {
    Q_OBJECT
    std::unique_ptr<Wiring> w;

private slots:
    void init()
    {
        w = std::make_unique<Wiring>();
        QVERIFY(w->start());
        // The tests never call a command directly, so an event type missing here would bring no
        // ending. The deletions and the rotation share one event class and are told apart by the
        // type string alone.
        CommandMap& map = w->context.commands();
        map.map<CommMediaEvent, UploadAttachment>(CommMediaEvent::PROCESS_UPLOAD);
        map.map<AttachmentEvent, DeleteAttachment>(AttachmentEvent::DELETE_ATTACHMENT_ON_SERVER);
        map.map<AttachmentEvent, DeleteCommunicationAttachment>(AttachmentEvent::DELETE_COMMUNICATION_ATTACHMENT);
        map.map<AttachmentEvent, RotateAttachment>(AttachmentEvent::ROTATE_ATTACHMENT);
    }
    void cleanup() { w.reset(); }

    // The fields by module: the gallery alone sends its category and month; care pictures
    // go with rotation 0 as their job gives it.
    void registrationFields_data()
    {
        // The gallery column steers both sides of the test: whether the request is given a month,
        // and whether the server must receive the two gallery fields.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("category");
        QTest::addColumn<bool>("gallery");
        QTest::newRow("class news") << "classNews" << 2 << false;
        QTest::newRow("message") << "message" << 6 << false;
        QTest::newRow("gallery") << "gallery" << 5 << true;
        QTest::newRow("infant care") << "infantcare" << 10 << false;
    }
    void registrationFields()
    {
        QFETCH(QString, mode);
        QFETCH(int, category);
        QFETCH(bool, gallery);
        const QString name = QStringLiteral("IMG_0001_%1_1772414100.mp4").arg(mode);
        CommMediaEvent request = registrationOf(name, mode, category);
        // Set for each module, though only the gallery may send it. Its absence from the other
        // requests thus shows that the command leaves it out, not that there was nothing to send.
        request.categoryId = 4;
        if (gallery)
            request.uploadVars.insert("currentMonthYear", "2026-03-01 00:00:00");
        EndsOnce<CommMediaEvent> ends(w->bus(), {CommMediaEvent::PROCESS_UPLOAD_DONE}, {CommMediaEvent::PROCESS_UPLOAD_FAILED});
        ends.indicators(w->presenter);
        w->bus().dispatch(request);
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        QVERIFY(ends.completed());
        // Fields are read back as text, hence the numbers compared as strings below, such as
        // category 2 as "2".
        const HttpRequest sent = w->server.requests(QStringLiteral("uploadAttachment")).last();
        QCOMPARE(sent.field("fileName"), name);
        QCOMPARE(sent.field("fileTitle"), QStringLiteral("IMG 0001.HEIC"));
        QCOMPARE(sent.field("category"), QString::number(category));
        QCOMPARE(sent.field("classId"), QStringLiteral("12"));
        QCOMPARE(sent.field("rotation"), QStringLiteral("90"));
        QCOMPARE(sent.field("itemId"), QStringLiteral("0"));
        QCOMPARE(sent.field("userId"), QStringLiteral("501"));
        QCOMPARE(sent.field("isLocalConversion"), QStringLiteral("0"));
        // Checks both directions at once: the field must be there for the gallery and must be
        // missing for the other modules.
        QCOMPARE(sent.hasField("categoryId"), gallery);
        QCOMPARE(sent.hasField("currentMonthYear"), gallery);

        const CommMediaEvent& done = ends.ending();
        QCOMPARE(done.mode, mode);
        QCOMPARE(done.jobId, quint64(77));
        QCOMPARE(done.mediaIndex, 2);
        QCOMPARE(done.selectedClassId, 12);
        QCOMPARE(done.newFileName, name);
        // The attachment went out with id -1 and must come back with one given by the server, so
        // only a lower bound can be checked.
        QVERIFY(done.media.id >= 1000);
        QCOMPARE(done.media.url, QStringLiteral("http://127.0.0.1/media/D1/") + name);
        QCOMPARE(done.media.type, AttachmentType::VIDEO);
        QVERIFY(!done.media.isLocal());
    }

    // A refusal, a broken answer or a transport failure: one failure event with the request's
    // fields and a text; a reply of the wrong shape never reads as a registration.
    void registrationFailures_data() { addBrokenAnswers(); }
    void registrationFailures()
    {
        QFETCH(int, kind);
        // Queued before the dispatch, so that this answer and not the server's usual success meets
        // the request.
        w->server.queue(QStringLiteral("uploadAttachment"), broken(kind));
        EndsOnce<CommMediaEvent> ends(w->bus(), {CommMediaEvent::PROCESS_UPLOAD_DONE}, {CommMediaEvent::PROCESS_UPLOAD_FAILED});
        ends.indicators(w->presenter);
        w->bus().dispatch(registrationOf(QStringLiteral("a_message_1.mp4"), QStringLiteral("message"), 6));
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        QVERIFY(ends.failed());
        const CommMediaEvent& failed = ends.ending();
        QVERIFY(!failed.message.isEmpty());
        QCOMPARE(failed.uploadVars.value("fileName").toString(), QStringLiteral("a_message_1.mp4"));
        QCOMPARE(failed.jobId, quint64(77));
        // A failed event still holds the device attachment, whereas a done event holds the stored
        // one.
        QVERIFY(failed.media.isLocal());
        // Only the refusal brings a text of its own, which must be passed on unchanged. For the
        // other kinds it is enough that some text is there.
        if (kind == 0)
            QCOMPARE(failed.message, QStringLiteral("Not allowed today"));
    }

    // A success whose media cannot be used is a failure too.
    void registrationOfUnusableMedia_data()
    {
        // Every reply claims success with result 1, so the failure can only come from the media
        // part. Each row spoils one thing: the object is missing, its id is 0, its address is not
        // http, its name holds path separators, or it is a list.
        QTest::addColumn<QJsonObject>("reply");
        QTest::newRow("no media") << QJsonObject{{"result", 1}};
        QTest::newRow("media id 0") << QJsonObject{
            {"result", 1}, {"media", QJsonObject{{"mediaId", 0}, {"url", "http://h/a.jpg"}, {"newFileName", "a.jpg"}}}};
        QTest::newRow("file address") << QJsonObject{
            {"result", 1}, {"media", QJsonObject{{"mediaId", 3}, {"url", "file:///etc/passwd"}, {"newFileName", "a.jpg"}}}};
        QTest::newRow("name with separators") << QJsonObject{
            {"result", 1}, {"media", QJsonObject{{"mediaId", 3}, {"url", "http://h/a.jpg"}, {"newFileName", "../../a.jpg"}}}};
        QTest::newRow("media a list") << QJsonObject{{"result", 1}, {"media", QJsonArray{1}}};
    }
    void registrationOfUnusableMedia()
    {
        QFETCH(QJsonObject, reply);
        w->server.queue(QStringLiteral("uploadAttachment"), TestResponse::talvenor(reply));
        EndsOnce<CommMediaEvent> ends(w->bus(), {CommMediaEvent::PROCESS_UPLOAD_DONE}, {CommMediaEvent::PROCESS_UPLOAD_FAILED});
        w->bus().dispatch(registrationOf(QStringLiteral("a_message_1.mp4"), QStringLiteral("message"), 6));
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        QVERIFY(ends.failed());
        // These replies carry no text, so one configured text stands for all of them.
        QCOMPARE(ends.ending().message, AppConfig::sys(msgkey::sys::Text16));
    }

    void registrationWithoutNetwork()
    {
        w->server.queue(QStringLiteral("uploadAttachment"), TestResponse::cutOffAnswer());
        // With the network reported as gone, the same dropped connection must give the text for
        // that state. The queued answer makes the request fail even if it is sent.
        w->monitor.setAvailable(false);
        EndsOnce<CommMediaEvent> ends(w->bus(), {CommMediaEvent::PROCESS_UPLOAD_DONE}, {CommMediaEvent::PROCESS_UPLOAD_FAILED});
        w->bus().dispatch(registrationOf(QStringLiteral("a_message_1.mp4"), QStringLiteral("message"), 6));
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        QCOMPARE(ends.ending().message, AppConfig::sys(msgkey::sys::Text1));
    }

    void deletions_data()
    {
        // The two deletions differ in event type, server action and ending types, and only the
        // class news one sends a category, which is 2.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("done");
        QTest::addColumn<QString>("failed");
        QTest::addColumn<bool>("category");
        QTest::newRow("class news") << AttachmentEvent::DELETE_ATTACHMENT_ON_SERVER << "deleteFileAttachment"
                                    << AttachmentEvent::DELETE_ATTACHMENT_ON_SERVER_DONE
                                    << AttachmentEvent::DELETE_ATTACHMENT_ON_SERVER_FAILED << true;
        QTest::newRow("message") << AttachmentEvent::DELETE_COMMUNICATION_ATTACHMENT << "deleteCommunicationAttachment"
                                 << AttachmentEvent::DELETE_COMMUNICATION_ATTACHMENT_DONE
                                 << AttachmentEvent::DELETE_COMMUNICATION_ATTACHMENT_FAILED << false;
    }
    void deletions()
    {
        QFETCH(QString, type);
        QFETCH(QString, action);
        QFETCH(QString, done);
        QFETCH(QString, failed);
        QFETCH(bool, category);
        const Attachment stored = Attachment::fromServer({{"id", 41}, {"url", "http://h/a.jpg"}, {"fileType", "Picture"}});
        {
            EndsOnce<AttachmentEvent> ends(w->bus(), {done}, {failed});
            ends.indicators(w->presenter);
            w->bus().dispatch(AttachmentEvent(type, stored));
            QVERIFY2(ends.wait(), qPrintable(ends.why()));
            QVERIFY(ends.completed());
            // A done deletion hands back the attachment. A failed one, checked in the loop below,
            // has none and gives only mediaId 41, so a listener has to find its row by that id.
            QCOMPARE(ends.ending().attachment->id, 41);
            const HttpRequest sent = w->server.requests(action).last();
            QCOMPARE(sent.field("mediaId"), QStringLiteral("41"));
            QCOMPARE(sent.hasField("category"), category);
            if (category)
                QCOMPARE(sent.field("category"), QStringLiteral("2"));
        }
        for (int kind = 0; kind < 5; ++kind) {
            w->server.queue(action, broken(kind));
            EndsOnce<AttachmentEvent> ends(w->bus(), {done}, {failed});
            w->bus().dispatch(AttachmentEvent(type, stored));
            QVERIFY2(ends.wait(), qPrintable(ends.why()));
            // All kinds run inside one data row, so the kind is printed to tell which answer was
            // not treated as a failure.
            QVERIFY2(ends.failed(), qPrintable(QString::number(kind)));
            QVERIFY(!ends.ending().attachment);
            QCOMPARE(ends.ending().mediaId, 41);
            QVERIFY(!ends.ending().message.isEmpty());
        }
    }

    // A deletion of an attachment that is not stored never reaches the server.
    void deletionOfALocalAttachment()
    {
        EndsOnce<AttachmentEvent> ends(w->bus(), {AttachmentEvent::DELETE_ATTACHMENT_ON_SERVER_DONE},
                                       {AttachmentEvent::DELETE_ATTACHMENT_ON_SERVER_FAILED});
        w->bus().dispatch(AttachmentEvent(AttachmentEvent::DELETE_ATTACHMENT_ON_SERVER,
                                          Attachment::fromDeviceFile(-1, QFileInfo("/tmp/x.jpg"))));
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        QVERIFY(ends.failed());
        // Checked together with the failed ending: the command did run and ended by itself, rather
        // than never having started.
        QVERIFY(w->server.requests(QStringLiteral("deleteFileAttachment")).isEmpty());
    }

    void rotation_data()
    {
        // Without newFileName in the reply, the address must end in the name the attachment
        // already had.
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("newName");
        QTest::newRow("new name") << QJsonObject{{"result", 1}, {"newFileName", "clip_r90.mp4"}} << "clip_r90.mp4";
        QTest::newRow("no new name keeps the old") << QJsonObject{{"result", 1}} << "clip_classNews_1.mp4";
    }
    void rotation()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, newName);
        w->server.queue(QStringLiteral("rotateAttachment"), TestResponse::talvenor(reply));
        const QString url = QStringLiteral("http://127.0.0.1/media/D1/clip_classNews_1.mp4");
        // The path is derived from the address, so this stands for a copy fetched earlier. It
        // holds the video before the turn and must be gone after a success.
        const QString cached = FileManager::getLocalFilePath(url);
        QVERIFY(FileManager::writeFile(cached, "video"));
        Attachment video =
            Attachment::fromServer({{"id", 9}, {"url", url}, {"fileType", "Video"}, {"filename", "clip_classNews_1.mp4"}});
        video.file = cached;
        // A real image, so that the null check after the rotation proves the picture was cleared.
        video.photo = QImage(2, 2, QImage::Format_RGB32);
        // The command must update this shared selection as well as the attachment in its ending
        // event.
        w->attachments().selectedAttachment = video;

        EndsOnce<AttachmentEvent> ends(w->bus(), {AttachmentEvent::ROTATE_ATTACHMENT_SUCCESS},
                                       {AttachmentEvent::ROTATE_ATTACHMENT_FAILED});
        ends.indicators(w->presenter);
        w->bus().dispatch(AttachmentEvent(AttachmentEvent::ROTATE_ATTACHMENT, video, true));
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        QVERIFY(ends.completed());
        const HttpRequest sent = w->server.requests(QStringLiteral("rotateAttachment")).last();
        QCOMPARE(sent.field("fileName"), QStringLiteral("clip_classNews_1.mp4"));
        // Nothing here sets a dcodeId; in this test D1 appears only as the folder in the address.
        QCOMPARE(sent.field("dcodeId"), QStringLiteral("D1"));
        const Attachment& rotated = *ends.ending().attachment;
        QCOMPARE(rotated.url, AppConfig::centrePath() + QStringLiteral("D1/") + newName);
        QVERIFY(rotated.isDraft);
        QVERIFY(rotated.file.isEmpty());
        QVERIFY(rotated.photo.isNull());
        // Only the address takes the new file name: in the first row it ends in clip_r90.mp4 while
        // the name stays clip_classNews_1.mp4.
        QCOMPARE(rotated.name, QStringLiteral("clip_classNews_1.mp4"));
        QVERIFY(!QFile::exists(cached));
        QCOMPARE(w->attachments().selectedAttachment->url, rotated.url);
    }

    // A failed rotation leaves the attachment as it was (and its cached copy), with a text;
    // a new name that is not a plain base name counts as failed.
    void rotationFailures_data()
    {
        addBrokenAnswers();
        QTest::newRow("name with separators") << 10;
    }
    void rotationFailures()
    {
        QFETCH(int, kind);
        // Kind 10 lies outside the range of broken() and is answered here with a success whose new
        // name holds separators. Passed on to broken(), it would fall into the default branch and
        // test something else.
        w->server.queue(QStringLiteral("rotateAttachment"),
                        kind == 10 ? TestResponse::talvenor({{"result", 1}, {"newFileName", "../../evil.mp4"}}) : broken(kind));
        const QString url = QStringLiteral("http://127.0.0.1/media/D1/clip.mp4");
        const QString cached = FileManager::getLocalFilePath(url);
        QVERIFY(FileManager::writeFile(cached, "video"));
        Attachment video = Attachment::fromServer({{"id", 9}, {"url", url}, {"fileType", "Video"}});
        video.file = cached;
        w->attachments().selectedAttachment = video;
        EndsOnce<AttachmentEvent> ends(w->bus(), {AttachmentEvent::ROTATE_ATTACHMENT_SUCCESS},
                                       {AttachmentEvent::ROTATE_ATTACHMENT_FAILED});
        ends.indicators(w->presenter);
        w->bus().dispatch(AttachmentEvent(AttachmentEvent::ROTATE_ATTACHMENT, video, true));
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        QVERIFY(ends.failed());
        // Unlike a failed deletion, a failed rotation does carry the attachment, and it must equal
        // the one sent.
        QCOMPARE(*ends.ending().attachment, video);
        QVERIFY(!ends.ending().message.isEmpty());
        QCOMPARE(*w->attachments().selectedAttachment, video);
        QVERIFY(QFile::exists(cached));
    }
};

// The class is declared in a source file, so its generated moc code has to be included below for
// its slots to be found.
LINTRA_TEST_MAIN(TestAttachmentCommands)
#include "TestAttachmentCommands.moc"
