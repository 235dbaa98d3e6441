#include "account/Login.h"

#include "account/LoginShell.h"
#include "classes/TeacherModel.h"
#include "core/net/ReplyFields.h"
#include "core/util/LogManager.h"

#include <QJsonArray>

Login::Login(const LoginEvent& event, Injector& injector)
    : LoginBase(event, injector), teacherModel_(injector.get<TeacherModel>()), classModel_(injector.get<ClassModel>())
{
}

std::optional<Login::SignIn> Login::read(const QJsonObject& reply)
{
    const QJsonObject app = reply.value(QStringLiteral("teacherApp")).toObject();
    const auto user = ReplyFields::object(app, QStringLiteral("user"));
    if (!user || !ReplyFields::id(user->value(QStringLiteral("id"))))
        return std::nullopt;
    const auto classes = ClassModel::usableClassList(app);
    if (!classes)
        return std::nullopt;
    SignIn in;
    in.classes = ClassModel::readClasses(*classes);
    if (in.classes.classes.isEmpty())
        return std::nullopt;
    in.teacher = TeacherModel::readTeacher(*user, app.value(QStringLiteral("distribution")).toObject(),
                                           app.value(QStringLiteral("centre")).toObject());
    return in;
}

CustomCommand::ReplyReader Login::replyReader()
{
    return [](const QJsonObject& reply) -> std::any {
        if (resultOf(reply) != SUCCESS)
            return {};  // a refusal: nothing to read
        return ReaderResult(std::make_shared<std::optional<SignIn>>(read(reply)));
    };
}

bool Login::takeReply(const QJsonObject& reply)
{
    // Read on a reply reader; here only when the reply came another way (a direct call).
    if (const ReaderResult* made = std::any_cast<ReaderResult>(&readOfReply()); made && *made)
        signIn_ = std::exchange(**made, std::nullopt);
    else
        signIn_ = read(reply);
    return signIn_.has_value();
}

void Login::initData(const QJsonObject&)
{
    teacherModel_.init(signIn_->teacher);
    classModel_.init(std::move(signIn_->classes));
    signIn_.reset();
    if (injector().has<LoginShell>())
        injector().get<LoginShell>().initHomeTiles(*teacherModel_.teacher->centre, *classModel_.selectedClass);
    else
        LogManager::log(QStringLiteral("Login: no shell to build the home tiles"));
}

void Login::onComplete(const QString& username, const QString& password)
{
    dispatch(LoginEvent(LoginEvent::COMPLETE, username, password, classModel_.selectedClass->id, teacherModel_.teacher->id));
}
