#include "account/SaveProfile.h"

#include "account/LoginModel.h"
#include "classes/PhotoWait.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/net/ReplyFields.h"
#include "core/util/LogManager.h"

SaveProfile::SaveProfile(const ProfileEvent& event, Injector& injector)
    : CustomCommand(injector), changes_(event.changes), teacherModel_(injector.get<TeacherModel>()),
      loginModel_(injector.get<LoginModel>())
{
}

void SaveProfile::execute()
{
    if (!teacherModel_.teacher || teacherModel_.teacher->id != changes_.teacherId) {
        LogManager::log(QStringLiteral("SaveProfile: the values are not those of the signed-in teacher"));
        dispatch(ProfileEvent(ProfileEvent::SAVE_FAILED, {}, AppConfig::sys(msgkey::sys::Text25)));
        return;
    }
    FormFields vars;
    vars.set(QStringLiteral("action"), QStringLiteral("saveTeacherProfile"));
    vars.set(QStringLiteral("teacherId"), changes_.teacherId);
    vars.set(QStringLiteral("name"), changes_.name);
    vars.set(QStringLiteral("email"), changes_.email);
    vars.set(QStringLiteral("img"), changes_.encodedImg);
    vars.set(QStringLiteral("rotation"), changes_.rotation);
    vars.set(QStringLiteral("newpass"), changes_.newPassword);
    vars.set(QStringLiteral("mobile"), changes_.mobile);
    vars.set(QStringLiteral("countryCode"), changes_.countryCode);
    processAPI(AppConfig::requestURL(), vars, false, true, true, AppConfig::sys(msgkey::sys::Text24));
}

void SaveProfile::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS) {
        dispatch(ProfileEvent(ProfileEvent::SAVE_FAILED, {}, ReplyFields::reason(reply, AppConfig::sys(msgkey::sys::Text25))));
        return;
    }
    const TeacherPtr& t = teacherModel_.teacher;
    if (!t) {
        dispatch(ProfileEvent(ProfileEvent::SAVE_FAILED, {}, AppConfig::sys(msgkey::sys::Text25)));
        return;
    }
    // Accepted: now the record takes the values. The turn was applied by the server.
    t->name = changes_.name;
    t->email = changes_.email;
    t->mobile = changes_.mobile;
    t->countryCode = changes_.countryCode;
    t->rotation = 0;
    const QJsonValue url = reply.value(QStringLiteral("imgUrl"));
    if (url.isString() && !url.toString().isEmpty())
        loadNewPhoto(url.toString());
    else
        storeAndFinish();
}

void SaveProfile::loadNewPhoto(const QString& url)
{
    const TeacherPtr t = teacherModel_.teacher;
    t->img = url;
    showStatusSpinner(AppConfig::sys(msgkey::sys::Text24), true);
    hold();
    // Either ending goes on: a photo that cannot be loaded leaves the previous picture. The
    // wait does not own the teacher record it listens on.
    PhotoWait::start(*t, this, [this](bool, const QString&) {
        removeStatusSpinner();
        storeAndFinish();
        release();
    });
    t->loadPhoto();
}

void SaveProfile::storeAndFinish()
{
    if (finished_)
        return;
    finished_ = true;
    const TeacherPtr& t = teacherModel_.teacher;
    auto logFailure = [](const QString& what) {
        return [what](const QString& failure) {
            if (!failure.isEmpty())
                LogManager::log(QStringLiteral("SaveProfile: the ") + what + QStringLiteral(" is not stored: ") +
                                LogManager::shorten(failure));
        };
    };
    loginModel_.updateUsername(t->email, logFailure(QStringLiteral("user name")));
    if (!changes_.newPassword.isEmpty())
        loginModel_.updatePassword(changes_.newPassword, logFailure(QStringLiteral("new password")));
    teacherModel_.updateProfile(*t);
    dispatch(ProfileEvent(ProfileEvent::SAVE_DONE));
}

void SaveProfile::onAPIFailed(bool isConnected, const QString&)
{
    dispatch(
        ProfileEvent(ProfileEvent::SAVE_FAILED, {}, isConnected ? AppConfig::sys(msgkey::sys::Text25) : NO_CONNECTION_MESSAGE));
}
