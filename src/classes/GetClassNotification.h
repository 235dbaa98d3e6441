#pragma once

#include "classes/ClassEvent.h"
#include "core/net/CustomCommand.h"

#include <QJsonArray>
#include <QList>

#include <optional>

class ClassModel;
class InboxModel;
class TeacherModel;

// The unread items of the module last opened from home in every class of the teacher
// (ClassEvent::SHOW_CLASS_SELECTION): stores them, has each class counted, and ends with
// SHOW_CLASS_SELECTION_DONE, or SHOW_CLASS_SELECTION_FAILED with the text for the user.
class GetClassNotification : public CustomCommand {
    Q_OBJECT
public:
    GetClassNotification(const ClassEvent& event, Injector& injector);
    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;

private:
    // One entry of the reply's classList: the class and its list of the module.
    struct ClassEntry {
        int classId = 0;
        QJsonArray data;
    };
    // The entries of a class list whose classId is an id (others are skipped with a log line),
    // a missing `data` as the empty list; nothing when the reply has no class list or an
    // entry's `data` is not a list.
    static std::optional<QList<ClassEntry>> classEntries(const QJsonObject& reply);
    void store(const QList<ClassEntry>& entries);
    void countClasses();
    // Ends with `message` for the user; `why` is logged in its place when set.
    void fail(const QString& message, const QString& why = QString());

    InboxModel& inboxModel_;
    ClassModel& classModel_;
    TeacherModel& teacherModel_;
    QString module_;
};
