/*
 * Sends three requests about classes and applies the replies: the selected class's roster, the
 * teacher's class list, and the roster of a class named by an event. execute posts the form,
 * replyReader supplies a function that turns the reply into records, and onAPIResult takes those
 * records or, if none were handed over, reads the reply itself. The two requests that store their
 * result do so in a transaction and restore the model's previous state when it fails.
 */
#include "classes/ClassRequest.h"

#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/database/DBConnection.h"
#include "core/net/HandOver.h"
#include "core/net/ReplyFields.h"
#include "core/util/LetGo.h"
#include "core/util/LogManager.h"

#include <QJsonArray>

#include <utility>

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

// No value means the reply has no usable list; a value with no children means the class really is
// empty. Callers treat the first as a failure.
ClassRequest::Roster ClassRequest::readRoster(const QJsonObject& reply, bool stored, const QString& context)
{
    const auto list = ReplyFields::usableList(reply, QStringLiteral("childList"), {QStringLiteral("childId")}, context);
    if (!list)
        return std::nullopt;
    return ClassModel::readRoster(*list, stored);
}

CustomCommand::ReplyReader ClassRequest::rosterReader(bool stored, const QString& context)
{
    // Captures copies and no `this`, so the function depends on neither the command nor the
    // caller's string when it runs later.
    return [stored, context](const QJsonObject& reply) -> std::any {
        if (resultOf(reply) != SUCCESS)
            return {};  // a refusal: nothing to read
        return HandOver::of(readRoster(reply, stored, context));
    };
}

ClassRequest::Roster ClassRequest::takeRoster(const QJsonObject& reply, bool stored, const QString& context)
{
    // Two levels of optional: the outer one tells whether a reader handed something over, the
    // inner one whether the list was usable. A list already found unusable is therefore not read a
    // second time.
    if (std::optional<Roster> made = HandOver::take<Roster>(readOfReply()))
        return std::move(*made);
    return readRoster(reply, stored, context);
}

// For a reply that reports success but cannot be used: the log gets the detail, the user the
// general text.
void ClassRequest::malformed(const QString& logName)
{
    LogManager::log(logName + QStringLiteral(": the reply holds no usable list"));
    fail(AppConfig::sys(msgkey::sys::Text11));
}

// The server's own reason is preferred; Text11 is the fallback.
void ClassRequest::refused(const QJsonObject& reply) { fail(ReplyFields::reason(reply, AppConfig::sys(msgkey::sys::Text11))); }

void ClassRequest::onAPIFailed(bool isConnected, const QString& message)
{
    fail(isConnected ? AppConfig::sys(msgkey::sys::Text11) : NO_CONNECTION_MESSAGE);
}

// ---- GetAllChildByClass

GetAllChildByClass::GetAllChildByClass(const ClassEvent&, Injector& injector)
    : ClassRequest(injector, ClassEvent::CLASS_LIST_NOT_LOADED)
{
}

void GetAllChildByClass::execute()
{
    // Remembered at sending, because the user may select another class before the reply arrives.
    asked_ = classModel_.selectedClass;
    // Without a selected class the request still goes out, with id 0.
    send(QStringLiteral("getAllChildByClass"), QStringLiteral("classId"), asked_ ? asked_->id : 0);
}

CustomCommand::ReplyReader GetAllChildByClass::replyReader() { return rosterReader(true, QStringLiteral("GetAllChildByClass")); }

