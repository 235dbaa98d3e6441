#include "shell/TeacherAppContext.h"

#include "account/ForgotPasswordMediator.h"
#include "account/ForgotPasswordView.h"
#include "account/Login.h"
#include "account/LoginEvent.h"
#include "account/LoginMediator.h"
#include "account/LoginModel.h"
#include "account/LoginView.h"
#include "account/LogoutBase.h"
#include "account/LogoutEvent.h"
#include "account/ProfileMediator.h"
#include "account/ProfileView.h"
#include "account/SaveProfile.h"
#include "authorisation/AuthorisationEvent.h"
#include "authorisation/AuthorisationMediators.h"
#include "authorisation/AuthorisationModel.h"
#include "authorisation/AuthorisationView.h"
#include "authorisation/GetAuthorisationList.h"
#include "classes/ProfileEvent.h"
#include "account/PasswordEvent.h"
#include "account/ProcessVersionCheck.h"
#include "account/ResetPassword.h"
#include "account/VersionCheckerEvent.h"
#include "attachments/AttachmentCommands.h"
#include "attachments/AttachmentModel.h"
#include "attachments/FindUpload.h"
#include "attachments/UploadAttachment.h"
#include "upload/SavedLookup.h"
#include "attendance/AttendanceWiring.h"
#include "acknowledgement/AcknowledgementWiring.h"
#include "likes/LikesWiring.h"
#include "classes/ClassEvent.h"
#include "classes/ClassModel.h"
#include "classes/ClassRequest.h"
#include "classes/GetClassNotification.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/config/AppType.h"
#include "core/config/MyConstants.h"
#include "core/net/BusyIndicatorPresenter.h"
#include "core/util/LogManager.h"
#include "core/util/ScreenManager.h"
#include "framework/ScreenHost.h"
#include "inbox/CleanModels.h"
#include "inbox/DataEvent.h"
#include "inbox/GetNotifications.h"
#include "inbox/ModelCleaners.h"
#include "push/ModuleOpeners.h"
#include "push/NotifModel.h"
#include "push/PushNotificationModel.h"
#include "inbox/InboxEvent.h"
#include "inbox/InboxModel.h"
#include "inbox/InboxType.h"
#include "attendance/screens/AttendanceScreensWiring.h"
#include "messages/MessagesWiring.h"
#include "events/EventsModule.h"
#include "noticeboard/NoticeboardModule.h"
#include "infantcare/InfantCareModule.h"
#include "routinecare/RoutineCareModule.h"
#include "dailylog/DailyLogModule.h"
#include "mvtr/MVTRModule.h"
#include "phonics/PhonicsModule.h"
#include "gallery/GalleryModule.h"
#include "modules/ContentModule.h"
#include "news/NewsModule.h"
#include "announcements/AnnouncementModule.h"
#include "attendance/AttendanceModel.h"
#include "view/ui/custom/base/ViewNavigator.h"
#include "view/ui/custom/base/AfterFirstPaint.h"
#include "shell/TeacherAppQV.h"
#include "shell/TeacherLoginShell.h"
#include "shell/footer/ClassFooterMediator.h"
#include "shell/footer/ClassFooterView.h"
#include "shell/home/HomeMediator.h"
#include "shell/home/HomeView.h"
#include "shell/home/ModuleScreens.h"
#include "shell/loading/LoadingEvent.h"
#include "shell/loading/LoadingMediator.h"
#include "shell/loading/LoadingView.h"
#include "shell/main/MainMediator.h"
#include "shell/main/MainView.h"
#include "upload/BackgroundProcessModel.h"
#include "upload/UploadStore.h"
#include "view/ui/custom/busy/StatusSpinnerPresenter.h"

namespace {
template <class M>
std::function<void()> cleanIfMade(Injector* in)
{
    return [in] {
        if (in->isMade<M>())
            in->get<M>().clean();
    };
}
}  // namespace

TeacherAppContext::TeacherAppContext(TeacherAppQV* view, bool autoStartup) : LintraContext(view, autoStartup), view_(view) {}

TeacherAppContext::~TeacherAppContext()
{
    // The presenters below are members: they must outlive every command and model that uses
    // them, so the framework's teardown runs before the members go.
    shutdown();
    injector().clear();
}

