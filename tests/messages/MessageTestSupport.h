/*
 * Starts a messages context against a scripted server and builds the JSON that server answers
 * with. A test calls start, queues replies made with the free functions here, then calls
 * loadThread or send, which dispatch one event and hand back the outcome of run. Class 12 and
 * teacher 501 are written into the builders, jobs and sends as well as the defaults of start, so a
 * test that starts with other ids must allow for that.
 */
#pragma once

// The wiring of the messages tests: the class tests' wiring (server, context, fakes,
// databases) with the inbox, message and upload-queue models, the message loads and commands
// mapped as the app maps them, a teacher and a selected class, and the server's objects.

#include "core/config/MyConstants.h"
#include "inbox/InboxModel.h"
#include "inbox/InboxType.h"
#include "messages/CommunicationLoads.h"
#include "messages/CommunicationModel.h"
#include "classes/ClassRequest.h"
#include "inbox/ModelCleaners.h"
#include "messages/MessageCommands.h"
#include "messages/MessagesWiring.h"
#include "push/ModuleOpeners.h"
#include "support/modules/ModuleWiring.h"
#include "upload/BackgroundProcess.h"
#include "upload/BackgroundProcessModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace msgtest {

inline QJsonObject message(int chatId, int senderId, const QString& content, int approval = 1,
                           const QString& date = QStringLiteral("2024-05-01 10:00:00"))
{
    // Only sender 501 gets the teacher's name; any other id becomes "Parent", even a second
    // teacher.
    return {{"ChatId", chatId},   {"SenderId", senderId}, {"SenderName", senderId == 501 ? "Ms Tan" : "Parent"},
            {"Content", content}, {"Approval", approval}, {"LastUpdated", date}};
}

// A thread object of a list reply; `content` gives it messages (a thread or send reply).
inline QJsonObject threadObj(int id, int childId, const QString& updated, int classId = 12, const QJsonArray& content = {},
                             const QString& theme = QString())
{
    // Child 0 gets an empty name. A null theme becomes "Subject 7" for id 7, while an empty but
    // non-null one is kept, so a thread without a subject can be built.
    QJsonObject o{{"CommId", id},
                  {"ChildId", childId},
                  {"ChildName", childId ? QStringLiteral("Child %1").arg(childId) : QString()},
                  {"ChildImg", ""},
                  {"ClassId", classId},
                  {"ClassName", QStringLiteral("Class %1").arg(classId)},
                  {"ClassImage", ""},
                  {"CommTheme", theme.isNull() ? QStringLiteral("Subject %1").arg(id) : theme},
                  {"LastUpdated", updated},
                  {"CreatorId", 501},
                  {"LastSenderId", childId},
                  {"LastMessage", "Last"},
                  {"isEdit", 0},
                  {"TeacherName", "Ms Tan"}};
    // Left out altogether when there are no messages, so the key is absent rather than an empty
    // array.
    if (!content.isEmpty())
        o.insert("Content", content);
    return o;
}

inline TestResponse page(const QJsonArray& threads, const QString& ids = QString())
{
    // Unless ids is given, commIds is joined from the threads: 7 and 9 give "7,9". Passing ids,
    // even an empty non-null string, lets it differ from the list.
    QStringList own;
    for (const QJsonValue& t : threads)
        own << QString::number(t.toObject().value("CommId").toInt());
    return TestResponse::ok({{"communicationList", threads}, {"commIds", ids.isNull() ? own.join(',') : ids}});
}

// A roster entry of the class's children.
inline QJsonObject rosterChild(int id, const QString& name) { return {{"childId", id}, {"childName", name}, {"img", ""}}; }

struct MessageWiring : moduletest::ModuleWiring<CommunicationEvent, CommunicationModel> {
    bool start(int classId = 12, int teacherId = 501, int roleId = 1)
    {
        const bool started = startModule(
            {QStringLiteral("MG"), InboxType::COMMUNICATION, {"communication", "conversation", "inbox"}},
            [this] {
                // Registered before the module is wired, so that the wiring can already find the
                // upload queues.
                injector().singleton<BackgroundProcessModel>();
                MessagesModule module;
                wireModule(module);
                context.commands().map<ClassEvent, GetAllChildByClass>(ClassEvent::GET_CLASS_LIST);
            },
            classId, teacherId, roleId);
        // A failed start returns before the teacher is touched.
        if (!started)
            return false;
        teachers().teacher->name = QStringLiteral("Ms Tan");
        teachers().teacher->centre->id = QStringLiteral("77");
        teachers().teacher->centre->dcodeId = QStringLiteral("DC1");
        return true;
    }
    BackgroundProcessModel& queues() { return injector().get<BackgroundProcessModel>(); }

    QString loadThread(int id, QString* message = nullptr)
    {
        model().select(id);
        // When select does not find the thread, a stub holding only the id is opened, so a thread
        // can be loaded without loading a list first.
        if (model().communication.id != id) {
            Communication stub;
            stub.id = id;
            model().openAs(stub);
        }
        return run(CommunicationEvent(CommunicationEvent::GET_CONVERSATION, model().communication),
                   {CommunicationEvent::GET_CONVERSATION_COMPLETE}, {CommunicationEvent::GET_CONVERSATION_FAILED}, message);
    }
    // A message job as the composer's mediator makes it, current on the message queue.
    BackgroundProcessPtr queueJob(const Communication& thread, const QString& mode, const QList<int>& children,
                                  bool isEditMode = false, int index = 0)
    {
        auto job = std::make_shared<BackgroundProcess>(MyConstants::MOD_MESSAGE);
        job->data = QVariant::fromValue(thread);
        job->vars = {{"mode", mode}};
        QJsonArray ids;
        // Children 3 and 4 become the string [{"childId":3},{"childId":4}] with a recipient count
        // of 2; no children give [] and 0.
        for (int c : children)
            ids.append(QJsonObject{{"childId", c}});
        job->otherParams.selectedClassId = 12;
        job->otherParams.extra = {{"isEditMode", isEditMode},
                                  {"currentMessageIndex", index},
                                  {"classId", 12},
                                  {"childId", QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact))},
                                  {"noOfRecepients", int(ids.size())}};
        // The queue and the caller share one job, so a test can watch it change.
        queues().append(job);
        return job;
    }
    QString send(const Communication& thread, QString* message = nullptr)
    {
        CommunicationEvent e(CommunicationEvent::SEND_MESSAGE, thread);
        // Fixed to class 12 whatever class the thread names.
        e.classId = 12;
        e.userId = 501;
        return run(e, {CommunicationEvent::SEND_MESSAGE_COMPLETE}, {CommunicationEvent::SEND_MESSAGE_FAILED}, message);
    }
};

}  // namespace msgtest
