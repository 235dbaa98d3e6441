// Saving a server's picture or video to the photo library: the file fetched when the device
// has no copy, then copied into the product's photo or video folder; every start ends with
// exactly one outcome, a failure of the fetch or of the copy too; a save whose owner went
// first says nothing.

#include "attachments/AttachmentTestSupport.h"
#include "attachments/MediaSave.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/files/FileManager.h"
#include "support/SuiteMain.h"
#include "support/fakes/FakeDeviceServices.h"
#include "support/fakes/SampleFiles.h"

#include <QPointer>

using namespace attachmenttest;

namespace {
struct Outcomes {
    QList<bool> saved;
    std::function<void(bool)> take()
    {
        return [this](bool s) { saved << s; };
    }
};
}  // namespace

class TestMediaSave : public QObject {
    Q_OBJECT
    std::unique_ptr<Wiring> w;

    Attachment served(const QString& name, const QByteArray& bytes, const QString& type, int status = 200)
    {
        w->server.serveFile(QStringLiteral("/media/D1/") + name, bytes, status);
        return Attachment::fromServer({{"id", 9}, {"url", w->server.baseUrl() + "media/D1/" + name}, {"fileType", type}});
    }

private slots:
    void init()
    {
        w = std::make_unique<Wiring>();
        QVERIFY(w->start());
    }
    void cleanup() { w.reset(); }

    // Fetched, then copied into the folder of its kind; the outcome comes once, after the call.
    void savesIntoTheFolderOfItsKind_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("folder");
        QTest::newRow("picture") << "outing.png"
                                 << "Picture" << MyConstants::GRAPHICS_FOLDER;
        QTest::newRow("video") << "concert.mp4"
                               << "Video" << MyConstants::VIDEOS_FOLDER;
    }
    void savesIntoTheFolderOfItsKind()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(QString, folder);
        FakeDeviceServices device;
        const QByteArray bytes = name.endsWith("png") ? encodedPicture(QSize(20, 10), "PNG") : QByteArray(2048, 'v');
        const Attachment a = served(name, bytes, type);
        QObject owner;
        Outcomes out;
        QPointer<QObject> work = MediaSave::start(a, &owner, out.take());
        QVERIFY(work);
        QVERIFY(out.saved.isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return !out.saved.isEmpty(); }, 10000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(out.saved, QList<bool>{true});
        QVERIFY(work.isNull());
        const QString copy = QDir(FileManager::folder({MyConstants::MEDIA_FOLDER, folder}))
                                 .filePath(QFileInfo(FileManager::getLocalFilePath(a.url)).fileName());
        QCOMPARE(readBytes(copy), bytes);
        // A second save of the same file finds the device copy and asks the server nothing.
        const int asked = w->server.hits(QStringLiteral("/media/D1/") + name);
        QCOMPARE(asked, 1);
        MediaSave::start(a, &owner, out.take());
        QVERIFY(QTest::qWaitFor([&] { return out.saved.size() == 2; }, 5000));
        QCOMPARE(out.saved.last(), true);
        QCOMPARE(w->server.hits(QStringLiteral("/media/D1/") + name), asked);
    }

    // A file the server does not give, or one that is neither picture nor video, ends once,
    // not saved; telling it shows the failure's text.
    void failuresEndOnce_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("status");
        QTest::newRow("missing on the server") << "gone.png" << 404;
        QTest::newRow("not a picture or video") << "notes.txt" << 200;
    }
    void failuresEndOnce()
    {
        QFETCH(QString, name);
        QFETCH(int, status);
        FakeDeviceServices device;
        const Attachment a = served(name, QByteArray("some bytes"), QStringLiteral("Picture"), status);
        QObject owner;
        Outcomes out;
        MediaSave::start(a, &owner, out.take());
        QVERIFY(QTest::qWaitFor([&] { return !out.saved.isEmpty(); }, 10000));
        QTest::qWait(50);
        QCOMPARE(out.saved, QList<bool>{false});
        MediaSave::tellFailure();
        const auto told = device.callsTo(QStringLiteral("showMessage"));
        QVERIFY(!told.isEmpty());
        QCOMPARE(told.last().first().toString(), AppConfig::sys(msgkey::sys::mediaNotSaved));
    }

    // The owner going first stops the save without a call.
    void anOwnerGoneFirstHearsNothing()
    {
        w->server.serveFile(QStringLiteral("/media/D1/slow.png"),
                            TestResponse::raw(encodedPicture(QSize(8, 8), "PNG"), 200, "image/png").delayed(300));
        const Attachment a =
            Attachment::fromServer({{"id", 3}, {"url", w->server.baseUrl() + "media/D1/slow.png"}, {"fileType", "Picture"}});
        Outcomes out;
        auto* owner = new QObject;
        QPointer<QObject> work = MediaSave::start(a, owner, out.take());
        delete owner;
        QVERIFY(work.isNull());
        QTest::qWait(600);
        QVERIFY(out.saved.isEmpty());
    }
};

LINTRA_TEST_MAIN(TestMediaSave)
#include "TestMediaSave.moc"
