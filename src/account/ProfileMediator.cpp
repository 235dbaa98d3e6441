#include "account/ProfileMediator.h"

#include "account/LoginEvent.h"
#include "account/LoginModel.h"
#include "account/ProfileView.h"
#include "classes/ClassEvent.h"
#include "classes/ClassModel.h"
#include "classes/ProfileEvent.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/util/LogManager.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

ProfileMediator::ProfileMediator(ProfileView* view, Injector& injector)
    : Mediator(view, injector), teacherModel_(injector.get<TeacherModel>()), classModel_(injector.get<ClassModel>()),
      loginModel_(injector.get<LoginModel>())
{
}

void ProfileMediator::onRegister()
{
    showInfo();
    dispatch(ClassEvent(ClassEvent::HIDE_CLASS_FOOTER));

    viewEvents().listen<ProfileEvent>(ProfileEvent::EDIT, this, [this](const ProfileEvent& e) { dispatch(e.clone()); });
    viewEvents().listen<ProfileEvent>(ProfileEvent::VIEW_FULL_PHOTO, this,
                                      [this](const ProfileEvent& e) { dispatch(e.clone()); });
    viewEvents().listen<ProfileEvent>(ProfileEvent::SAVE, this, [this](const ProfileEvent& e) {
        ++savesPending_;
        dispatch(e.clone());
    });
    viewEvents().listen<ProfileEvent>(ProfileEvent::PASSWORD_TYPED, this,
                                      [this](const ProfileEvent& e) { checkPassword(e.typedPassword); });

    bus().listen<ProfileEvent>(ProfileEvent::SAVE_DONE, this, [this](const ProfileEvent&) {
        if (savesPending_ == 0)
            return;
        --savesPending_;
        showInfo();
    });
    bus().listen<ProfileEvent>(ProfileEvent::SAVE_FAILED, this, [this](const ProfileEvent& e) {
        if (savesPending_ == 0)
            return;
        --savesPending_;
        // The form stays open with its values; the record was not touched.
        dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
    });
}

void ProfileMediator::showInfo()
{
    auto* v = view<ProfileView>();
    if (!v)
        return;
    v->setSelectedState(ProfileView::INFO_STATE);
    if (teacherModel_.teacher)
        v->profileInfo()->setProfile(*teacherModel_.teacher);
    v->profileInfo()->setClasses(classModel_.classes);
}

void ProfileMediator::checkPassword(const QString& typed)
{
    // Held here only until the stored one has been read; compared exactly, letter case counts.
    auto pending = std::make_shared<QString>(typed);
    auto id = std::make_shared<EventDispatcher::ListenerId>(0);
    *id = bus().listen<LoginEvent>(LoginEvent::GET_LOGIN_INFO_COMPLETE, this, [this, pending, id](const LoginEvent&) {
        bus().removeListener(*id);
        const QString typedText = *pending;
        pending->fill(QLatin1Char('\0'));
        // Without a key store nothing is stored: this run's sign-in is the check.
        const bool stored = !loginModel_.password.isNull();
        if (!stored && !loginModel_.hasSessionPassword()) {
            LogManager::log(QStringLiteral("ProfileMediator: no password to check the typed one against"));
            dispatch(MessagePopUpEvent(MessagePopUpEvent::ERROR, AppConfig::sys(msgkey::sys::profilePasswordUnchecked)));
            return;
        }
        if (stored ? loginModel_.password != typedText : !loginModel_.matchesSession(typedText)) {
            dispatch(MessagePopUpEvent(MessagePopUpEvent::ERROR, AppConfig::sys(msgkey::sys::Text59)));
            return;
        }
        auto* v = view<ProfileView>();
        if (!v || !teacherModel_.teacher)
            return;
        v->setSelectedState(ProfileView::EDIT_STATE);
        v->profileEdit()->setProfile(*teacherModel_.teacher);
    });
    loginModel_.getLoginInfo();
}

void ProfileMediator::onRemove()
{
    viewEvents().removeListeners(this);
    bus().removeListeners(this);
}
