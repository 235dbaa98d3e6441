// The upload queues in the whole app against the loopback server: the main screen's driver
// resumes stored gallery files when it starts, keeps the queues across a class switch, and
// ends cleanly with an upload in flight at logout and at quit; the attachment commands are
// reachable from the bus.

#include "account/LoginView.h"
#include "account/LogoutEvent.h"
#include "attachments/AttachmentEvent.h"
#include "attachments/AttachmentTestSupport.h"
#include "core/database/DBConnection.h"
#include "framework/Mediator.h"
#include "inbox/DataEvent.h"
#include "messages/CommunicationEvent.h"
#include "news/NewsEvent.h"
#include "picking/PickedFiles.h"
#include "picking/SelectAttachmentTypePopup.h"
#include "shell/AppDriver.h"
#include "shell/footer/ClassFooterView.h"
#include "shell/main/MainUploadIndicator.h"
#include "support/SuiteMain.h"
#include "support/ServerUploads.h"
#include "upload/BackgroundProcess.h"
#include "upload/BackgroundProcessEvent.h"
#include "upload/BackgroundProcessModel.h"
#include "upload/UploadStore.h"
#include "view/ui/custom/buttons/MyButton.h"
#include "view/ui/custom/base/ViewBase.h"
#include "view/ui/custom/busy/StatusSpinner.h"
#include "view/ui/custom/popups/ConfirmationPopup.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/popups/MessagePopUp.h"
#include "view/ui/custom/popups/PopUpBase.h"

#include <QtTest>

namespace {
using namespace shelltest;

int storedRows()
{
    return runSql(DBConnection::conn(), QStringLiteral("SELECT COUNT(*) AS n FROM uploads")).result.first().value("n").toInt();
}

Attachment picked(int id, const QString& name)
{
    return Attachment::fromDeviceFile(id, QFileInfo(attachmenttest::deviceFile(name, QByteArray("picture bytes"))));
}
}  // namespace

class TestUploadShell : public QObject {
    Q_OBJECT
    Sandbox box_;
    TestServer server_;
    std::shared_ptr<MemoryKeyStore> keys_ = std::make_shared<MemoryKeyStore>();
    std::unique_ptr<TestUploads> uploads_;
    AppDriver d_;

    BackgroundProcessModel& model() { return d_.injector().get<BackgroundProcessModel>(); }

    // Stores a gallery group of class 12 with these files, as the gallery list does before it
    // queues them.
    bool storeGroup(const QList<Attachment>& items)
    {
        UploadGroup g;
        g.groupId = 1772414100000;
        g.classId = 12;
        g.dcodeId = QStringLiteral("DEMO01");
        g.monthYear = QStringLiteral("2026-03-01 00:00:00");
        g.categoryId = 4;
        g.items = items;
        bool done = false;
        bool ok = false;
        d_.injector().get<UploadStore>().saveUploadGroup(g, [&](bool k, const QString&) {
            done = true;
            ok = k;
        });
        return QTest::qWaitFor([&] { return done; }, 10000) && ok;
    }

    // Signs in, stores the group while no driver looks, and starts the app again: the stored
    // files are there when the next main screen starts.
    bool restartWithStoredGroup(const QList<Attachment>& items)
    {
        if (!d_.signIn() || !storeGroup(items))
            return false;
        return d_.signIn();
    }

    int openMenus() const
    {
        int n = 0;
        for (auto* m : d_.app->findChildren<SelectAttachmentTypePopup*>())
            n += m->isOpen() ? 1 : 0;
        return n;
    }
    QStringList openMessagePopups() const
    {
        QStringList texts;
        for (auto* p : d_.app->findChildren<MessagePopUp*>())
            if (p->isOpen())
                texts << p->message();
        return texts;
    }

    bool waitForUploadRequest()
    {
        return QTest::qWaitFor([this] { return !server_.requests(QStringLiteral("uploadProcess")).isEmpty(); }, 15000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startSuite(box_, server_, keys_));
        BackgroundProcess::setRetryPauseMs(0);
    }

    void init()
    {
        d_.stop();
        scriptServer(server_);
        uploads_ = std::make_unique<TestUploads>(server_);
        server_.clearRequests();
        if (DBConnection::conn().isOpen()) {
            runSql(DBConnection::conn(), QStringLiteral("DELETE FROM uploads"));
            runSql(DBConnection::conn(), QStringLiteral("DELETE FROM upload_group"));
        }
    }

    void cleanup()
    {
        if (d_.app)
            for (auto* p : d_.app->findChildren<PopUpBase*>())
                if (p->isOpen())
                    p->close();
        d_.stop();
        QCOMPARE(Command::liveCount(), 0);
        QCOMPARE(Mediator::liveCount(), 0);
    }

