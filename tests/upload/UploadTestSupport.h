/*
 * Gives the upload tests a started wiring, jobs and picked files to feed it, and two recorders:
 * one for the questions the driver asks, one for the events a job raises. A test starts the wiring
 * before it uses the store or the driver, attaches the event recorder before the job runs, and
 * then waits for a count of events.
 */
#pragma once

#include "attachments/AttachmentTestSupport.h"
#include "attachments/FindUpload.h"
#include "attachments/UploadAttachment.h"
#include "upload/BackgroundProcess.h"
#include "upload/BackgroundProcessEvent.h"
#include "upload/BackgroundProcessModel.h"
#include "upload/SavedLookup.h"
#include "upload/UploadDriver.h"
#include "upload/UploadStore.h"

// The upload tests' wiring: the attachment wiring with the registration mapped, the queues,
// the gallery's store and the driver, and no pause between attempts.
namespace uploadtest {

struct Wiring : attachmenttest::Wiring {
    BackgroundProcessModel model;
    std::unique_ptr<UploadStore> store;
    std::unique_ptr<UploadDriver> driver;

    bool start()
    {
        // When the base does not start, store and driver stay null.
        if (!attachmenttest::Wiring::start())
            return false;
        context.commands().map<CommMediaEvent, UploadAttachment>(CommMediaEvent::PROCESS_UPLOAD);
        context.commands().map<CommMediaEvent, FindUpload>(CommMediaEvent::FIND_UPLOAD);
        context.commands().map<SavedLookupEvent, LookUpSaved>(SavedLookupEvent::LOOK_UP);
        // This is a static setting, so it reaches beyond this wiring and holds until the
        // destructor changes it.
        BackgroundProcess::setRetryPauseMs(0);
        store = std::make_unique<UploadStore>();
        driver = std::make_unique<UploadDriver>(bus(), model, *store);
        return true;
    }
    ~Wiring()
    {
        // The driver goes first, while the model, the store and the zero pause it was made with
        // are still in place.
        driver.reset();
        BackgroundProcess::setRetryPauseMs(-1);
        BackgroundProcess::setIdleLimitMs(0);
    }
};

// A job of the module for class 12 of centre D1 with these files.
inline std::shared_ptr<BackgroundProcess> jobOf(const QString& mode, const QList<Attachment>& files, int classId = 12)
{
    auto job = std::make_shared<BackgroundProcess>(mode);
    job->uploadLists = files;
    job->otherParams.selectedClassId = classId;
    job->otherParams.dcodeId = QStringLiteral("D1");
    return job;
}

inline Attachment picked(int id, const QString& name, const QByteArray& bytes = QByteArray("picture bytes"))
{
    return Attachment::fromDeviceFile(id, QFileInfo(attachmenttest::deviceFile(name, bytes)));
}

// The teacher's answers to the driver's questions, recorded; the test answers them.
struct FakePrompt : UploadPrompt {
    QStringList asked;
    QStringList told;
    std::function<void(bool)> answer;
    void askRetry(const QString& mode, const QString& message, std::function<void(bool)> a) override
    {
        asked << mode + QLatin1Char(':') + message;
        // Kept, not called: the question stays open until the test calls answer, and a further
        // question replaces it.
        answer = std::move(a);
    }
    void tell(const QString& message) override { told << message; }
};

// Collects the events a job raises.
struct JobEvents {
    explicit JobEvents(BackgroundProcess& job)
    {
        for (const QString& t :
             {BackgroundProcessEvent::UPLOAD_START, BackgroundProcessEvent::UPLOAD_PROGRESS, BackgroundProcessEvent::UPLOAD_DONE,
              BackgroundProcessEvent::PROCESS_DONE, BackgroundProcessEvent::PROCESS_FAILED, BackgroundProcessEvent::RETRY_UPLOAD,
              BackgroundProcessEvent::IO_ERROR})
            job.listen<BackgroundProcessEvent>(t, &ctx, [this](const BackgroundProcessEvent& e) { events.append(e); });
    }
    QStringList types(bool withProgress = false) const
    {
        QStringList out;
        for (const auto& e : events)
            if (withProgress || e.type() != BackgroundProcessEvent::UPLOAD_PROGRESS)
                out << e.type();
        return out;
    }
    // Progress is included here, so that UPLOAD_PROGRESS can be counted and waited for as well.
    int count(const QString& type) const { return int(types(true).count(type)); }
    bool waitFor(const QString& type, int n = 1, int ms = 15000)
    {
        // Events recorded before the call count too, so this returns at once when n are already
        // there.
        return QTest::qWaitFor([&] { return count(type) >= n; }, ms);
    }
    const BackgroundProcessEvent& last(const QString& type) const
    {
        // Searches from the newest back. Without an event of the type the newest of any type is
        // returned, so at least one event must have been recorded.
        for (qsizetype i = events.size() - 1; i >= 0; --i)
            if (events[i].type() == type)
                return events[i];
        return events.last();
    }
    QObject ctx;
    QList<BackgroundProcessEvent> events;
};

}  // namespace uploadtest
