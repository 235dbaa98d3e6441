#include "classes/ClassRequest.h"

#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/database/DBConnection.h"
#include "core/net/ReplyFields.h"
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

void ClassRequest::malformed(const QString& logName)
{
    LogManager::log(logName + QStringLiteral(": the reply holds no usable list"));
    fail(AppConfig::sys(QStringLiteral("Text11")));
}

void ClassRequest::refused(const QJsonObject& reply) { fail(ReplyFields::reason(reply, AppConfig::sys(QStringLiteral("Text11")))); }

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
        refused(reply);
        return;
    }
    // A roster missing, of the wrong shape or with no usable child would empty the class's
    // picker: only a list sent empty says the class has no children.
    const auto list = ReplyFields::usableList(reply, QStringLiteral("childList"), {QStringLiteral("childId")},
                                              QStringLiteral("GetAllChildByClass"));
    if (!list) {
        malformed(QStringLiteral("GetAllChildByClass"));
        return;
    }
    const TeacherClassPtr target = asked_ ? asked_ : classModel_.selectedClass;
    const auto before = target ? target->children : std::nullopt;
    DBConnection::conn().transaction(
        this, [this, children = *list] { classModel_.initClassList(children, asked_); },
        [this] { dispatch(ClassEvent(ClassEvent::CLASS_LIST_LOADED)); },
        [this, target, before](const SqlError& e) {
            LogManager::log(QStringLiteral("GetAllChildByClass: ") + LogManager::shorten(e.text));
            if (target)
                target->children = before;  // as stored
            fail(AppConfig::sys(QStringLiteral("Text11")));
        });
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
        refused(reply);
        return;
    }
    // A reply without classes would empty the stored list and leave the selection dangling.
    const auto list = ClassModel::usableClassList(reply);
    if (!list) {
        malformed(QStringLiteral("GetClassesListUpdate"));
        return;
    }
    const TeacherClassList before = classModel_.classes;
    DBConnection::conn().transaction(
        this, [this, list = *list] { classModel_.init(list, true); },
        [this] { dispatch(ClassEvent(ClassEvent::GET_CLASS_LIST_UPDATE_DONE)); },
        [this, before](const SqlError& e) {
            LogManager::log(QStringLiteral("GetClassesListUpdate: ") + LogManager::shorten(e.text));
            classModel_.classes = before;  // as stored
            fail(AppConfig::sys(QStringLiteral("Text11")));
        });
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
        refused(reply);
        return;
    }
    const auto list = ReplyFields::usableList(reply, QStringLiteral("childList"), {QStringLiteral("childId")},
                                              QStringLiteral("GetStudentList"));
    if (!list) {
        malformed(QStringLiteral("GetStudentList"));
        return;
    }
    if (TeacherClassPtr target = classModel_.findClass(classId_)) {
        ChildList roster;
        for (const QJsonValue& o : *list)
            if (ChildPtr c = Child::fromRosterItem(o.toObject()))
                roster.append(c);
        target->children = roster;
    }
    dispatch(ClassEvent(ClassEvent::STUDENT_LIST_LOADED));
}