void TeacherAppContext::startup()
{
    mapCommands();
    registerModels();
    mapMediators();
    mapModuleScreens();
    mapCleaners();
    addModules();

    // Every screen reads the app type and the scale when it is built.
    AppConfig::setAppType(AppType::TEACHER);
    ScreenManager::init(view_->height(), view_->width(), MyConstants::DEFAULT_SCREEN_HEIGHT, MyConstants::DEFAULT_SCREEN_WIDTH);

    // The framework's own part: what commands and screens reach through the injector.
    // Over the popups, which open in the window (the start-up window holds this view).
    busyIndicators_ = std::make_unique<StatusSpinnerPresenter>(view_->window());
    injector().instance<BusyIndicatorPresenter>(busyIndicators_.get());
    loginShell_ = std::make_unique<TeacherLoginShell>(*this, injector());
    injector().instance<LoginShell>(loginShell_.get());

    initLoadingView();
}

// Event class and type to command. Later modules enter theirs here as they are built.
void TeacherAppContext::mapCommands()
{
    commands().map<LoginEvent, Login>(LoginEvent::LOGIN);
    commands().map<PasswordEvent, ResetPassword>(PasswordEvent::RESET_PASSWORD);
    commands().map<VersionCheckerEvent, ProcessVersionCheck>(VersionCheckerEvent::PROCESS_VERSION_CHECK);
    commands().map<ProfileEvent, SaveProfile>(ProfileEvent::SAVE);
    commands().map<LogoutEvent, LogoutBase>(LogoutEvent::LOGOUT);
    commands().map<AuthorisationEvent, GetAuthorisationList>(AuthorisationEvent::GET_AUTHORISATION_LIST);
    commands().map<InboxEvent, GetNotifications>(InboxEvent::LOAD_NOTIFICATIONS);
    commands().map<ClassEvent, GetAllChildByClass>(ClassEvent::GET_CLASS_LIST);
    commands().map<ClassEvent, GetClassNotification>(ClassEvent::SHOW_CLASS_SELECTION);
    commands().map<ClassEvent, GetClassesListUpdate>(ClassEvent::GET_CLASS_LIST_UPDATE);
    commands().map<ClassEvent, GetStudentList>(ClassEvent::GET_STUDENT_LIST);
    commands().map<DataEvent, CleanModels>(DataEvent::CLEAN_MODELS);
    AttendanceWiring::map(commands(), injector());
    commands().map<CommMediaEvent, UploadAttachment>(CommMediaEvent::PROCESS_UPLOAD);
    commands().map<CommMediaEvent, FindUpload>(CommMediaEvent::FIND_UPLOAD);
    commands().map<SavedLookupEvent, LookUpSaved>(SavedLookupEvent::LOOK_UP);
    commands().map<AttachmentEvent, DeleteAttachment>(AttachmentEvent::DELETE_ATTACHMENT_ON_SERVER);
    commands().map<AttachmentEvent, RotateAttachment>(AttachmentEvent::ROTATE_ATTACHMENT);
    LikesWiring::map(commands(), injector());
    // The readers' panels of every module that hosts them, entered once.
    AcknowledgementWiring::map(commands(), mediators());
}

// The process-wide models, each made on its first injection.
void TeacherAppContext::registerModels()
{
    injector().singleton<TeacherModel>();
    injector().singleton<ClassModel>();
    injector().singleton<InboxModel>();
    injector().singleton<LoginModel>();
    injector().singleton<AuthorisationModel>();
    injector().singleton<ModuleScreens>();
    // The emptying steps of a class switch and a logout; each module enters its own.
    injector().singleton<ModelCleaners>();
    injector().singleton<PushNotificationModel>();
    injector().singleton<NotifModel>();
    // Each module enters how its items open from a notification or a link.
    injector().singleton<ModuleOpeners>();
    // The content modules, each entered by addModules.
    injector().singleton<ContentModules>();
    injector().singleton<AttachmentModel>();
    // The upload queues live for the whole run; the main screen's upload driver runs them and
    // empties them when the models are cleaned.
    injector().singleton<BackgroundProcessModel>();
    injector().singleton<UploadStore>();
}

// The models a class switch and a logout empty, each at its place in the order, all before
// CLEAN_MODELS_COMPLETE. A model not made yet holds nothing and is not made for it.
void TeacherAppContext::mapCleaners()
{
    Injector* in = &injector();
    ModelCleaners& cleaners = injector().get<ModelCleaners>();
    cleaners.add(ModelCleaners::ATTENDANCE, cleanIfMade<AttendanceModel>(in));
    cleaners.add(ModelCleaners::AUTHORISATION, cleanIfMade<AuthorisationModel>(in));
    cleaners.add(ModelCleaners::ATTACHMENT, cleanIfMade<AttachmentModel>(in));
    cleaners.add(ModelCleaners::INBOX, [in] { in->get<InboxModel>().clean(); });
}

