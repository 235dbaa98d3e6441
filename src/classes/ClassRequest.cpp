#include "classes/ClassRequest.h"

#include "classes/ClassModel.h"
#include "classes/JsonFields.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/database/DBConnection.h"
#include "core/util/LogManager.h"

#include <QJsonArray>

ClassRequest::ClassRequest(Injector& injector, QString failedType)
    : CustomCommand(injector), classModel_(injector.get<ClassModel>()), failedType_(std::move(failedType))
{
}

void ClassRequest::send(const QString& action, const QString& idField, int id)
{
    FormFields vars;
    vars.set(QStringLiteral("action"), action);
    vars.set(idField, id);
    processAPI(AppConfig::requestURL(), vars, true);
}

void ClassRequest::onAPIFailed(bool isConnected, const QString& message)
{
    fail(isConnected ? AppConfig::sys(QStringLiteral("Text11")) : NO_CONNECTION_MESSAGE);
}

// ---- GetAllChildByClass

GetAllChildByClass::GetAllChildByClass(const ClassEvent&, Injector& injector)
    : ClassRequest(injector, ClassEvent::CLASS_LIST_NOT_LOADED)
{
}

void GetAllChildByClass::execute()
{
    asked_ = classModel_.selectedClass;
    send(QStringLiteral("getAllChildByClass"), QStringLiteral("classId"), asked_ ? asked_->id : 0);
}

void GetAllChildByClass::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS) {
        fail(JsonFields::text(reply, QStringLiteral("reason")));
        return;
    }
    const QJsonValue list = reply.value(QStringLiteral("childList"));
    if (list.isArray())
        classModel_.initClassList(list.toArray(), asked_);
    else if (asked_)
        asked_->children.reset();
    dispatch(ClassEvent(ClassEvent::CLASS_LIST_LOADED));
}

// ---- GetClassesListUpdate

GetClassesListUpdate::GetClassesListUpdate(const ClassEvent&, Injector& injector)
    : ClassRequest(injector, ClassEvent::GET_CLASS_LIST_UPDATE_FAILED)
{
}

void GetClassesListUpdate::execute()
{
    const TeacherModel& teachers = injector().get<TeacherModel>();
    send(QStringLiteral("getAllUserClasses"), QStringLiteral("teacherId"), teachers.teacher ? teachers.teacher->id : 0);
}

void GetClassesListUpdate::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS) {
        fail(JsonFields::text(reply, QStringLiteral("reason")));
        return;
    }
    const QJsonArray list = reply.value(QStringLiteral("classInfo")).toArray();
    SqlConnection& conn = DBConnection::conn();
    conn.begin(
        this,
        [this, list, &conn] {
            classModel_.init(list, true);
            conn.commit(
                this, [this] { dispatch(ClassEvent(ClassEvent::GET_CLASS_LIST_UPDATE_DONE)); },
                [](const SqlError& e) { LogManager::log(QStringLiteral("GetClassesListUpdate: ") + LogManager::shorten(e.text)); });
        },
        [](const SqlError& e) { LogManager::log(QStringLiteral("GetClassesListUpdate: ") + LogManager::shorten(e.text)); });
}

// ---- GetStudentList

GetStudentList::GetStudentList(const ClassEvent& event, Injector& injector)
    : ClassRequest(injector, ClassEvent::STUDENT_LIST_NOT_LOADED), classId_(event.teacherClass ? event.teacherClass->id : 0)
{
}

void GetStudentList::execute() { send(QStringLiteral("getAllChildByClass"), QStringLiteral("classId"), classId_); }

void GetStudentList::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS) {
        fail(JsonFields::text(reply, QStringLiteral("reason")));
        return;
    }
    const QJsonValue list = reply.value(QStringLiteral("childList"));
    if (!list.isArray()) {
        fail(AppConfig::sys(QStringLiteral("Text11")));
        return;
    }
    if (TeacherClassPtr target = classModel_.findClass(classId_)) {
        ChildList roster;
        for (const QJsonValue& v : list.toArray())
            roster.append(Child::fromRosterItem(v.toObject()));
        target->children = roster;
    }
    dispatch(ClassEvent(ClassEvent::STUDENT_LIST_LOADED));
}