    void cleanupTestCase() { BackgroundProcess::setRetryPauseMs(-1); }

    // Files a run left unfinished go out when the main screen starts, each registered once
    // for its group's class, and their rows go.
    void storedGalleryFilesResumeWhenTheMainScreenStarts()
    {
        QVERIFY(restartWithStoredGroup({picked(1, "a.jpg"), picked(2, "b.jpg")}));
        QTRY_COMPARE_WITH_TIMEOUT(uploads_->registry.registrations().size(), 2, 20000);
        for (const auto& r : uploads_->registry.registrations())
            QCOMPARE(r.classId, 12);
        QTRY_COMPARE_WITH_TIMEOUT(storedRows(), 0, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!model().isGalleryUploadOnGoing && !model().queue(MyConstants::MOD_GALLERY), 10000);
    }

    // Quitting while a file is on its way: nothing is left running, the row stays, and the
    // next start uploads and registers the file once.
    void quitWithAnUploadInFlightResumesAtTheNextStart()
    {
        server_.queue(QStringLiteral("uploadProcess"), TestResponse::silence());
        QVERIFY(restartWithStoredGroup({picked(1, "a.jpg")}));
        QVERIFY(waitForUploadRequest());
        d_.stop();
        QCOMPARE(Command::liveCount(), 0);
        QCOMPARE(uploads_->registry.registrations().size(), 0);

        QVERIFY(d_.signIn());
        QTRY_COMPARE_WITH_TIMEOUT(uploads_->registry.registrations().size(), 1, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(storedRows(), 0, 10000);
    }

    // Logout with an upload in flight: the driver goes with the main screen and leaves no
    // queue and no busy flag behind, so the next sign-in runs uploads again.
    void logoutWithAnUploadInFlightLeavesNoQueueBehind()
    {
        server_.queue(QStringLiteral("uploadProcess"), TestResponse::silence());
        server_.on("logoutDevice", TestResponse::ok());
        QVERIFY(restartWithStoredGroup({picked(1, "a.jpg")}));
        QVERIFY(waitForUploadRequest());
        QVERIFY(model().busy(MyConstants::MOD_GALLERY));
        d_.bus().dispatch(LogoutEvent(LogoutEvent::LOGOUT));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LoginView*>(d_.screen()), 20000);
        QVERIFY(!model().queue(MyConstants::MOD_GALLERY));
        QVERIFY(!model().busy(MyConstants::MOD_GALLERY));
        QVERIFY(!model().isGalleryUploadOnGoing);

        // Nothing stored is left to resume: only the job queued below can upload.
        if (DBConnection::conn().isOpen()) {
            runSql(DBConnection::conn(), QStringLiteral("DELETE FROM uploads"));
            runSql(DBConnection::conn(), QStringLiteral("DELETE FROM upload_group"));
        }
        QVERIFY(d_.signIn());
        auto job = std::make_shared<BackgroundProcess>(MyConstants::MOD_GALLERY);
        job->uploadLists = {picked(3, "c.jpg")};
        job->otherParams.selectedClassId = 12;
        job->otherParams.dcodeId = QStringLiteral("DEMO01");
        model().append(job);
        d_.bus().dispatch(BackgroundProcessEvent(BackgroundProcessEvent::TRIGGER_PROCESS, MyConstants::MOD_GALLERY));
        QTRY_COMPARE_WITH_TIMEOUT(uploads_->registry.registrations().size(), 1, 20000);
        QCOMPARE(uploads_->registry.registrations().constBegin()->fileTitle, QStringLiteral("c.jpg"));
    }

