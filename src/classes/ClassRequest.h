#pragma once

#include "classes/ClassEvent.h"
#include "classes/ClassModel.h"
#include "core/net/CustomCommand.h"

// The shared shape of the three class-list and roster requests: posted with the retry flag
// and no busy indicator of their own (the waiting screens show theirs); a request that
// finally fails reports sysMsg Text11, or the no-connection text when the server cannot be
// reached, as the failure event's message. Each reply's list is read and made into its
// records (and their table rows) on a reply reader: a list of thousands costs the UI thread
// only their hand-over.
class ClassRequest : public CustomCommand {
    Q_OBJECT
public:
    ClassRequest(Injector& injector, QString failedType);

protected:
    void send(const QString& action, const QString& idField, int id);
    // A success reply's roster, read by ClassModel::readRoster (`stored` as there); nothing
    // when its childList is not usable (ReplyFields::usableList).
    using Roster = std::optional<ClassModel::RosterRead>;
    static Roster readRoster(const QJsonObject& reply, bool stored, const QString& context);
    // The reply reader of a roster request, and what it made inside onAPIResult (read here
    // when the reply came another way).
    static ReplyReader rosterReader(bool stored, const QString& context);
    Roster takeRoster(const QJsonObject& reply, bool stored, const QString& context);
    void onAPIFailed(bool isConnected, const QString& message) override;
    void fail(const QString& text) { dispatch(ClassEvent::withMessage(failedType_, text)); }
    // A refusing reply: the failure event with its reason, or sysMsg Text11 when it gives none.
    void refused(const QJsonObject& reply);
    // A success reply of the wrong shape: logged, and the failure event with sysMsg Text11.
    void malformed(const QString& logName);

    ClassModel& classModel_;

private:
    const QString failedType_;
};

// The roster of the selected class (ClassEvent::GET_CLASS_LIST). The roster goes to the class
// the request was sent for, also when another class has been selected meanwhile; it is stored
// in one transaction before CLASS_LIST_LOADED, and a roster that cannot be stored fails with
// sysMsg Text11 and leaves the class's roster as it was. So does a reply without a usable
// `childList` (missing, null, not a list, or with entries none of which has a child id); a
// list sent empty is an empty roster.
class GetAllChildByClass : public ClassRequest {
    Q_OBJECT
public:
    GetAllChildByClass(const ClassEvent& event, Injector& injector);
    void execute() override;

protected:
    ReplyReader replyReader() override;
    void onAPIResult(const QJsonObject& reply) override;

private:
    TeacherClassPtr asked_;
};

// The teacher's class list again (ClassEvent::GET_CLASS_LIST_UPDATE), keeping the selected
// class; ends with GET_CLASS_LIST_UPDATE_DONE after the commit, or _FAILED. A reply without a
// usable class list, or a transaction that cannot be stored, fails with sysMsg Text11 and
// keeps the stored classes.
class GetClassesListUpdate : public ClassRequest {
    Q_OBJECT
public:
    GetClassesListUpdate(const ClassEvent& event, Injector& injector);
    void execute() override;

protected:
    ReplyReader replyReader() override;
    void onAPIResult(const QJsonObject& reply) override;
};

// The roster of any class of the teacher, for the daily-log tags (ClassEvent::GET_STUDENT_LIST);
// kept on the class record only, without the built-in avatar.
class GetStudentList : public ClassRequest {
    Q_OBJECT
public:
    GetStudentList(const ClassEvent& event, Injector& injector);
    void execute() override;

protected:
    ReplyReader replyReader() override;
    void onAPIResult(const QJsonObject& reply) override;

private:
    int classId_;
};