// The content modules, one line each: a module enters its commands, models, mediators,
// cleaners, openers and tile screen itself, on the main screen's navigator once there is one.
void TeacherAppContext::addModules()
{
    ModuleHost host{
        commands(), mediators(), injector(),
        [this]() -> ViewNavigator* {
            auto* main = qobject_cast<MainView*>(currentScreen());
            return main ? main->viewNav() : nullptr;
        },
        [this](const QString& tile, std::function<View*()> make) { injector().get<ModuleScreens>().add(tile, std::move(make)); }};
    ContentModules& modules = injector().get<ContentModules>();
    modules.add(std::make_unique<NewsModule>(), host);
    modules.add(std::make_unique<MessagesModule>(), host);
    modules.add(std::make_unique<AnnouncementModule>(), host);
    modules.add(std::make_unique<NoticeboardModule>(), host);
    modules.add(std::make_unique<EventsModule>(), host);
    modules.add(std::make_unique<RoutineCareModule>(), host);
    modules.add(std::make_unique<InfantCareModule>(), host);
    modules.add(std::make_unique<DailyLogModule>(), host);
    modules.add(std::make_unique<PhonicsModule>(), host);
    modules.add(std::make_unique<MVTRModule>(), host);
    modules.add(std::make_unique<GalleryModule>(), host);
}

// Screen to mediator: each mediator lives while its screen is shown.
void TeacherAppContext::mapMediators()
{
    mediators().map<LoadingView, LoadingMediator>();
    mediators().map<MainView, MainMediator>();
    mediators().map<HomeView, HomeMediator>();
    mediators().map<ClassFooterView, ClassFooterMediator>();
    mediators().map<LoginView, LoginMediator>();
    mediators().map<ForgotPasswordView, ForgotPasswordMediator>();
    mediators().map<ProfileView, ProfileMediator>();
    mediators().map<AuthorisationView, AuthorisationMediator>();
    mediators().map<AuthorisationChildSelection, AuthorisationChildSelectionMediator>();
    mediators().map<AuthorisationList, AuthorisationListMediator>();
    AttendanceScreensWiring::mapMediators(mediators());
}

// The screen each home tile opens; a tile of a module not built yet opens nothing.
void TeacherAppContext::mapModuleScreens()
{
    ModuleScreens& screens = injector().get<ModuleScreens>();
    screens.add(InboxType::ACCOUNT, [] { return new ProfileView; });
    screens.add(InboxType::AUTHORISATION_LIST, [] { return new AuthorisationView; });
    screens.add(InboxType::ATTENDANCE, AttendanceScreensWiring::makeScreen);
}

void TeacherAppContext::initLoadingView()
{
    bus().listen<LoadingEvent>(LoadingEvent::PROCEED_LOGIN_VIEW, this, [this](const LoadingEvent& e) { onLoadingEvent(e); });
    bus().listen<LoadingEvent>(LoadingEvent::PROCEED_MAIN_VIEW, this, [this](const LoadingEvent& e) { onLoadingEvent(e); });
    auto* loading = new LoadingView;
    loadingView_ = loading;
    view_->screens().add(loading);
}

void TeacherAppContext::onLoadingEvent(const LoadingEvent& event)
{
    // Only the first LoadingEvent of a run is acted on.
    if (!loadingView_)
        return;
    removeLoadingView();
    if (event.type() == LoadingEvent::PROCEED_LOGIN_VIEW)
        showLoginView(event.message);
    else
        showMainView();
    AfterFirstPaint::run(currentScreen(), this, [this] { runDailyVersionCheck(); });
}

void TeacherAppContext::removeLoadingView()
{
    bus().removeListeners(this);
    if (LoadingView* loading = loadingView_) {
        loadingView_ = nullptr;
        view_->screens().remove(loading);
    }
}

void TeacherAppContext::replaceScreen(QWidget* next)
{
    ScreenHost& screens = view_->screens();
    while (QWidget* top = screens.top())
        screens.remove(top);
    screens.add(next);
}

void TeacherAppContext::showLoginView(const QString& message)
{
    auto* login = new LoginView;
    replaceScreen(login);
    login->setMessage(message);
}

void TeacherAppContext::showMainView() { replaceScreen(new MainView(mediators())); }

QWidget* TeacherAppContext::currentScreen() const { return view_->screens().top(); }

void TeacherAppContext::rescaleScreens()
{
    QWidget* screen = currentScreen();
    if (auto* loading = qobject_cast<LoadingView*>(screen))
        loading->rebuild();
    else if (auto* login = qobject_cast<LoginView*>(screen))
        login->rebuild();
    else if (auto* main = qobject_cast<MainView*>(screen))
        main->rescale();
}

void TeacherAppContext::runDailyVersionCheck()
{
    if (ProcessVersionCheck::checkedToday())
        return;
    bus().dispatch(VersionCheckerEvent(VersionCheckerEvent::PROCESS_VERSION_CHECK));
}
