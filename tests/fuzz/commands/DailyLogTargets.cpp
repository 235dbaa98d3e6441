// The daily log's reply handling: the types and teachers, a page of the day, the changes, a
// save (a new log on even input lengths, an update of log 40 on odd ones), a delete and an
// attachment's delete.

#include "fuzz/CommandFeed.h"
#include "fuzz/CommandHarness.h"

#include "attachments/AttachmentEvent.h"
#include "core/config/MyConstants.h"
#include "dailylog/DailyLogCommands.h"
#include "upload/BackgroundProcess.h"
#include "upload/BackgroundProcessModel.h"

namespace CommandHarness {
namespace {
using E = DailyLogEvent;

// Fixes the shown day, so that a run does not depend on today's date. The targets that load, save
// or delete logs start from here; the types and teachers and the attachment's delete only sign in.
void onDay(AppContext& context)
{
    signedIn(context);
    context.injector().get<DailyLogModel>().currentSelectedDate = QDate(2024, 5, 3);
}
}  // namespace

QString getDailyLogTypeListsAndTeachers(const QByteArray& reply)
{
    return feed<E, GetDailyLogTypeListsAndTeachers>({QStringLiteral("getDailyLogTypeListsAndTeachers"),
                                                     {E::GET_LOG_TYPES_AND_TEACHERS_COMPLETE},
                                                     {E::GET_LOG_TYPES_AND_TEACHERS_FAILED},
                                                     [](AppContext& context) {
                                                         signedIn(context);
                                                         // The request needs no values of its own, so the
                                                         // event is its type alone.
                                                         return E(E::GET_LOG_TYPES_AND_TEACHERS);
                                                     }},
                                                    reply);
}

QString getDailyLogLists(const QByteArray& reply)
{
    return feed<E, GetDailyLogLists>(
        {QStringLiteral("getDailyLogLists"),
         {E::GET_LISTS_DONE},
         {E::GET_LISTS_FAILED},
         [](AppContext& context) {
             onDay(context);
             // Asks for the first page of the day set by onDay: offset 0, at most 30 logs.
             return E(E::GET_LISTS, std::nullopt, {{QStringLiteral("offset"), 0}, {QStringLiteral("limit"), 30}});
         }},
        reply);
}

QString getDailyLogListsUpdate(const QByteArray& reply)
{
    return feed<E, GetDailyLogListsUpdate>(
        {QStringLiteral("getDailyLogListsUpdate"),
         {E::GET_LISTS_UPDATE_DONE},
         {E::GET_LISTS_UPDATE_FAILED},
         [](AppContext& context) {
             onDay(context);
             // The time lies on the day that onDay shows, 3 May 2024, so the day and the update
             // time belong together.
             return E(E::GET_LISTS_UPDATE, std::nullopt, {{QStringLiteral("lastUpdate"), QStringLiteral("2024-05-03 10:00:00")}});
         }},
        reply);
}

QString saveDailyLog(const QByteArray& reply)
{
    // update is worked out in the lambda's capture, so the lambda keeps a plain bool and no
    // reference to the reply. An 11-byte reply gives 11 % 2 == 1 and an update; a 10-byte or empty
    // one gives a new log.
    return feed<E, SaveDailyLog>({QStringLiteral("saveDailyLog"),
                                  {E::SAVE_LOG_COMPLETE},
                                  {E::SAVE_LOG_FAILED},
                                  [update = reply.size() % 2 == 1](AppContext& context) {
                                      onDay(context);
                                      DailyLog log;
                                      log.content = QStringLiteral("Sand pit");
                                      log.classes = {12};
                                      log.tagged = {501};
                                      // An update differs from a new log in three things set
                                      // together: an id, the isUpdate flag and one entry in
                                      // updates. Without them the log keeps its default id and
                                      // counts as new.
                                      if (update) {
                                          log.id = 40;
                                          log.isUpdate = true;
                                          log.updates << DailyLogUpdate();
                                      }
                                      // The save is tied to a background job. The job has to be in
                                      // the model before the event is returned, because the event
                                      // refers to it by id and does not carry the job itself.
                                      auto job = std::make_shared<BackgroundProcess>(MyConstants::MOD_DAILYLOG);
                                      // The variant holds a copy of the log, so every field must
                                      // be filled before this line; a later change to log would
                                      // not reach the job.
                                      job->data = QVariant::fromValue(log);
                                      // The same class as in log.classes above; keep the two
                                      // equal.
                                      job->otherParams.selectedClassId = 12;
                                      context.injector().get<BackgroundProcessModel>().append(job);
                                      E e(E::SAVE_LOG, log);
                                      // Taken from the job and not written as a literal, so the
                                      // event names the job just appended, whatever id it was
                                      // given.
                                      e.jobId = job->id();
                                      return e;
                                  }},
                                 reply);
}

QString deleteDailyLog(const QByteArray& reply)
{
    return feed<E, DeleteDailyLog>({QStringLiteral("deleteDailyLog"),
                                    {E::DELETE_LOG_DONE},
                                    {E::DELETE_LOG_FAILED},
                                    [](AppContext& context) {
                                        onDay(context);
                                        DailyLog log;
                                        log.id = 40;
                                        // DELETE_LOG carries no log, so the one to delete is the
                                        // log opened in the model here, known by its id alone.
                                        context.injector().get<DailyLogModel>().openAs(log);
                                        return E(E::DELETE_LOG);
                                    }},
                                   reply);
}

QString deleteDailyLogAttachment(const QByteArray& reply)
{
    // This command speaks AttachmentEvent, so the file's E, which is DailyLogEvent, does not fit
    // and the type is written out.
    return feed<AttachmentEvent, DeleteDailyLogAttachment>({QStringLiteral("deleteDailyLogAttachment"),
                                                            {AttachmentEvent::DELETE_LOG_ATTACHMENT_DONE},
                                                            {AttachmentEvent::DELETE_LOG_ATTACHMENT_FAILED},
                                                            [](AppContext& context) {
                                                                signedIn(context);
                                                                Attachment a;
                                                                a.id = 66;
                                                                // The attachment is named by its id alone; type and
                                                                // address keep their defaults.
                                                                return AttachmentEvent(AttachmentEvent::DELETE_LOG_ATTACHMENT, a);
                                                            }},
                                                           reply);
}

}  // namespace CommandHarness
