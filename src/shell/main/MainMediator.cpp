#include "shell/main/MainMediator.h"

#include "attendance/AttendanceSync.h"
#include "attendance/screens/DeleteLogPopUp.h"
#include "classes/ClassEvent.h"
#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/database/PushNotification.h"
#include "core/util/LogManager.h"
#include "core/util/StringManager.h"
#include "core/util/TextManager.h"
#include "inbox/InboxEvent.h"
#include "inbox/InboxModel.h"
#include "inbox/InboxType.h"
#include "modules/ContentModule.h"
#include "platform/DeviceServices.h"
#include "platform/InvocationService.h"
#include "platform/PushService.h"
#include "picking/AttachmentPicker.h"
#include "picking/AttachmentReceiver.h"
#include "picking/AttachmentPickingHandler.h"
#include "push/ModuleOpeners.h"
#include "push/NotifModel.h"
#include "push/PushNotificationModel.h"
#include "push/PushPayload.h"
#include "shell/footer/ClassFooterView.h"
#include "shell/footer/ClassSwitch.h"
#include "shell/push/NewMessagePopUp.h"
#include "classview/ClassSelectionPopup.h"
#include "core/util/ScreenManager.h"
#include "inbox/DataEvent.h"
#include "shell/home/HomeView.h"
#include "shell/main/MainAccountHandler.h"
#include "shell/main/MainUploadIndicator.h"
#include "shell/main/MainUploadPrompt.h"
#include "shell/main/MainView.h"
#include "upload/BackgroundProcessModel.h"
#include "upload/UploadDriver.h"
#include "core/config/MyConstants.h"
#include "view/ui/custom/popups/MessagePopUp.h"
#include "upload/UploadStore.h"
#include "view/ui/custom/base/View.h"
#include "view/ui/custom/base/ViewNavigator.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"
#include "viewer/AttachmentOpener.h"

#include <QSet>

MainMediator::MainMediator(MainView* view, Injector& injector)
    : MainMediatorBase(view, injector), classModel_(injector.get<ClassModel>()), teacherModel_(injector.get<TeacherModel>())
{
}

