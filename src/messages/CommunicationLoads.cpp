#include "messages/CommunicationLoads.h"

#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "inbox/InboxType.h"
#include "messages/CommunicationModel.h"

namespace {
int selectedClassId(Injector& injector)
{
    const TeacherClassPtr cls = injector.get<ClassModel>().selectedClass;
    return cls ? cls->id : 0;
}
int teacherId(Injector& injector)
{
    const TeacherPtr t = injector.get<TeacherModel>().teacher;
    return t ? t->id : 0;
}
}  // namespace

GetCommunications::GetCommunications(const CommunicationEvent& event, Injector& injector)
    : GetCommunications(event, injector, QStringLiteral("GetCommunications"), CommunicationEvent::GET_LIST_COMPLETE,
                        CommunicationEvent::GET_LIST_FAILED, true)
{
}

GetCommunications::GetCommunications(const CommunicationEvent& event, Injector& injector, QString logName,
                                     QString doneType, QString failedType, bool prune)
    : ModuleListLoad(injector, InboxType::COMMUNICATION, std::move(logName), QStringLiteral("communicationList"),
                     QStringLiteral("commIds"), QStringLiteral("CommId")),
      model_(injector.get<CommunicationModel>()), searchVars_(event.searchVars),
      classId_(event.classId > 0 ? event.classId : selectedClassId(injector)), userId_(teacherId(injector)),
      doneType_(std::move(doneType)), failedType_(std::move(failedType)), prune_(prune)
{
}

void GetCommunications::execute()
{
    FormFields vars;
    vars.set(QStringLiteral("action"), QStringLiteral("searchCommunicationList"));
    vars.set(QStringLiteral("offset"), searchVars_.value(QStringLiteral("offset")).toInt());
    vars.set(QStringLiteral("limit"), searchVars_.value(QStringLiteral("limit"), 20).toInt());
    vars.set(QStringLiteral("classId"), classId_);
    vars.set(QStringLiteral("teacherId"), userId_);
    send(vars, true);
}

void GetCommunications::writePage(const QJsonArray& page, const QList<qint64>& ids, int classId)
{
    model_.saveSummary(page, classId, prune_, ids);
}

void GetCommunications::readPage(const QJsonArray& page, int classId, std::function<void(bool)> merged)
{
    model_.getSummaryByList(page, classId, this, std::move(merged));
}

std::function<void()> GetCommunications::snapshot()
{
    return [this, held = model_.list, loaded = model_.listLoaded] {
        model_.list = held;
        model_.listLoaded = loaded;
    };
}

void GetCommunications::takeTotal(int total) { model_.list.total = total; }

void GetCommunications::takePageSize(int size)
{
    model_.list.lastPageSize = size;
    // An empty first page is a list too: a thread sent afterwards goes into it.
    if (size == 0)
        model_.listLoaded = true;
}

void GetCommunications::onUnreadCount(int count) { model_.inboxUnread = count; }

void GetCommunications::onLoaded()
{
    CommunicationEvent done(doneType_, std::nullopt, searchVars_);
    done.classId = classId_;
    done.userId = userId_;
    dispatch(done);
}

void GetCommunications::onLoadFailed(const QString& message)
{
    CommunicationEvent failed = CommunicationEvent::failed(failedType_, message);
    failed.searchVars = searchVars_;
    failed.classId = classId_;
    failed.userId = userId_;
    dispatch(failed);
}

// ---- GetCommunicationsUpdate

GetCommunicationsUpdate::GetCommunicationsUpdate(const CommunicationEvent& event, Injector& injector)
    : GetCommunications(event, injector, QStringLiteral("getcommunicationlistupdate"),
                        CommunicationEvent::GET_LIST_UPDATE_COMPLETE, CommunicationEvent::GET_LIST_UPDATE_FAILED, false)
{
}

void GetCommunicationsUpdate::execute()
{
    FormFields vars;
    vars.set(QStringLiteral("action"), QStringLiteral("getcommunicationlistupdate"));
    vars.set(QStringLiteral("lastupdate"), searchVars_.value(QStringLiteral("lastUpdate")).toString());
    vars.set(QStringLiteral("classId"), classId_);
    vars.set(QStringLiteral("teacherId"), userId_);
    send(vars, false);
}

// ---- GetConversation

GetConversation::GetConversation(const CommunicationEvent& event, Injector& injector)
    : ModuleLoad(injector, InboxType::COMMUNICATION, QStringLiteral("GetConversation")),
      model_(injector.get<CommunicationModel>()),
      thread_(event.communication ? *event.communication : injector.get<CommunicationModel>().communication),
      classId_(selectedClassId(injector))
{
}

void GetConversation::execute()
{
    FormFields vars;
    vars.set(QStringLiteral("action"), QStringLiteral("getConversationMessages"));
    vars.set(QStringLiteral("messageId"), thread_.id);
    const TeacherPtr t = injector().get<TeacherModel>().teacher;
    vars.set(QStringLiteral("dcodeId"), t && t->centre ? t->centre->dcodeId : QString());
    send(vars, true);
}

void GetConversation::onAPIResult(const QJsonObject& reply)
{
    if (!accepted(reply))
        return;
    const QJsonValue value = reply.value(QStringLiteral("conversationList"));
    std::optional<QJsonObject> object;
    if (value.isObject())
        object = value.toObject();
    else if (value.isArray() && value.toArray().size() == 1 && value.toArray().first().isObject())
        object = value.toArray().first().toObject();
    if (!object) {
        malformed(QStringLiteral("the reply holds no conversationList"));
        return;
    }
    Store s;
    s.classId = classId_;
    s.restore = [this, held = model_.list, open = model_.communication, thread = thread_] {
        model_.list = held;
        model_.communication = open;
        thread_ = thread;
    };
    s.writes = [this, object = *object] {
        const bool isOpen = model_.communication.id == thread_.id;
        model_.saveConversation(object, thread_);
        if (isOpen)
            model_.communication = thread_;
        model_.markAsRead(thread_.id);
    };
    store(std::move(s));
}

void GetConversation::onUnreadCount(int count) { model_.inboxUnread = count; }

void GetConversation::onLoaded() { dispatch(CommunicationEvent(CommunicationEvent::GET_CONVERSATION_COMPLETE, thread_)); }

void GetConversation::onLoadFailed(const QString& message)
{
    CommunicationEvent failed = CommunicationEvent::failed(CommunicationEvent::GET_CONVERSATION_FAILED, message);
    failed.communication = thread_;
    dispatch(failed);
}
