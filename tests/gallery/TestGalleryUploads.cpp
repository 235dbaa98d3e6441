// The gallery's upload flow against the test server: picked files checked and converted,
// pending items in front of the list, files picked while a job of the same class and
// category runs joining it (and stored), other categories waiting in a job of their own,
// registered items taking the pending ones' places, and a drop that deletes the row at once.

#include "core/config/MyConstants.h"
#include "core/database/DbTestSupport.h"
#include "core/files/FileManager.h"
#include "gallery/GalleryModel.h"
#include "gallery/GalleryUploads.h"
#include "support/SuiteMain.h"
#include "support/fakes/HeicFiles.h"
#include "upload/UploadTestSupport.h"

#include <QSignalSpy>

using namespace uploadtest;

namespace {
int storedRows()
{
    return runSql(DBConnection::conn(), QStringLiteral("SELECT COUNT(*) AS n FROM uploads")).result.first().value("n").toInt();
}
QString file(const QString& name, const QByteArray& bytes = "picture bytes") { return attachmenttest::deviceFile(name, bytes); }
}  // namespace

class TestGalleryUploads : public QObject {
    Q_OBJECT
    std::unique_ptr<Wiring> w;
    std::unique_ptr<GalleryModel> model;
    std::unique_ptr<GalleryUploads> uploads;