    // A class switch from the footer keeps a message job running and the one behind it;
    // both register their files for the class they were made in.
    void classSwitchKeepsTheQueues()
    {
        QVERIFY(d_.signIn());
        // Each job's item is sent once its files are registered; the next job starts after
        // that send's outcome.
        server_.on(QStringLiteral("sendMessage"), TestResponse::ok({}));
        // The held first upload ends as any stalled transfer does, well after the switch below,
        // and is tried again.
        server_.queue(QStringLiteral("uploadProcess"), TestResponse::silence());
        BackgroundProcess::setIdleLimitMs(2000);
        QList<BackgroundProcessPtr> jobs;
        for (const QString& name : {QStringLiteral("m1.jpg"), QStringLiteral("m2.jpg")}) {
            auto job = std::make_shared<BackgroundProcess>(MyConstants::MOD_MESSAGE);
            job->uploadLists = {picked(-1, name)};
            job->otherParams.selectedClassId = 12;
            job->otherParams.dcodeId = QStringLiteral("DEMO01");
            model().append(job);
            jobs << job;
        }
        d_.bus().dispatch(BackgroundProcessEvent(BackgroundProcessEvent::TRIGGER_PROCESS, MyConstants::MOD_MESSAGE));
        QVERIFY(waitForUploadRequest());

        ClassFooterView* footer = d_.main()->footerView();
        ClassFooterItem* icon = nullptr;
        for (ClassFooterItem* item : footer->items())
            if (item->teacherClass()->id == 15)
                icon = item;
        QVERIFY(icon);
        QTest::mouseClick(icon, Qt::LeftButton, {}, icon->rect().center());
        QTRY_COMPARE(d_.classModel().selectedClass->id, 15);
        QVERIFY(model().queue(MyConstants::MOD_MESSAGE));
        QCOMPARE(model().queue(MyConstants::MOD_MESSAGE)->jobs, jobs);

        QTRY_COMPARE_WITH_TIMEOUT(uploads_->registry.registrations().size(), 2, 30000);
        BackgroundProcess::setIdleLimitMs(0);
        for (const auto& r : uploads_->registry.registrations())
            QCOMPARE(r.classId, 12);
        QTRY_VERIFY_WITH_TIMEOUT(!model().queue(MyConstants::MOD_MESSAGE), 10000);
    }

    // The device back key lets the teacher go on while items upload: the news and message
    // jobs, running or waiting, and the gallery's show their progress in the status bar.
    void backKeyHidesTheUploadJobs()
    {
        QVERIFY(d_.signIn());
        QList<BackgroundProcessPtr> jobs;
        for (const QString& mode :
             {MyConstants::MOD_CLASSNEWS, MyConstants::MOD_CLASSNEWS, MyConstants::MOD_MESSAGE, MyConstants::MOD_GALLERY}) {
            auto job = std::make_shared<BackgroundProcess>(mode);
            model().append(job);
            jobs << job;
        }
        model().setBusy(MyConstants::MOD_CLASSNEWS, true);
        for (const auto& job : jobs)
            QVERIFY(!job->hideProcess);
        QVERIFY(d_.main() && d_.app->windowHandle());
        QTest::keyClick(d_.app->windowHandle(), Qt::Key_Back);
        for (const auto& job : jobs)
            QVERIFY2(job->hideProcess, qPrintable(job->mode));
        model().clean();
        model().release();
    }

    // A file that cannot go out: the teacher is asked over the main screen with the reason;
    // Yes tries it again, No lets the item go on without it.
    void aFileThatCannotGoOutAsksTheTeacher()
    {
        QVERIFY(d_.signIn());
        // The item goes out without the file once the teacher lets it.
        server_.on(QStringLiteral("sendMessage"), TestResponse::ok({}));
        const Attachment gone = picked(-1, "gone.jpg");
        QVERIFY(QFile::remove(gone.file));
        auto job = std::make_shared<BackgroundProcess>(MyConstants::MOD_MESSAGE);
        job->uploadLists = {gone};
        job->otherParams.selectedClassId = 12;
        job->otherParams.dcodeId = QStringLiteral("DEMO01");
        model().append(job);
        d_.bus().dispatch(BackgroundProcessEvent(BackgroundProcessEvent::TRIGGER_PROCESS, MyConstants::MOD_MESSAGE));

        for (bool retry : {true, false}) {
            ConfirmationPopup* asked = nullptr;
            QVERIFY(QTest::qWaitFor(
                [&] {
                    for (auto* p : d_.app->findChildren<ConfirmationPopup*>())
                        if (p->isOpen())
                            asked = p;
                    return asked != nullptr;
                },
                15000));
            QVERIFY2(asked->message().contains(QStringLiteral("gone.jpg")), qPrintable(asked->message()));
            QWidget* button = (retry ? asked->yesButton() : asked->noButton())->button();
            QPointer<ConfirmationPopup> answered(asked);
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            QVERIFY(!answered || !answered->isOpen());
        }
        QTRY_VERIFY_WITH_TIMEOUT(!model().queue(MyConstants::MOD_MESSAGE), 10000);
        QVERIFY(job->uploadLists.first().isLocal());
        QVERIFY(uploads_->registry.registrations().isEmpty());
    }