void MainMediator::onRegister()
{
    auto* main = view<MainView>();
    setViewBase(main);
    // The main screen follows a login, which set the teacher and the selected class; a
    // teacher without classes still gets the screen, with class id 0.
    currentClassId_ = classModel_.selectedClass ? classModel_.selectedClass->id : 0;
    currentTeacherId_ = teacherModel_.teacher ? teacherModel_.teacher->id : 0;

    bus().listen<ClassEvent>(ClassEvent::SHOW_CLASS_FOOTER, this, [this](const ClassEvent&) { onShowClassFooter(); });
    bus().listen<ClassEvent>(ClassEvent::HIDE_CLASS_FOOTER, this, [this](const ClassEvent&) { onHideClassFooter(); });
    bus().listen<DataEvent>(DataEvent::REFRESH, this, [this](const DataEvent&) { onRefresh(); });
    for (const QString& type : {ClassEvent::SHOW_CLASS_SELECTION, ClassEvent::SHOW_CLASS_SELECTION_FROM_INBOX})
        bus().listen<ClassEvent>(type, this, [this](const ClassEvent&) { initClassSelection(); });
    for (const QString& type : {ClassEvent::SHOW_CLASS_SELECTION_DONE, ClassEvent::SHOW_CLASS_SELECTION_FAILED})
        bus().listen<ClassEvent>(type, this, [this](const ClassEvent&) { updateClassSelection(); });
    bus().listen<MessagePopUpEvent>(MessagePopUpEvent::FAILED, this, [this](const MessagePopUpEvent& e) { onFailedPopup(e); });
    bus().listen<MessagePopUpEvent>(MessagePopUpEvent::ERROR, this, [this](const MessagePopUpEvent& e) { onErrorPopup(e); });

    for (const QString& type : {ClassEvent::GET_CLASS_LIST_UPDATE_DONE, ClassEvent::GET_CLASS_LIST_UPDATE_FAILED})
        bus().listen<ClassEvent>(type, this, [this](const ClassEvent&) { onClassListUpdated(); });

    registerKeyHandler();
    initPushNotification();
    new MainAccountHandler(*this, main, injector());
    auto* opener = new AttachmentOpener(this, main, injector(), [this](PopUpBase* p) { setPopup(ATTACHMENT_VIEW, p); });
    opener->setAttachmentListUpdater([main](const std::optional<Attachment>& turned, const QString& previousUrl) {
        if (auto* screen = dynamic_cast<AttachmentReceiver*>(main->viewNav()->activeView()))
            screen->reloadAttachmentLists(turned, previousUrl);
    });

    // Pending attendance changes go out now and at each later trigger.
    attendanceSync_ = new AttendanceSync(injector(), this);
    attendanceSync_->start();
    // A log the record screen asks to delete is confirmed over the main screen first.
    new AttendanceDeletePrompt(injector(), main, this);

    // The upload queues run while the main screen is shown; gallery files an earlier run left
    // unfinished go out again now.
    uploadDriver_ = new UploadDriver(bus(), injector().get<BackgroundProcessModel>(), injector().get<UploadStore>(), this);
    uploadPrompt_ = new MainUploadPrompt(main);
    uploadDriver_->setPrompt(uploadPrompt_);
    uploadDriver_->setIndicator(std::make_shared<MainUploadIndicator>([this]() -> QObject* { return activeView(); }));
    // Each content module's job queue goes on only once the teacher has closed a failed
    // item's popup; a job's outcome first takes away a popup left open over the item.
    const UploadHandOff::Inform inform = [main](const QString& title, const QString& text, std::function<void()> closed) {
        informOver(main, title, text, std::move(closed));
    };
    if (injector().has<ContentModules>())
        injector().get<ContentModules>().handOffJobs(*uploadDriver_,
                                                     {injector(), inform, [main] { return main->viewNav(); }, uploadDriver_},
                                                     bus(), [this] { closeFirstPopupButErrors(); });
    uploadDriver_->setTeacher(currentTeacherId_);
    uploadDriver_->resumeGallery();
    // The items an earlier run of this teacher left unsaved go on, or are offered again.
    uploadDriver_->resumeItems(currentTeacherId_);
    auto* picking = new AttachmentPickingHandler(
        bus(), main, [this]() -> QWidget* { return activeView(); }, injector().get<BackgroundProcessModel>(),
        injector().get<UploadStore>(), this);
    connect(uploadDriver_, &UploadDriver::jobFilesReleased, picking, &AttachmentPickingHandler::postEnded);
    connect(picking->picker(), &AttachmentPicker::menuOpened, this,
            [this](PopUpBase* p) { setPopup(SELECT_ATTACHMENT_TYPE_POPUP, p); });
    connect(picking->picker(), &AttachmentPicker::recorderOpened, this, [this](PopUpBase* p) { setPopup(RECORD_AUDIO_VIEW, p); });

    // Home is built again at the new scale; its mediator hands it the tiles and the teacher
    // as they stand, without a new load.
    connect(main, &MainView::rescaled, this, &MainMediator::onRescaled);

    // Home comes last, so that what it raises when it starts (the class footer) is heard.
    main->viewNav()->setFirstView(new HomeView);

    // A link that came before the main screen (the one that started the app, one before
    // sign-in) is delivered now.
    if (InvocationService* links = DeviceServices::get<InvocationService>())
        links->setHandler(this, [this](const QStringList& arguments) { onInvoke(arguments); });
}

void MainMediator::informOver(MainView* main, const QString& title, const QString& text, std::function<void()> closed)
{
    auto* popup = new MessagePopUp(MessagePopUpType::OK);
    if (!title.isEmpty())
        popup->setTitle(title);
    popup->setMessage(text);
    auto once = std::make_shared<std::function<void()>>(std::move(closed));
    for (const QString& type : {MessagePopUpEvent::OK, MessagePopUpEvent::CLOSE})
        EventDispatcher::of(popup)->listen<MessagePopUpEvent>(type, popup, [once](const MessagePopUpEvent&) {
            if (*once)
                std::exchange(*once, nullptr)();
        });
    popup->open(main, true);
}

void MainMediator::onRescaled()
{
    auto* nav = view<MainView>()->viewNav();
    if (qobject_cast<HomeView*>(nav->activeView()))
        nav->setFirstView(new HomeView);
}

