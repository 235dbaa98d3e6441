/*
 * Exercises the per-module job queues of BackgroundProcessModel directly, through its public calls
 * and fields. Each test builds its own model on the stack, so no queue or flag carries over
 * between tests or data rows. Jobs go in through append and are read back with current, queue and
 * busy. They are shared pointers, so comparing current with an appended job checks that it is the
 * very same object, not one with equal content.
 */
#include "core/config/MyConstants.h"
#include "support/SuiteMain.h"
#include "upload/BackgroundProcess.h"
#include "upload/BackgroundProcessModel.h"

namespace {
// The mode given here decides which queue the job joins, since append takes no separate key.
BackgroundProcessPtr job(const QString& mode) { return std::make_shared<BackgroundProcess>(mode); }
}  // namespace

class TestBackgroundProcessModel : public QObject {
    Q_OBJECT
private slots:
    void proceedThroughTwoJobs()
    {
        BackgroundProcessModel model;
        const auto a = job(MyConstants::MOD_CLASSNEWS);
        const auto b = job(MyConstants::MOD_CLASSNEWS);
        model.append(a);
        model.append(b);
        model.setBusy(MyConstants::MOD_CLASSNEWS, true);
        // Appending b behind a leaves a current; only proceeding moves the queue on.
        QCOMPARE(model.current(MyConstants::MOD_CLASSNEWS), a);
        // True means another job is waiting: position goes from 0 to 1 and b becomes current.
        QVERIFY(model.proceedToNextQeue(MyConstants::MOD_CLASSNEWS));
        QCOMPARE(model.queue(MyConstants::MOD_CLASSNEWS)->position, 1);
        QCOMPARE(model.current(MyConstants::MOD_CLASSNEWS), b);
        // Proceeding past the last job returns false and drops the whole queue. The busy flag set
        // above goes with it, without a setBusy(false) call.
        QVERIFY(!model.proceedToNextQeue(MyConstants::MOD_CLASSNEWS));
        QVERIFY(!model.queue(MyConstants::MOD_CLASSNEWS));
        QVERIFY(!model.busy(MyConstants::MOD_CLASSNEWS));
        QVERIFY(!model.current(MyConstants::MOD_CLASSNEWS));
        // A module that never had a job also gives false.
        QVERIFY(!model.proceedToNextQeue(MyConstants::MOD_MESSAGE));
    }

    // The queues are apart: one module's position never moves another's.
    void queuesApart()
    {
        BackgroundProcessModel model;
        const auto news = job(MyConstants::MOD_CLASSNEWS);
        const auto message = job(MyConstants::MOD_MESSAGE);
        model.append(news);
        model.append(message);
        // With a single job queued, the first proceed already ends the news queue.
        QVERIFY(!model.proceedToNextQeue(MyConstants::MOD_CLASSNEWS));
        QCOMPARE(model.current(MyConstants::MOD_MESSAGE), message);
    }

    // A logout keeps the gallery's queue only (a class switch leaves the model alone: every
    // queue goes on).
    void cleaning()
    {
        BackgroundProcessModel model;
        const auto gallery = job(MyConstants::MOD_GALLERY);
        const auto message = job(MyConstants::MOD_MESSAGE);
        model.append(gallery);
        model.append(message);
        // Both modules are marked busy so that clean has to tell them apart.
        model.setBusy(MyConstants::MOD_GALLERY, true);
        model.setBusy(MyConstants::MOD_MESSAGE, true);
        model.isGalleryUploadOnGoing = true;
        model.isGalleryUploadFromDB = true;
        model.clean();
        QCOMPARE(model.current(MyConstants::MOD_GALLERY), gallery);
        QVERIFY(model.busy(MyConstants::MOD_GALLERY));
        QVERIFY(model.isGalleryUploadOnGoing);
        QVERIFY(model.isGalleryUploadFromDB);
        QVERIFY(!model.current(MyConstants::MOD_MESSAGE));
        QVERIFY(!model.busy(MyConstants::MOD_MESSAGE));
    }

    // Whether a logout would drop an item: a job waiting in any of the five item queues counts,
    // the gallery's (stored, resumed later) does not.
    void itemJobs_data()
    {
        QTest::addColumn<QStringList>("queued");
        QTest::addColumn<bool>("expected");
        QTest::newRow("nothing") << QStringList{} << false;
        QTest::newRow("gallery only") << QStringList{MyConstants::MOD_GALLERY} << false;
        QTest::newRow("a message") << QStringList{MyConstants::MOD_MESSAGE} << true;
        QTest::newRow("a daily log beside the gallery")
            << QStringList{MyConstants::MOD_GALLERY, MyConstants::MOD_DAILYLOG} << true;
    }
    void itemJobs()
    {
        QFETCH(QStringList, queued);
        QFETCH(bool, expected);
        BackgroundProcessModel model;
        for (const QString& mode : queued)
            model.append(job(mode));
        QCOMPARE(model.hasItemJobs(), expected);
        // In the mixed row the gallery job survives this, yet the answer turns false because the
        // daily log is gone.
        model.clean();
        QVERIFY(!model.hasItemJobs());
    }

    void removeMediaFromProcess()
    {
        BackgroundProcessModel model;
        model.removeMediaFromProcess();  // no gallery job: nothing happens
        QVERIFY(!model.current(MyConstants::MOD_GALLERY));
        const auto gallery = job(MyConstants::MOD_GALLERY);
        // The job is shared with the model, so the step from 2 to 1 shows through this pointer.
        gallery->currentUploadIndex = 2;
        model.append(gallery);
        model.removeMediaFromProcess();
        QCOMPARE(gallery->currentUploadIndex, 1);
    }
};

LINTRA_TEST_MAIN(TestBackgroundProcessModel)
#include "TestBackgroundProcessModel.moc"
