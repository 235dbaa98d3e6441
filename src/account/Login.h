#pragma once

#include "account/LoginBase.h"
#include "classes/ClassModel.h"
#include "classes/Teacher.h"

#include <memory>
#include <optional>

class TeacherModel;

// The teacher's sign-in (LoginEvent::LOGIN on the bus): fills TeacherModel and ClassModel
// and their tables from the reply, builds the home tiles, and ends with LoginEvent::COMPLETE
// carrying the selected class's id and the teacher's id, or LoginEvent::FAILED.
//
// The reply's records (the teacher with its centre, the classes and their table rows) are
// made on a reply reader: a reply of thousands of classes costs the UI thread only their
// hand-over to the models.
class Login : public LoginBase {
    Q_OBJECT
public:
    Login(const LoginEvent& event, Injector& injector);

    // What a success reply is made into.
    struct SignIn {
        TeacherPtr teacher;
        ClassModel::ClassesRead classes;
    };
    // A teacher and at least one class, read from the reply's teacherApp (the main screen and
    // the tiles need a selected class); nothing when the reply lacks either. Runs on any
    // thread.
    static std::optional<SignIn> read(const QJsonObject& reply);
    // What the reply reader gives for a success reply: shared, so that the command takes the
    // records out of it on its own thread, and the copy it lets go of on a reply reader holds
    // none of them (they belong to the application's thread, and the models may have dropped
    // them by then).
    using ReaderResult = std::shared_ptr<std::optional<SignIn>>;

protected:
    ReplyReader replyReader() override;
    bool takeReply(const QJsonObject& reply) override;
    void initData(const QJsonObject& unused) override;
    void onComplete(const QString& username, const QString& password) override;

private:
    TeacherModel& teacherModel_;
    ClassModel& classModel_;
    std::optional<SignIn> signIn_;
};