void MainMediator::onRemove()
{
    removeKeyHandler();
    delete attendanceSync_;
    attendanceSync_ = nullptr;
    delete uploadDriver_;
    uploadDriver_ = nullptr;
    delete uploadPrompt_;
    uploadPrompt_ = nullptr;
    // The attachment menu goes with the main screen (closed, its answers dropped).
    qDeleteAll(findChildren<AttachmentPickingHandler*>(Qt::FindDirectChildrenOnly));
    bus().removeListeners(this);
    if (classPopup_)
        classPopup_->close();
    if (notificationPopup_)
        notificationPopup_->close();
}

void MainMediator::onShowClassFooter() { view<MainView>()->showClassFooter(); }

void MainMediator::onHideClassFooter() { view<MainView>()->hideClassFooter(); }

void MainMediator::onRefresh() { currentClassId_ = classModel_.selectedClass ? classModel_.selectedClass->id : 0; }

QRectF MainMediator::classPopupGeometry(double width, double height, int classes, double scale)
{
    const double side = width / 3;
    const int rows = (classes + 2) / 3;
    const double room = height - 170;
    double h = rows * side;
    if (h > room)
        h = std::floor(room / side) * side;
    h = std::max(0.0, h);
    return QRectF(0, height - h - 75 * scale, width, h);
}

void MainMediator::initClassSelection()
{
    auto* main = view<MainView>();
    if (classPopup_ && classPopup_->isOpen())
        classPopup_->close();
    auto* popup = new ClassSelectionPopup;
    classPopup_ = popup;
    popup->setSelection(classModel_.classes);
    const QRectF area =
        classPopupGeometry(main->width(), main->height(), int(classModel_.classes.size()), ScreenManager::scale());
    const QPoint origin = main->mapTo(main->window(), QPoint(0, 0));
    popup->setPlacement(area.toAlignedRect().translated(origin));
    // A pick goes on to the bus, where the class footer switches to the class.
    EventDispatcher::of(popup)->listen<ClassEvent>(ClassEvent::CLASS_SELECTED, this, [this](const ClassEvent& e) {
        dispatch(ClassEvent(ClassEvent::CLASS_SELECTED, e.teacherClass));
    });
    connect(popup, &PopUpBase::closed, this, [this, popup] {
        EventDispatcher::of(popup)->removeListeners(this);
        if (classPopup_ == popup)
            classPopup_ = nullptr;
    });
    popup->open(main, true);
    popup->setLoaderVisibility(false);
    setPopup(CLASS_SELECTION, popup);
}

void MainMediator::updateClassSelection()
{
    // Results for a popup that has closed are dropped.
    if (!classPopup_ || !classPopup_->isOpen())
        return;
    classPopup_->setSelection(classModel_.classes);
    classPopup_->updateClassLists();
}

void MainMediator::onClassListUpdated()
{
    // The footer follows the refreshed list; a notification that waited is presented.
    if (ClassFooterView* footer = view<MainView>()->footerView()) {
        footer->setCurrentClass(classModel_.selectedClass);
        footer->setClasses(classModel_.remainingClasses());
    }
    triggerNotif();
}

void MainMediator::initPushNotification()
{
    PushService* service = DeviceServices::get<PushService>();
    if (!service || !service->isSupported())
        return;
    // A refresh asked for by the last main screen ended with it or answers to this one.
    NotifModel& notif = injector().get<NotifModel>();
    notif.refreshAsked = false;
    notif.overwritten.clear();
    notif.dropped = 0;
    if (!service->isInitialised()) {
        // Once per process: the handlers work through the shared models and the bus, so the
        // main screen of a later login needs no new ones.
        Injector* in = &injector();
        QObject* life = &injector().get<PushNotificationModel>();
        connect(service, &PushService::notificationReceived, life, [in](const ReceivedPush& push) {
            ClassModel& classes = in->get<ClassModel>();
            NotifModel& notif = in->get<NotifModel>();
            if (classes.isUpdateClassListFromNotif)
                notif.keepOverwritten();
            classes.isUpdateClassListFromNotif = true;
            notif.isAppActive = push.appActive;
            notif.alertTitle = push.text;
            notif.data = push.data;
            // A class the teacher has just been given is known before the item opens. One
            // refresh serves a whole burst: what arrives meanwhile waits for its end.
            if (notif.refreshAsked)
                return;
            notif.refreshAsked = true;
            in->get<EventBus>().dispatch(ClassEvent(ClassEvent::GET_CLASS_LIST_UPDATE));
        });
        for (const QString& type : {ClassEvent::GET_CLASS_LIST_UPDATE_DONE, ClassEvent::GET_CLASS_LIST_UPDATE_FAILED})
            in->get<EventBus>().listen<ClassEvent>(type, life,
                                                   [in](const ClassEvent&) { in->get<NotifModel>().refreshAsked = false; });
        connect(service, &PushService::idsAvailable, life, [in](const QString&, const QString& token) {
            if (token.isEmpty())
                return;  // reported again once the device has one
            in->get<PushNotificationModel>().saveToken(token);
            setTags(*in);
        });
        service->requestIds();
        service->configure(false, false, false);
        service->initialise(AppConfig::oneSignalAppId());
        service->registerDevice();
    } else {
        setTags(injector());
    }
    service->setSubscription(true);
}