    GalleryUploads::Target target(int category = 1)
    {
        return {12, category, QDateTime(QDate(2026, 3, 10), QTime(9, 0)), QStringLiteral("D1"), 501};
    }
    GalleryUploads::Picked add(const QStringList& paths, int category = 1)
    {
        std::optional<GalleryUploads::Picked> got;
        uploads->addFiles(paths, target(category), [&](const GalleryUploads::Picked& p) { got = p; });
        if (!QTest::qWaitFor([&] { return got.has_value(); }, 10000))
            return {};
        return *got;
    }
    QStringList registeredTitles()
    {
        QStringList titles;
        for (const auto& r : w->uploads->registry.registrations())
            titles << r.fileTitle;
        titles.sort();
        return titles;
    }

private slots:
    void init()
    {
        w = std::make_unique<Wiring>();
        QVERIFY(w->start());
        for (const char* t : {"uploads", "upload_group", "upload_seq"})
            runSql(DBConnection::conn(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        model = std::make_unique<GalleryModel>(w->injector());
        uploads = std::make_unique<GalleryUploads>(w->bus(), w->model, *w->store, *w->driver, *model);
    }
    void cleanup()
    {
        uploads.reset();
        model.reset();
        w.reset();
    }

    // Files picked while the job of their class and category sends the first ones join it
    // and are stored under its group; each registered item takes its pending item's place.
    void filesJoinTheRunningJob()
    {
        Media listed;
        listed.id = 77;
        listed.url = QStringLiteral("https://h/77.jpg");
        model->galleryList = {listed};
        bool held = true;
        w->server.on(QStringLiteral("uploadProcess"), [&](const HttpRequest& r) {
            TestResponse answer = TestResponse::talvenor(*w->uploads->registry.answer(r));
            if (held)
                answer.delayed(1500);  // long enough that the job still runs when the next pick comes, under load too
            return answer;
        });
        QSignalSpy idle(w->driver.get(), &UploadDriver::idle);
        const GalleryUploads::Picked first = add({file("a.jpg"), file("b.jpg")});
        QVERIFY(first.queued);
        QCOMPARE(first.added.size(), 2);
        QVERIFY(first.added.at(0).id < 0);
        QVERIFY(QTest::qWaitFor([&] { return !w->server.requests(QStringLiteral("uploadProcess")).isEmpty(); }, 10000));
        const GalleryUploads::Picked second = add({file("c.jpg")});
        QVERIFY(second.queued);
        QCOMPARE(storedRows(), 3);
        QCOMPARE(runSql(DBConnection::conn(), QStringLiteral("SELECT COUNT(DISTINCT group_id) AS n FROM uploads"))
                     .result.first()
                     .value("n")
                     .toInt(),
                 1);
        QCOMPARE(w->model.queue(MyConstants::MOD_GALLERY)->jobs.size(), 1);
        held = false;
        QVERIFY(idle.wait(20000));
        QCOMPARE(registeredTitles(), (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
        QCOMPARE(storedRows(), 0);
        // Pending in front in the order picked, each replaced in its place by the server's item.
        QCOMPARE(model->galleryList.size(), 4);
        QStringList titles;
        for (const Media& m : model->galleryList) {
            QVERIFY(!m.isLocal());
            titles << m.title;
        }
        QCOMPARE(titles.mid(0, 3), (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
        QCOMPARE(model->galleryList.last().id, 77);
    }

    // Another category's files wait in a job of their own, stored as their own group.
    void anotherCategoryWaitsInItsOwnJob()
    {
        w->server.on(QStringLiteral("uploadProcess"),
                     [&](const HttpRequest& r) { return TestResponse::talvenor(*w->uploads->registry.answer(r)).delayed(100); });
        QSignalSpy idle(w->driver.get(), &UploadDriver::idle);
        QVERIFY(add({file("a.jpg")}, 1).queued);
        QVERIFY(add({file("z.jpg")}, 2).queued);
        QCOMPARE(w->model.queue(MyConstants::MOD_GALLERY)->jobs.size(), 2);
        QCOMPARE(runSql(DBConnection::conn(), QStringLiteral("SELECT COUNT(*) AS n FROM upload_group"))
                     .result.first()
                     .value("n")
                     .toInt(),
                 2);
        QVERIFY(idle.wait(20000));
        QMap<QString, QString> categories;
        for (const auto& r : w->uploads->registry.registrations())
            categories[r.fileTitle] = r.fields.value("categoryId");
        QCOMPARE(categories, (QMap<QString, QString>{{"a.jpg", "1"}, {"z.jpg", "2"}}));
    }

    // A file that fails for good keeps its row (it is tried at the next start); the teacher's
    // drop deletes it at once, also when the server could not be reached.
    void aDropDeletesTheRowAtOnce()
    {
        w->server.on(QStringLiteral("uploadProcess"), [](const HttpRequest& r) {
            return r.field("fileName").startsWith(QStringLiteral("bad")) ? TestResponse::dropConnection()
                                                                         : TestResponse::failure("no");
        });
        QSignalSpy idle(w->driver.get(), &UploadDriver::idle);
        const GalleryUploads::Picked picked = add({file("bad.jpg")});
        QVERIFY(idle.wait(20000));
        QCOMPARE(storedRows(), 1);
        QVERIFY(model->galleryList.first().isRetry);
        bool dropped = false;
        uploads->drop(picked.added.first().id, [&] { dropped = true; });
        QVERIFY(QTest::qWaitFor([&] { return dropped; }, 10000));
        QCOMPARE(storedRows(), 0);
        QVERIFY(model->galleryList.isEmpty());
    }

    // The same checks for every way in (the file dialog's files too).
    void pickedFilesAreChecked()
    {
        const QString big = file("big.mp4", "x");
        {
            QFile f(big);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.resize(MyConstants::MAX_UPLOAD_LIMIT + 1));
        }
        const GalleryUploads::Picked picked =
            add({file("notes.txt"), big, file("gone.jpg") + ".missing", file("fine.png"), file("fake.heic", "no heic inside")});
        QCOMPARE(picked.wrongType, 2);
        QCOMPARE(picked.tooLarge, 1);
        QCOMPARE(picked.missing, 1);
        QCOMPARE(picked.added.size(), 1);
        QCOMPARE(picked.added.at(0).title, QStringLiteral("fine.png"));
        QCOMPARE(storedRows(), 1);
    }

    // A HEIC picture becomes a JPEG of its own; two of one name become two files.
    void heicPicturesAreConverted()
    {
        QStringList heics;
        for (const char* folder : {"one", "two"}) {
            const QString path =
                QFileInfo(file(QStringLiteral("%1/IMG_1.HEIC").arg(QLatin1String(folder)), "x")).absoluteFilePath();
            const Written heic = writeHeic(path, 32, 24, QColor(10, 120, 200));
            if (heic.path.isEmpty())
                QSKIP("no HEIC encoder here");
            heics << path;
        }
        const GalleryUploads::Picked picked = add(heics);
        QCOMPARE(picked.added.size(), 2);
        QCOMPARE(QFileInfo(picked.added.at(0).file).fileName(), QStringLiteral("IMG_1.jpg"));
        QVERIFY(picked.added.at(0).file != picked.added.at(1).file);
        QCOMPARE(picked.added.at(0).fileType, QStringLiteral("Picture"));
        QCOMPARE(QImage(picked.added.at(0).file).size(), QSize(32, 24));
    }
};

LINTRA_TEST_MAIN(TestGalleryUploads)
#include "TestGalleryUploads.moc"
