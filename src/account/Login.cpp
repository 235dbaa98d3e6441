#include "account/Login.h"

#include "account/LoginShell.h"
#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "core/net/ReplyFields.h"
#include "core/util/LogManager.h"

#include <QJsonArray>

Login::Login(const LoginEvent& event, Injector& injector)
    : LoginBase(event, injector), teacherModel_(injector.get<TeacherModel>()), classModel_(injector.get<ClassModel>())
{
}

bool Login::isUsable(const QJsonObject& reply) const
{
    const QJsonObject app = reply.value(QStringLiteral("teacherApp")).toObject();
    const auto user = ReplyFields::object(app, QStringLiteral("user"));
    return user && ReplyFields::id(user->value(QStringLiteral("id"))) && ClassModel::usableClassList(app);
}

void Login::initData(const QJsonObject& reply)
{
    const QJsonObject app = reply.value(QStringLiteral("teacherApp")).toObject();
    teacherModel_.init(app.value(QStringLiteral("user")).toObject(), app.value(QStringLiteral("distribution")).toObject(),
                       app.value(QStringLiteral("centre")).toObject());
    classModel_.init(app.value(QStringLiteral("classInfo")).toArray());
    if (injector().has<LoginShell>())
        injector().get<LoginShell>().initHomeTiles(*teacherModel_.teacher->centre, *classModel_.selectedClass);
    else
        LogManager::log(QStringLiteral("Login: no shell to build the home tiles"));
}

void Login::onComplete(const QString& username, const QString& password)
{
    dispatch(LoginEvent(LoginEvent::COMPLETE, username, password, classModel_.selectedClass->id, teacherModel_.teacher->id));
}