QMap<QString, QString> MainMediator::initTags(Injector& injector)
{
    const TeacherPtr teacher = injector.get<TeacherModel>().teacher;
    if (!teacher)
        return {};
    return {{QStringLiteral("centreId"), teacher->centre ? teacher->centre->id : QString()},
            {QStringLiteral("teacherId"), QString::number(teacher->id)}};
}

void MainMediator::setTags(Injector& injector)
{
    PushService* service = DeviceServices::get<PushService>();
    const auto tags = initTags(injector);
    if (service && !tags.isEmpty())
        service->sendTags(tags);
}

void MainMediator::triggerNotif()
{
    if (!classModel_.isUpdateClassListFromNotif)
        return;
    classModel_.isUpdateClassListFromNotif = false;
    NotifModel& notif = injector().get<NotifModel>();
    // The in-use notifications the last one overwrote count on their tiles; only the last
    // is presented.
    const QList<QJsonObject> earlier = std::exchange(notif.overwritten, {});
    if (const int dropped = std::exchange(notif.dropped, 0))
        LogManager::log(QStringLiteral("Notifications: %1 of a burst not counted").arg(dropped));
    QSet<QString> sources;
    for (const QJsonObject& payload : earlier) {
        const QString source = payload.value(QStringLiteral("source")).toString();
        updateHomeTile(source, payload, false);
        sources.insert(source);
    }
    if (!earlier.isEmpty())
        dispatch(InboxEvent(InboxEvent::UPDATE_INBOX));
    const QString last = notif.isAppActive ? notif.data.value(QStringLiteral("source")).toString() : QString();
    for (const QString& source : sources)
        if (source != last)
            injector().get<ModuleOpeners>().reloadListing(source);
    if (notif.isAppActive)
        onForeGroundNotification(notif.alertTitle, notif.data);
    else
        onResumedFromNotification(notif.data);
}

void MainMediator::onForeGroundNotification(const QString& text, const QJsonObject& payload)
{
    const QString source = payload.value(QStringLiteral("source")).toString();
    // One popup at a time, showing the newest: the earlier ones are counted on their tiles,
    // and a stack of modal popups would leave the app behind as many veils.
    NewMessagePopUp* popup = notificationPopup_ && notificationPopup_->isOpen() ? notificationPopup_.data() : nullptr;
    const bool fresh = !popup;
    if (fresh)
        popup = new NewMessagePopUp;
    popup->setTitle(NewMessagePopUp::titleOf(source));
    popup->setMessage(StringManager::removeMultipleSingleQoutes(TextManager::replaceGenericTags(text)));
    popup->setModuleType(source);
    popup->data = payload;
    if (fresh) {
        QPointer<NewMessagePopUp> guard(popup);
        EventDispatcher::of(popup)->listen<MessagePopUpEvent>(
            MessagePopUpEvent::OK, this, [this, guard](const MessagePopUpEvent&) {
                if (!guard)
                    return;
                const QJsonObject data = guard->data;
                if (!PushPayload::opensItem(data.value(QStringLiteral("source")).toString()))
                    return;
                // Every popup of the main screen goes but those of the upload queues.
                checkPopUps(false, true);
                onResumedFromNotification(data);
            });
        popup->open(view<MainView>()->window(), true);
        notificationPopup_ = popup;
    }
    updateHomeTile(source, payload);
    injector().get<ModuleOpeners>().reloadListing(source);
}