void GetAllChildByClass::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS) {
        refused(reply);
        return;
    }
    // A roster missing, of the wrong shape or with no usable child would empty the class's
    // picker: only a list sent empty says the class has no children.
    Roster roster = takeRoster(reply, true, QStringLiteral("GetAllChildByClass"));
    if (!roster) {
        malformed(QStringLiteral("GetAllChildByClass"));
        return;
    }
    // Makes the same choice as initClassList does for a null target, so the roster saved below is
    // that of the class about to change.
    const TeacherClassPtr target = asked_ ? asked_ : classModel_.selectedClass;
    // The roster as stored, for a failure; once the new one is stored it goes as the model
    // lets go of rosters (the handlers themselves are freed on this thread).
    auto before = std::make_shared<std::optional<ChildList>>(target ? target->children : std::nullopt);
    // The first function changes the model and saves the rows, the second follows success, the
    // third failure. The first is mutable because it moves the read roster out of its capture.
    DBConnection::conn().transaction(
        this, [this, read = std::move(*roster)]() mutable { classModel_.initClassList(std::move(read), asked_); },
        [this, before] {
            // Both handlers share one saved roster; emptying it here leaves little to free when
            // they are destroyed.
            if (*before)
                LetGo::inSlices(std::exchange(**before, {}));
            dispatch(ClassEvent(ClassEvent::CLASS_LIST_LOADED));
        },
        [this, target, before](const SqlError& e) {
            LogManager::log(QStringLiteral("GetAllChildByClass: ") + LogManager::shorten(e.text));
            // Puts back the roster in memory; an unset one returns to unset, so the class again
            // counts as not loaded.
            if (target)
                target->children = *before;  // as stored
            fail(AppConfig::sys(msgkey::sys::Text11));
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
    // With no teacher the id sent is 0.
    send(QStringLiteral("getAllUserClasses"), QStringLiteral("teacherId"), teachers.teacher ? teachers.teacher->id : 0);
}

namespace {
// The classes of a success reply; nothing when it holds no usable class list.
std::optional<ClassModel::ClassesRead> readClassList(const QJsonObject& reply)
{
    // Stricter than for rosters: an empty class list also counts as unusable, while an empty
    // roster is accepted.
    const auto list = ClassModel::usableClassList(reply);
    if (!list)
        return std::nullopt;
    return ClassModel::readClasses(*list);
}
}  // namespace

CustomCommand::ReplyReader GetClassesListUpdate::replyReader()
{
    return [](const QJsonObject& reply) -> std::any {
        if (resultOf(reply) != SUCCESS)
            return {};
        // Wraps the result even when it is empty, so onAPIResult can tell an unusable list from a
        // reply that was not read.
        return HandOver::of(readClassList(reply));
    };
}

void GetClassesListUpdate::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS) {
        refused(reply);
        return;
    }
    // A reply without classes would empty the stored list and leave the selection dangling.
    std::optional<std::optional<ClassModel::ClassesRead>> made =
        HandOver::take<std::optional<ClassModel::ClassesRead>>(readOfReply());
    // Reads the reply here only if no reader result was handed over; an empty result is kept and
    // leads to malformed.
    std::optional<ClassModel::ClassesRead> read = made ? std::move(*made) : readClassList(reply);
    if (!read) {
        malformed(QStringLiteral("GetClassesListUpdate"));
        return;
    }
    // The classes as stored, for a failure; let go of as the model does once the new ones are.
    auto before = std::make_shared<TeacherClassList>(classModel_.classes);
    // init runs with keepSelection, so selectedClass is not touched and a failure has only the
    // list to restore.
    DBConnection::conn().transaction(
        this, [this, read = std::move(*read)]() mutable { classModel_.init(std::move(read), true); },
        [this, before] {
            LetGo::inSlices(std::exchange(*before, {}));
            dispatch(ClassEvent(ClassEvent::GET_CLASS_LIST_UPDATE_DONE));
        },
        [this, before](const SqlError& e) {
            LogManager::log(QStringLiteral("GetClassesListUpdate: ") + LogManager::shorten(e.text));
            // Brings back the former records themselves, rosters included, not fresh copies.
            classModel_.classes = *before;  // as stored
            fail(AppConfig::sys(msgkey::sys::Text11));
        });
}

// ---- GetStudentList

GetStudentList::GetStudentList(const ClassEvent& event, Injector& injector)
    : ClassRequest(injector, ClassEvent::STUDENT_LIST_NOT_LOADED), classId_(event.teacherClass ? event.teacherClass->id : 0)
{
}

// Same server action as GetAllChildByClass, but with the id taken from the event, 0 if it named no
// class.
void GetStudentList::execute() { send(QStringLiteral("getAllChildByClass"), QStringLiteral("classId"), classId_); }

// Read as not stored: no table rows are made, and a child without a picture keeps an empty img.
CustomCommand::ReplyReader GetStudentList::replyReader() { return rosterReader(false, QStringLiteral("GetStudentList")); }

void GetStudentList::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS) {
        refused(reply);
        return;
    }
    const Roster roster = takeRoster(reply, false, QStringLiteral("GetStudentList"));
    if (!roster) {
        malformed(QStringLiteral("GetStudentList"));
        return;
    }
    // The class is looked up by id only now, as the list may have been replaced since sending. If
    // it is gone the roster is dropped, and the loaded event is still dispatched. Nothing is
    // written to the database, so no transaction is needed.
    if (TeacherClassPtr target = classModel_.findClass(classId_))
        ClassModel::replaceRoster(*target, roster->children);
    dispatch(ClassEvent(ClassEvent::STUDENT_LIST_LOADED));
}