    // The attachment commands answer on the bus: each deletion ends with its done event.
    void deletionsAreMapped_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("done");
        QTest::addColumn<QString>("action");
        QTest::newRow("news") << AttachmentEvent::DELETE_ATTACHMENT_ON_SERVER << AttachmentEvent::DELETE_ATTACHMENT_ON_SERVER_DONE
                              << "deleteFileAttachment";
        QTest::newRow("message") << AttachmentEvent::DELETE_COMMUNICATION_ATTACHMENT
                                 << AttachmentEvent::DELETE_COMMUNICATION_ATTACHMENT_DONE << "deleteCommunicationAttachment";
    }
    void deletionsAreMapped()
    {
        QFETCH(QString, request);
        QFETCH(QString, done);
        QFETCH(QString, action);
        QVERIFY(d_.signIn());
        int ended = 0;
        QObject ctx;
        d_.bus().listen<AttachmentEvent>(done, &ctx, [&](const AttachmentEvent&) { ++ended; });
        const Attachment stored =
            Attachment::fromServer({{"id", 41}, {"type", "image"}, {"url", "http://127.0.0.1/media/a.jpg"}});
        d_.bus().dispatch(AttachmentEvent(request, stored));
        QTRY_COMPARE_WITH_TIMEOUT(ended, 1, 10000);
        QCOMPARE(server_.requests(action).size(), 1);
        QCOMPARE(server_.requests(action).first().field("mediaId"), QStringLiteral("41"));
    }

    // The main screen's start removes the recorded and temporary files an earlier run left,
    // but not a stored gallery upload's file.
    void startRemovesPickedFilesNoUploadNeeds()
    {
        QVERIFY(d_.signIn());
        const QString stale = QDir(PickedFiles::recordedAudioFolder()).filePath(QStringLiteral("0000.mp3"));
        const QString kept = QDir(PickedFiles::temporaryFolder()).filePath(QStringLiteral("pick-1/IMG_3.jpg"));
        QVERIFY(QDir().mkpath(QFileInfo(stale).absolutePath()) && QDir().mkpath(QFileInfo(kept).absolutePath()));
        for (const QString& p : {stale, kept}) {
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("bytes") == 5);
        }
        QVERIFY(storeGroup({Attachment::fromDeviceFile(1, QFileInfo(kept))}));
        server_.queue(QStringLiteral("uploadProcess"), TestResponse::silence());
        QVERIFY(d_.signIn());
        QTRY_VERIFY(!QFileInfo::exists(stale));
        QVERIFY(QFileInfo::exists(kept));
    }

    // A message job started on the home screen tells the teacher there, without holding the
    // screen; the back key takes it away and the job goes on out of sight.
    void uploadShowsOnTheScreenItStartedOn()
    {
        QVERIFY(d_.signIn());
        server_.queue(QStringLiteral("uploadProcess"), TestResponse::silence());
        auto* home = qobject_cast<ViewBase*>(d_.main()->viewNav()->activeView());
        QVERIFY(home);
        auto job = std::make_shared<BackgroundProcess>(MyConstants::MOD_MESSAGE);
        job->uploadLists = {picked(-1, "m.jpg")};
        job->otherParams.selectedClassId = 12;
        job->otherParams.dcodeId = QStringLiteral("DEMO01");
        model().append(job);
        d_.bus().dispatch(BackgroundProcessEvent(BackgroundProcessEvent::TRIGGER_PROCESS, MyConstants::MOD_MESSAGE));
        QVERIFY(waitForUploadRequest());
        QTRY_VERIFY(home->statusSpinner());
        // The file's name, then its percentage (the bytes may all be out already).
        const QString text = home->statusSpinner()->message();
        QVERIFY2(text == QStringLiteral("Uploading m.jpg") || text == QStringLiteral("Uploading 100%"), qPrintable(text));
        QVERIFY(!home->statusSpinner()->isModal());
        QTest::keyClick(d_.app->windowHandle(), Qt::Key_Back);
        QVERIFY(!home->statusSpinner());
        QVERIFY(job->hideProcess);
        QVERIFY(job->uploading());
    }

    // The shell shows one busy indicator or bar per screen for uploads, changes its text in
    // place, and takes down only what it put up.
    void uploadIndicatorTakesDownOnlyItsOwn()
    {
        QVERIFY(d_.signIn());
        auto* home = qobject_cast<ViewBase*>(d_.main()->viewNav()->activeView());
        QVERIFY(home);
        MainUploadIndicator indicator([home]() -> QObject* { return home; });
        QCOMPARE(indicator.activeScreen(), home);
        indicator.showBusy(home, QStringLiteral("Processing..."));
        QPointer<StatusSpinner> spinner = home->statusSpinner();
        QVERIFY(spinner);
        indicator.showBusy(home, QStringLiteral("Uploading 40%"));
        QCOMPARE(home->statusSpinner(), spinner.data());
        QCOMPARE(spinner->message(), QStringLiteral("Uploading 40%"));
        indicator.showBar(home, QStringLiteral("Trip: Uploading 50%"));
        QVERIFY(!home->statusSpinner());
        QVERIFY(home->spinnerBar());
        QCOMPARE(home->spinnerBar()->text(), QStringLiteral("Trip: Uploading 50%"));
        indicator.remove(home);
        QVERIFY(!home->spinnerBar());

        home->showSpinner(QStringLiteral("Loading"));
        indicator.remove(home);
        QVERIFY(home->statusSpinner());
        QCOMPARE(home->statusSpinner()->message(), QStringLiteral("Loading"));
        home->removeSpinner();
        indicator.showBusy(nullptr, QStringLiteral("no screen"));  // a screen that went
        QVERIFY(!home->statusSpinner());
    }

    // A news save's or a message send's outcome closes the popup left open over the item
    // first, never an error popup the teacher has not read yet.
    void saveOutcomeClosesTheFirstPopupButErrors_data()
    {
        QTest::addColumn<bool>("news");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("news saved") << true << NewsEvent::SAVE_NEWS_COMPLETE;
        QTest::newRow("news refused") << true << NewsEvent::SAVE_NEWS_FAILED;
        QTest::newRow("message sent") << false << CommunicationEvent::SEND_MESSAGE_COMPLETE;
        QTest::newRow("message refused") << false << CommunicationEvent::SEND_MESSAGE_FAILED;
    }
    void saveOutcomeClosesTheFirstPopupButErrors()
    {
        QFETCH(bool, news);
        QFETCH(QString, outcome);
        QVERIFY(d_.signIn());
        const auto raise = [&] {
            if (news)
                d_.bus().dispatch(NewsEvent(outcome));
            else
                d_.bus().dispatch(CommunicationEvent(outcome));
        };
        d_.bus().dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, QStringLiteral("An earlier failure")));
        d_.bus().dispatch(AttachmentEvent(AttachmentEvent::SELECT_ATTACHMENT));
        QCOMPARE(openMenus(), 1);
        raise();
        QCOMPARE(openMenus(), 0);
        QCOMPARE(openMessagePopups(), QStringList{"An earlier failure"});
        // The next outcome finds only the error popup open, and leaves it.
        raise();
        QCOMPARE(openMessagePopups(), QStringList{"An earlier failure"});
    }

    // A queued news item the server would not save: the menu left open goes, the reason shows
    // and the queue waits until the teacher has closed it.
    void refusedNewsSaveShowsItsReason()
    {
        QVERIFY(d_.signIn());
        d_.bus().dispatch(AttachmentEvent(AttachmentEvent::SELECT_ATTACHMENT));
        QCOMPARE(openMenus(), 1);
        // A job without an item cannot be saved.
        auto job = std::make_shared<BackgroundProcess>(MyConstants::MOD_CLASSNEWS);
        job->otherParams.selectedClassId = 12;
        model().append(job);
        d_.bus().dispatch(BackgroundProcessEvent(BackgroundProcessEvent::TRIGGER_PROCESS, MyConstants::MOD_CLASSNEWS));
        QTRY_COMPARE(openMessagePopups(), QStringList{"Unable to save. Please try again."});
        QCOMPARE(openMenus(), 0);
        QVERIFY(model().queue(MyConstants::MOD_CLASSNEWS));
        MessagePopUp* shown = nullptr;
        for (auto* p : d_.app->findChildren<MessagePopUp*>())
            if (p->isOpen())
                shown = p;
        QVERIFY(shown && shown->okButton() && shown->okButton()->icon());
        QTest::mouseClick(shown->okButton()->icon(), Qt::LeftButton);
        QTRY_VERIFY(!model().queue(MyConstants::MOD_CLASSNEWS));
    }

    // An attach button's event opens the menu over the main screen; the back key closes it.
    void theAttachmentMenuOpensOverTheMainScreen()
    {
        QVERIFY(d_.signIn());
        d_.bus().dispatch(AttachmentEvent(AttachmentEvent::SELECT_ATTACHMENT));
        auto menus = [this] {
            int n = 0;
            for (auto* m : d_.app->findChildren<SelectAttachmentTypePopup*>())
                n += m->isOpen() ? 1 : 0;
            return n;
        };
        QCOMPARE(menus(), 1);
        QTest::keyClick(d_.app->windowHandle(), Qt::Key_Escape);
        QCOMPARE(menus(), 0);
        QVERIFY(d_.home());
    }
};

LINTRA_TEST_MAIN(TestUploadShell)
#include "TestUploadShell.moc"