void MainMediator::updateHomeTile(const QString& source, const QJsonObject& payload, bool redraw)
{
    static const QHash<QString, QString> tiles{
        {PushNotification::MESSAGE, InboxType::COMMUNICATION},     {PushNotification::NEWS, InboxType::NEWS},
        {PushNotification::ANNOUNCEMENT, InboxType::ANNOUNCEMENT}, {PushNotification::EVENT, InboxType::EVENTS},
        {PushNotification::GALLERY, InboxType::GALLERY},           {PushNotification::EPROJECT, InboxType::EPROJECT},
        {PushNotification::EPORTFOLIO, InboxType::EPORTFOLIO},     {PushNotification::ATTENDANCE, InboxType::ATTENDANCE}};
    const QString type = tiles.value(source);
    if (type.isEmpty())
        return;
    if (classFor(source, payload).kind != ClassChoice::Stay)
        return;  // an item of another class counts in that class
    InboxModel& inbox = injector().get<InboxModel>();
    if (!inbox.getInbox(type))
        return;
    if (type == InboxType::ATTENDANCE)
        inbox.updateNewItemInbox(type, true);
    else
        inbox.updateUnreadInbox(type, 0, false, true);
    if (redraw)
        dispatch(InboxEvent(InboxEvent::UPDATE_INBOX));
}

void MainMediator::onResumedFromNotification(const QJsonObject& payload)
{
    const auto source = PushPayload::source(payload);
    if (!source || !PushPayload::opensItem(*source))
        return;
    if (const QString why = PushPayload::problem(payload); !why.isEmpty()) {
        LogManager::log(QStringLiteral("Notification not opened: %1").arg(why));
        return;
    }
    if (!canOpen(*source))
        return;
    const ClassChoice choice = classFor(*source, payload);
    if (choice.kind == ClassChoice::Refuse) {
        LogManager::log(QStringLiteral("Notification not opened: ") + choice.why);
        return;
    }
    if (choice.kind == ClassChoice::Switch)
        if (const TeacherClassPtr target = classModel_.findClass(choice.classId))
            switchClassForOpener(target);
    injector().get<ModuleOpeners>().open(*source, payload);
}

ClassChoice MainMediator::classFor(const QString& source, const QJsonObject& payload)
{
    QList<int> classes;
    for (const TeacherClassPtr& c : classModel_.classes)
        classes.append(c->id);
    const std::optional<int> selected =
        classModel_.selectedClass ? std::optional<int>(classModel_.selectedClass->id) : std::nullopt;
    return injector().get<ModuleOpeners>().classFor(source, payload, selected, classes);
}

bool MainMediator::canOpen(const QString& source)
{
    // A source without a screen opens nothing, so it must not switch the class (which empties
    // every model and the home tiles) either.
    if (injector().get<ModuleOpeners>().has(source))
        return true;
    LogManager::log(QStringLiteral("Notification not opened: no screen for %1").arg(source));
    return false;
}

void MainMediator::switchClassForOpener(const TeacherClassPtr& target)
{
    ClassSwitch::select(injector(), target);
    ClassSwitch::rebuildTiles(injector());
    if (ClassFooterView* footer = view<MainView>()->footerView()) {
        footer->setCurrentClass(classModel_.selectedClass);
        footer->setClasses(classModel_.remainingClasses());
    }
    dispatch(InboxEvent(InboxEvent::UPDATE_INBOX));
}

void MainMediator::onInvoke(const QStringList& arguments)
{
    if (arguments.isEmpty()) {
        LogManager::log(QStringLiteral("Link: no argument"));
        return;
    }
    const QString& link = arguments.first();
    if (!link.contains(DeepLink::SCHEME)) {
        LogManager::log(QStringLiteral("Link ignored, not of this app: %1").arg(LogManager::shorten(link)));
        return;
    }
    const DeepLink::Parsed parsed = DeepLink::parse(link, AppConfig::domain());
    if (!parsed.payload) {
        LogManager::log(QStringLiteral("Link not opened: %1: %2").arg(parsed.failure, LogManager::shorten(link)));
        return;
    }
    onResumedFromNotification(*parsed.payload);
}
