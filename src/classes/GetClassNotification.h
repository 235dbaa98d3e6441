#pragma once

#include "classes/ClassEvent.h"
#include "core/net/CustomCommand.h"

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
    void store(const QJsonArray& classList);
    void countClasses();
    void fail(const QString& message);

    InboxModel& inboxModel_;
    ClassModel& classModel_;
    TeacherModel& teacherModel_;
    QString module_;
};
