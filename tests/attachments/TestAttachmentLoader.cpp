/*
 * Runs AttachmentLoader against a test server and local files and checks which events it reports
 * and which picture the reported attachment carries. Cases that wait for one outcome go through
 * run, which listens first, starts the load, pumps the event loop and hands back what it heard.
 * The cases that expect an immediate report or none at all register their own handlers. The server
 * behind w belongs to the running case, so its replies must be set up before the load that asks
 * for them.
 */
#include "attachments/AttachmentLoader.h"
#include "attachments/AttachmentTestSupport.h"
#include "attachments/ExifFixtures.h"
#include "core/files/FileManager.h"
#include "support/SuiteMain.h"

using namespace attachmenttest;

namespace {
// types keeps every report in order, so a second event for one load shows up as an extra entry.
// attachment is overwritten each time and holds the one from the last event.
struct Outcome {
    QStringList types;
    Attachment attachment;
};

// Starts the load and collects every outcome until the loader has settled.
Outcome run(AttachmentLoader& loader, const std::function<void()>& load, int expected = 1)
{
    Outcome out;
    // The handlers write into out by reference, and serverPicture calls run twice on one loader,
    // so no handler may outlive this call. ctx is the context given to listen and ends here,
    // before out does.
    QObject ctx;
    for (const QString& t : {AttachmentLoadEvent::COMPLETE, AttachmentLoadEvent::IO_ERROR})
        loader.listen<AttachmentLoadEvent>(t, &ctx, [&out](const AttachmentLoadEvent& e) {
            out.types << e.type();
            out.attachment = e.attachment;
        });
    // The handlers have to be in place by now, because a load with nothing to do reports before it
    // returns.
    load();
    // A timeout adds a text entry instead of failing here, so the caller's comparison of types
    // fails and shows the reason.
    if (!QTest::qWaitFor([&] { return out.types.size() >= expected; }, 10000))
        out.types << QStringLiteral("(no outcome within 10 s)");
    // A late extra report still lands in types during these passes. The deferred deletes need
    // their own call, since processEvents alone does not carry out a deleteLater posted at this
    // level.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return out;
}
}  // namespace

class TestAttachmentLoader : public QObject {
    Q_OBJECT
    std::unique_ptr<Wiring> w;

private slots:
    // Qt Test calls this before each data row as well as each plain case, and skips the case if
    // the check fails. Replies and request counts of one case therefore never reach the next.
    void init()
    {
        w = std::make_unique<Wiring>();
        QVERIFY(w->start());
    }
    void cleanup() { w.reset(); }

    // A load with nothing to do reports before the call returns.
    void nothingToDoReportsAtOnce()
    {
        AttachmentLoader loader;
        Attachment a = Attachment::fromServer({{"id", 1}, {"url", "http://h/a.jpg"}, {"fileType", "Picture"}});
        a.thumbPhoto = QImage(2, 2, QImage::Format_RGB32);
        QStringList heard;
        QObject ctx;
        loader.listen<AttachmentLoadEvent>(AttachmentLoadEvent::COMPLETE, &ctx,
                                           [&](const AttachmentLoadEvent& e) { heard << e.type(); });
        loader.loadAttachmentThumbnail(a);
        // No event loop has run since the call, so an event that was merely queued would be
        // missing here.
        QCOMPARE(heard, QStringList{"complete"});
        // The full load looks at photo, not thumbPhoto, so it needs its own picture to have
        // nothing to do.
        a.photo = QImage(2, 2, QImage::Format_RGB32);
        loader.loadAttachment(a);
        QCOMPARE(heard.size(), 2);
        QVERIFY(w->server.requests().isEmpty());
    }

    void deviceFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("thumb");
        QTest::newRow("picture") << "p.png" << true;
        QTest::newRow("pdf: no thumbnail, still complete") << "d.pdf" << false;
    }
    void deviceFiles()
    {
        QFETCH(QString, name);
        QFETCH(bool, thumb);
        // Only the png row gets real picture bytes; the other row gets just a PDF header, which is
        // enough for a file without a thumbnail.
        const QString path = deviceFile(
            name, name.endsWith("png") ? exiffixtures::encoded(exiffixtures::upright(), "PNG") : QByteArray("%PDF-1.4"));
        AttachmentLoader loader;
        const Outcome out = run(loader, [&] { loader.loadAttachmentThumbnail(Attachment::fromDeviceFile(-1, QFileInfo(path))); });
        QCOMPARE(out.types, QStringList{"complete"});
        QCOMPARE(!out.attachment.thumbPhoto.isNull(), thumb);
        QVERIFY(w->server.requests().isEmpty());
    }

    // A server picture is downloaded once and kept; a failed download reports an error and
    // changes nothing.
    void serverPicture()
    {
        const QByteArray png = exiffixtures::encoded(exiffixtures::upright(), "PNG");
        w->server.serveFile(QStringLiteral("/media/D1/a.png"), png, 200, "image/png");
        const Attachment a =
            Attachment::fromServer({{"id", 4}, {"url", w->server.baseUrl() + "media/D1/a.png"}, {"fileType", "Picture"}});
        AttachmentLoader loader;
        Outcome out = run(loader, [&] { loader.loadAttachment(a); });
        QCOMPARE(out.types, QStringList{"complete"});
        QCOMPARE(out.attachment.photo.size(), QSize(32, 24));

        // The same loader is used again, so this also shows that the picture from the first load
        // does not leak into the failed one.
        const Attachment missing =
            Attachment::fromServer({{"id", 5}, {"url", w->server.baseUrl() + "media/D1/none.png"}, {"fileType", "Picture"}});
        w->server.serveFile(QStringLiteral("/media/D1/none.png"), QByteArray(), 404);
        out = run(loader, [&] { loader.loadAttachment(missing); });
        QCOMPARE(out.types, QStringList{"ioError"});
        QVERIFY(out.attachment.photo.isNull());
    }

    void vanishedDeviceFile()
    {
        const QString path = deviceFile(QStringLiteral("gone.jpg"), "x");
        // The attachment is built while the file still exists, so it is the load that meets the
        // missing file.
        const Attachment a = Attachment::fromDeviceFile(-1, QFileInfo(path));
        QFile::remove(path);
        AttachmentLoader loader;
        const Outcome out = run(loader, [&] { loader.loadAttachmentThumbnail(a); });
        QCOMPARE(out.types, QStringList{"ioError"});
    }

    // unLoadAttachment stops a load: no report follows.
    void unloadStops()
    {
        w->server.serveFile(QStringLiteral("/media/D1/slow.png"), TestResponse::silence());
        const Attachment a =
            Attachment::fromServer({{"id", 4}, {"url", w->server.baseUrl() + "media/D1/slow.png"}, {"fileType", "Picture"}});
        AttachmentLoader loader;
        QStringList heard;
        QObject ctx;
        for (const QString& t : {AttachmentLoadEvent::COMPLETE, AttachmentLoadEvent::IO_ERROR})
            loader.listen<AttachmentLoadEvent>(t, &ctx, [&](const AttachmentLoadEvent& e) { heard << e.type(); });
        loader.loadAttachment(a);
        // The request must have reached the server before the unload, otherwise the case would
        // only show that a load which never began stays quiet.
        QVERIFY(QTest::qWaitFor([&] { return w->server.hits(QStringLiteral("/media/D1/slow.png")) > 0; }, 5000));
        loader.unLoadAttachment();
        QCoreApplication::processEvents();
        QVERIFY(heard.isEmpty());
    }
};

LINTRA_TEST_MAIN(TestAttachmentLoader)
#include "TestAttachmentLoader.moc"
