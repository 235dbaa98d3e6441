#include "shell/main/MainAccountHandler.h"

#include "account/AccountPopups.h"
#include "account/LogoutEvent.h"
#include "account/ProfileView.h"
#include "classes/ProfileEvent.h"
#include "framework/AppContext.h"
#include "framework/EventBus.h"
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"
#include "shell/TeacherAppContext.h"
#include "shell/home/HomeEvent.h"
#include "shell/main/MainMediatorBase.h"
#include "shell/main/MainView.h"
#include "view/ui/custom/popups/ConfirmationPopup.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

#include <QTimer>

MainAccountHandler::MainAccountHandler(MainMediatorBase& main, MainView* view, Injector& injector)
    : QObject(&main), main_(main), view_(view), injector_(injector), bus_(injector.get<EventBus>())
{
    bus_.listen<HomeEvent>(HomeEvent::SHOW_LOGOUT_BUTTON, this, [this](const HomeEvent&) { showLogoutDialog(); });
    bus_.listen<LogoutEvent>(LogoutEvent::COMPLETE, this, [this](const LogoutEvent&) {
        // A new login screen in place of this main screen, once this dispatch has ended.
        if (auto* ctx = qobject_cast<TeacherAppContext*>(&injector_.get<AppContext>()))
            QTimer::singleShot(0, ctx, [ctx] { ctx->showLoginView(); });
    });
    bus_.listen<LogoutEvent>(LogoutEvent::FAILED, this, [this](const LogoutEvent& e) {
        bus_.dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
    });
    bus_.listen<LogoutEvent>(LogoutEvent::PENDING_WORK, this, [this](const LogoutEvent& e) { confirmLogout(e.message); });
    bus_.listen<ProfileEvent>(ProfileEvent::EDIT, this, [this](const ProfileEvent&) { showPasswordPrompt(); });
    bus_.listen<ProfileEvent>(ProfileEvent::VIEW_FULL_PHOTO, this, [this](const ProfileEvent& e) { showFullPhoto(e); });
    // A photo widget of any screen on the main screen (a child's sub-header) asks by bubbling,
    // without a mediator of its own passing the ask on.
    if (view)
        EventDispatcher::of(view)->listen<ProfileEvent>(ProfileEvent::VIEW_FULL_PHOTO, this, [this](const ProfileEvent& e) {
            e.stopPropagation();
            showFullPhoto(e);
        });
}

MainAccountHandler::~MainAccountHandler() { bus_.removeListeners(this); }

void MainAccountHandler::showLogoutDialog()
{
    if (!view_)
        return;
    auto* dialog = new LogoutDialog;
    EventDispatcher::of(dialog)->listen<LogoutEvent>(
        LogoutEvent::LOGOUT, this, [this](const LogoutEvent&) { bus_.dispatch(LogoutEvent(LogoutEvent::LOGOUT)); });
    dialog->open(view_, true);
    main_.setPopup(MainMediatorBase::LOGOUT_DIALOG, dialog);
}

void MainAccountHandler::confirmLogout(const QString& warning)
{
    if (!view_)
        return;
    auto* popup = new ConfirmationPopup;
    popup->setMessage(warning);
    EventDispatcher::of(popup)->listen<MessagePopUpEvent>(MessagePopUpEvent::OK, this, [this](const MessagePopUpEvent&) {
        LogoutEvent anyway(LogoutEvent::LOGOUT);
        anyway.confirmed = true;
        bus_.dispatch(anyway);
    });
    popup->open(view_, true);
    main_.setPopup(MainMediatorBase::LOGOUT_DIALOG, popup);
}

void MainAccountHandler::showPasswordPrompt()
{
    if (!view_)
        return;
    auto* prompt = new PasswordPromptPopUp;
    // The typed text goes to the account screen's own dispatcher only, never on the bus.
    EventDispatcher::of(prompt)->listen<MessagePopUpEvent>(MessagePopUpEvent::OK, this, [this, prompt](const MessagePopUpEvent&) {
        auto* screen = qobject_cast<ProfileView*>(main_.activeView());
        if (!screen)
            return;
        ProfileEvent typed(ProfileEvent::PASSWORD_TYPED);
        typed.typedPassword = prompt->typedPassword();
        EventDispatcher::of(screen)->dispatch(typed);
    });
    prompt->open(view_, true);
    main_.setPopup(MainMediatorBase::PASSWORD_PROMPT_POPUP, prompt);
}

void MainAccountHandler::showFullPhoto(const ProfileEvent& e)
{
    if (!view_)
        return;
    if (PopUpBase* open = main_.popup(MainMediatorBase::FULL_PROFILE_PHOTO_POPUP); open && open->isOpen())
        return;  // one at a time
    auto* popup = new FullProfilePhotoPopup;
    popup->setPhoto(e.photo);
    popup->setImgRotation(e.rotation);
    popup->setEditable(e.editable);
    connect(popup, &PopUpBase::closed, this, [this, popup] {
        // A turn chosen over the edit form reaches its photo and its Save.
        if (auto* screen = qobject_cast<ProfileView*>(main_.activeView()))
            if (ProfileEditView* form = screen->profileEdit(); form && screen->selectedState() == ProfileView::EDIT_STATE)
                form->photoTurnedTo(popup->imgRotation());
    });
    popup->open(view_, true);
    main_.setPopup(MainMediatorBase::FULL_PROFILE_PHOTO_POPUP, popup);
}
