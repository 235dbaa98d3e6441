// The class footer, the class popup and the class switch of the whole app against the
// loopback server: a teacher with three classes signs in, switches from the footer's icons and
// from the popup, on home and on module screens, and what a switch must empty is empty before
// the new class loads while what must survive it survives.

#include "account/LoginView.h"
#include "attendance/AttendanceModel.h"
#include "authorisation/AuthorisationModel.h"
#include "classes/ClassEvent.h"
#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "classview/ClassItem.h"
#include "classview/ChildItem.h"
#include "classview/ChildRows.h"
#include "classview/ClassSelectionPopup.h"
#include "core/config/AppConfig.h"
#include "core/config/AppConfigEvent.h"
#include "core/config/KeyValueStore.h"
#include "core/config/MyConstants.h"
#include "core/database/CredentialCipher.h"
#include "core/database/DBConnection.h"
#include "core/database/DbTestSupport.h"
#include "core/database/LoginDBConnection.h"
#include "core/util/Clock.h"
#include "framework/Command.h"
#include "framework/EventBus.h"
#include "framework/Mediator.h"
#include "framework/ScreenHost.h"
#include "inbox/DataEvent.h"
#include "inbox/InboxModel.h"
#include "inbox/InboxType.h"
#include "inbox/ModelCleaners.h"
#include "messages/CommunicationEvent.h"
#include "messages/CommunicationsView.h"
#include "messages/MessageList.h"
#include "messages/MessagePanels.h"
#include "messages/MessageStates.h"
#include "news/NewsModel.h"
#include "shell/TeacherAppContext.h"
#include "shell/TeacherAppQV.h"
#include "shell/footer/ClassFooterView.h"
#include "shell/home/HomeView.h"
#include "shell/home/InboxItem.h"
#include "shell/home/InboxView.h"
#include "shell/home/ModuleScreens.h"
#include "shell/main/MainMediator.h"
#include "shell/main/MainView.h"
#include "shell/AppDriver.h"
#include "support/SuiteMain.h"
#include "support/LoopbackServer.h"
#include "upload/BackgroundProcess.h"
#include "upload/UploadDriver.h"
#include "view/ui/custom/base/View.h"
#include "view/ui/custom/base/ViewNavigator.h"
#include "view/ui/custom/buttons/MyButton.h"
#include "view/ui/custom/buttons/SkinnedButton.h"

#include <QDir>
#include <QJsonArray>
#include <QLineEdit>
#include <QtTest>

namespace {
using namespace shelltest;

// Unread class news: two items in class 7, one in class 15, none in class 12.
QJsonObject classNewsCounts()
{
    const auto news = [](int id) { return QJsonObject{{"NewsId", id}, {"UserId", 502}, {"LastUpdated", "2024-05-07 10:30:00"}}; };
    return {{"classList", QJsonArray{QJsonObject{{"classId", 12}, {"data", QJsonArray{}}},
                                     QJsonObject{{"classId", 7}, {"data", QJsonArray{news(7101), news(7102)}}},
                                     QJsonObject{{"classId", 15}, {"data", QJsonArray{news(7151)}}}}}};
}

QList<int> ids(const TeacherClassList& list)
{
    QList<int> out;
    for (const auto& c : list)
        out << (c ? c->id : -1);
    return out;
}

// A module screen stand-in: the tile opens it like the module's own screen.
class ProbeScreen : public View {
    Q_OBJECT
public:
    using View::View;
};
}  // namespace

class TestClassSwitch : public QObject {
    Q_OBJECT
    Sandbox box_;
    TestServer server_;
    std::shared_ptr<MemoryKeyStore> keys_ = std::make_shared<MemoryKeyStore>();
    AppDriver d_;

    // What happened during a switch, in order.
    QStringList trail_;

    QWidget* screen() const { return d_.screen(); }
    MainView* main() const { return d_.main(); }
    Injector& injector() { return d_.injector(); }
    EventBus& bus() { return d_.bus(); }
    ClassModel& classModel() { return d_.classModel(); }
    InboxModel& inbox() { return d_.inbox(); }
    ViewNavigator* nav() { return d_.nav(); }
    HomeView* home() { return d_.home(); }
    ClassFooterView* footer() { return main() ? main()->footerView() : nullptr; }
    ClassSelectionPopup* popup()
    {
        for (auto* p : d_.app->findChildren<ClassSelectionPopup*>())
            if (p->isOpen())
                return p;
        return nullptr;
    }
    void settle() { QVERIFY(AppDriver::settle()); }
    void stop() { d_.stop(); }

    // Signs in; the module screens of class news, routine care and the gallery are stand-ins.
    bool signIn()
    {
        return d_.signIn([](Injector& in) {
            auto& screens = in.get<ModuleScreens>();
            for (const QString& type : {InboxType::NEWS, InboxType::ROUTINE_CARE, InboxType::GALLERY})
                screens.add(type, [] { return new ProbeScreen; });
        });
    }

    void openTile(const QString& type)
    {
        InboxItem* tile = nullptr;
        for (InboxItem* item : home()->inboxView()->items())
            if (item->inbox() && item->inbox()->type == type)
                tile = item;
        QVERIFY2(tile, qPrintable(type));
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
        QVERIFY(qobject_cast<ProbeScreen*>(nav()->activeView()));
    }

    // Records a module's emptying step, the end of the emptying, REFRESH and the unread-state
    // requests, with the selected class at that moment.
    void recordTrail()
    {
        trail_.clear();
        const auto at = [this](const QString& what) {
            trail_ << QStringLiteral("%1@%2").arg(what).arg(classModel().selectedClass ? classModel().selectedClass->id : 0);
        };
        bus().listen<DataEvent>(DataEvent::CLEAN_MODELS_COMPLETE, this,
                                [at](const DataEvent&) { at(DataEvent::CLEAN_MODELS_COMPLETE); });
        bus().listen<DataEvent>(DataEvent::REFRESH, this, [at](const DataEvent& e) {
            at(e.isChangeClass ? QStringLiteral("refresh(change)") : QStringLiteral("refresh"));
        });
        // The last place of the order: every model has been emptied by then.
        injector().get<ModelCleaners>().add(ModelCleaners::TEMPLATE, [at] { at(QStringLiteral("emptied")); });
        connect(&server_, &TestServer::requestReceived, this, [this](const HttpRequest& r) {
            if (r.action() == "getInbox")
                trail_ << QStringLiteral("getInbox(%1)").arg(r.field("classId"));
        });
    }

    void tapFooterIcon(int classId)
    {
        ClassFooterItem* icon = nullptr;
        for (ClassFooterItem* item : footer()->items())
            if (item->teacherClass()->id == classId)
                icon = item;
        QVERIFY2(icon, qPrintable(QString::number(classId)));
        QTest::mouseClick(icon, Qt::LeftButton, {}, icon->rect().center());
    }

    void tapHandle() { QTest::mouseClick(footer(), Qt::LeftButton, {}, footer()->handleRect().center()); }

    ClassItem* popupTile(int classId)
    {
        ClassSelectionPopup* p = popup();
        if (!p)
            return nullptr;
        for (ClassItem* item : p->items())
            if (item->teacherClass()->id == classId)
                return item;
        return nullptr;
    }

    void saveShot(QWidget* w, const QString& name)
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(w->grab().save(QDir(testOutputFolder()).filePath(name)));
    }

private slots:
    void initTestCase() { QVERIFY(startSuite(box_, server_, keys_)); }

    void init()
    {
        stop();
        scriptServer(server_);
        server_.on("getNotificationForSpecificModule", TestResponse::ok(classNewsCounts()));
        server_.clearRequests();
    }

    void cleanup()
    {
        disconnect(&server_, nullptr, this, nullptr);
        if (d_.app)
            for (auto* p : d_.app->findChildren<PopUpBase*>())
                if (p->isOpen())
                    p->close();
        stop();
        QCOMPARE(Command::liveCount(), 0);
        QCOMPARE(Mediator::liveCount(), 0);
    }

    void footerShowsTheSelectedClassAndIconsOfTheOthers()
    {
        QVERIFY(signIn());
        QVERIFY(main()->isClassFooterShown());
        QCOMPARE(footer()->tabName(), QStringLiteral("Sunflower K1"));
        // 640 wide at scale 1: (640 - 300 - 32) / 95 = 3 icons fit; the other two classes, by id.
        QCOMPARE(footer()->columnCount(), 3);
        QList<int> shown;
        for (ClassFooterItem* item : footer()->items())
            shown << item->teacherClass()->id;
        QCOMPARE(shown, (QList<int>{7, 15}));
        // The pictures load as the footer shows them.
        QTRY_VERIFY(!footer()->currentClass()->photo.isNull());
        QTRY_VERIFY(!footer()->items().at(1)->teacherClass()->photo.isNull());
        saveShot(main(), QStringLiteral("class_footer_en.png"));
    }

    // On home: the models are emptied while the old class is still selected, then home
    // reloads for the new class; the tiles follow the new class's switches.
    void switchOnHomeFromAFooterIcon()
    {
        QVERIFY(signIn());
        QVERIFY(inbox().getInbox(InboxType::ROUTINE_CARE));
        classModel().selectedClass->child = std::make_shared<Child>();
        const TeacherClassPtr before = classModel().selectedClass;
        recordTrail();
        tapFooterIcon(15);
        QCOMPARE(classModel().selectedClass->id, 15);
        QVERIFY(!before->child);  // the child picked in the old class is forgotten
        QTRY_VERIFY(trail_.contains(QStringLiteral("getInbox(15)")));
        QCOMPARE(trail_, (QStringList{"emptied@12", "cleanModelsComplete@12", "refresh(change)@15", "getInbox(15)"}));
        QCOMPARE(footer()->tabName(), QStringLiteral("Rainbow N2"));
        QList<int> shown;
        for (ClassFooterItem* item : footer()->items())
            shown << item->teacherClass()->id;
        QCOMPARE(shown, (QList<int>{7, 12}));
        // Class 15 has routine care off: no such tile, on the model and on home.
        QVERIFY(!inbox().getInbox(InboxType::ROUTINE_CARE));
        QTRY_VERIFY(!home()->inboxView()->items().isEmpty() &&
                    home()->inboxView()->items().first()->inbox() == inbox().inboxList()->first());
        QVERIFY(inbox().selectedInboxType.isNull());
        settle();
    }

    // From the class-news screen through the popup: the class list is fetched again, then
    // the per-class counts of class news; the popup shows them as badges; a pick switches,
    // the news screen stays and reloads for the new class.
    void switchFromTheNewsScreenThroughThePopup()
    {
        QVERIFY(signIn());
        openTile(InboxType::NEWS);
        QWidget* news = nav()->activeView();
        server_.clearRequests();
        tapHandle();
        QTRY_VERIFY(popup());
        QTRY_COMPARE(server_.requests("getNotificationForSpecificModule").size(), 1);
        QCOMPARE(server_.requests("getAllUserClasses").size(), 1);
        QCOMPARE(server_.requests("getNotificationForSpecificModule").first().field("module"), InboxType::NEWS);
        ClassSelectionPopup* p = popup();
        QCOMPARE(ids(p->selection()), (QList<int>{12, 7, 15}));
        QTRY_VERIFY(popupTile(7) && popupTile(7)->showsBadge());
        QVERIFY(!p->isLoaderVisible());
        QCOMPARE(popupTile(7)->teacherClass()->itemCount, 2);
        QCOMPARE(popupTile(15)->teacherClass()->itemCount, 1);
        QVERIFY(!popupTile(12)->showsBadge());
        // Seven classes fit here in one screen: three tiles across, 640 / 3 square each.
        QCOMPARE(p->width(), 640);
        QCOMPARE(popupTile(12)->width(), 213);
        QCOMPARE(p->geometry().bottom() + 1, main()->mapTo(d_.app.get(), QPoint(0, main()->height())).y() - 75);
        saveShot(d_.app.get(), QStringLiteral("class_popup_badges_en.png"));

        recordTrail();
        ClassItem* tile = popupTile(7);
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(20, tile->height() - 20));
        QVERIFY(!popup());
        QCOMPARE(classModel().selectedClass->id, 7);
        QCOMPARE(nav()->activeView(), news);
        QCOMPARE(trail_, (QStringList{"emptied@12", "cleanModelsComplete@12", "refresh(change)@7"}));
        QCOMPARE(inbox().selectedInboxType, InboxType::NEWS);
        QVERIFY(inbox().inboxList());
        settle();
    }

    // On a module screen the new class lacks (routine care), the navigator goes back to home,
    // which shows the new class's tiles.
    void switchFromAModuleTheNewClassLacksGoesHome()
    {
        QVERIFY(signIn());
        openTile(InboxType::ROUTINE_CARE);
        server_.clearRequests();
        tapFooterIcon(7);
        QCOMPARE(classModel().selectedClass->id, 7);
        QVERIFY(home());
        QCOMPARE(nav()->length(), 1);
        QVERIFY(inbox().inboxList());
        QVERIFY(!inbox().getInbox(InboxType::ROUTINE_CARE));
        QVERIFY(!home()->inboxView()->items().isEmpty());
        QCOMPARE(home()->inboxView()->items().first()->inbox(), inbox().inboxList()->first());
        QTRY_COMPARE(server_.requests("getInbox").size(), 1);
        QCOMPARE(server_.requests("getInbox").first().field("classId"), QStringLiteral("7"));
        settle();
    }

    // The tab of the current class on the messages screen opens the class's children, to
    // filter the threads by one; a child picked there filters the list.
    void theTabOnMessagesOpensTheChildFilter()
    {
        QVERIFY(signIn());
        const auto thread = [](int id, int childId) {
            return QJsonObject{{"CommId", id},
                               {"ChildId", childId},
                               {"ChildName", "A child"},
                               {"ChildImg", ""},
                               {"ClassId", 12},
                               {"ClassName", "Sunflower K1"},
                               {"ClassImage", ""},
                               {"CommTheme", QStringLiteral("Subject %1").arg(id)},
                               {"LastUpdated", "2024-05-01 10:00:00"},
                               {"CreatorId", 501},
                               {"LastSenderId", childId},
                               {"LastMessage", "Last"},
                               {"isEdit", 0},
                               {"TeacherName", "Ms Tan"}};
        };
        server_.on("searchCommunicationList",
                   TestResponse::ok({{"communicationList", QJsonArray{thread(1, 1201), thread(2, 1202)}}, {"commIds", "1,2"}}));
        server_.on("getcommunicationlistupdate", TestResponse::ok({{"communicationList", QJsonArray{}}, {"commIds", ""}}));
        InboxItem* tile = nullptr;
        for (InboxItem* item : home()->inboxView()->items())
            if (item->inbox() && item->inbox()->type == InboxType::COMMUNICATION)
                tile = item;
        QVERIFY(tile);
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
        auto* messages = qobject_cast<CommunicationsView*>(nav()->activeView());
        QVERIFY(messages);
        settle();
        QCOMPARE(messages->selectedState(), MessageStates::LIST_STATE);
        QTest::mouseClick(footer(), Qt::LeftButton, {}, footer()->tabRect().center());
        QCOMPARE(messages->selectedState(), MessageStates::CHILD_SELECTION_STATE);
        MessageChildSelection* grid = messages->childSelection();
        QVERIFY(grid);
        QCOMPARE(grid->selectionType(), ChildSelectionType::COMMUNICATION_MESSAGES);
        QTRY_COMPARE(grid->grid()->items().size(), 1);
        server_.clearRequests();
        QTest::mouseClick(grid->grid()->items().first(), Qt::LeftButton);
        QCOMPARE(messages->selectedState(), MessageStates::LIST_STATE);
        QVERIFY(classModel().selectedClass->child);
        QCOMPARE(classModel().selectedClass->child->id, 1201);
        settle();
        QCOMPARE(server_.requests("searchCommunicationList").size(), 1);
        MessageListPanel* list = messages->messageList();
        QVERIFY(list);
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(list->recordAt(0).id, 1);
    }

    // A module that never counts (gallery): the popup opens without counts and no per-class
    // request is sent; picking the class already selected is a full switch all the same.
    void theSelectedClassCanBePickedAgain()
    {
        QVERIFY(signIn());
        openTile(InboxType::GALLERY);
        QWidget* gallery = nav()->activeView();
        server_.clearRequests();
        tapHandle();
        QTRY_VERIFY(popup());
        settle();
        QCOMPARE(server_.requests("getNotificationForSpecificModule").size(), 0);
        for (ClassItem* item : popup()->items())
            QVERIFY(!item->showsBadge());
        recordTrail();
        QTest::mouseClick(popupTile(12), Qt::LeftButton, {}, QPoint(20, popupTile(12)->height() - 20));
        QCOMPARE(classModel().selectedClass->id, 12);
        QCOMPARE(trail_, (QStringList{"emptied@12", "cleanModelsComplete@12", "refresh(change)@12"}));
        QCOMPARE(nav()->activeView(), gallery);
        settle();
    }

    // The class list and the counts may fail: the popup still opens, with the classes held
    // before and zero counts, and its veil down.
    void failuresStillOpenThePopup_data()
    {
        QTest::addColumn<bool>("listFails");
        QTest::addColumn<bool>("countFails");
        QTest::newRow("class list") << true << false;
        QTest::newRow("counts") << false << true;
    }
    void failuresStillOpenThePopup()
    {
        QFETCH(bool, listFails);
        QFETCH(bool, countFails);
        if (listFails)
            server_.on("getAllUserClasses", TestResponse::httpError());
        if (countFails)
            server_.on("getNotificationForSpecificModule", TestResponse::failure(QStringLiteral("refused")));
        QVERIFY(signIn());
        openTile(InboxType::NEWS);
        // Counts of an earlier opening are not shown again.
        for (const TeacherClassPtr& c : classModel().classes)
            c->itemCount = 4;
        tapHandle();
        QTRY_VERIFY(popup());
        settle();
        QVERIFY(popup());
        QCOMPARE(ids(popup()->selection()), (QList<int>{12, 7, 15}));
        QVERIFY(!popup()->isLoaderVisible());
        if (countFails) {
            for (ClassItem* item : popup()->items())
                QVERIFY(!item->showsBadge());
        } else {
            QTRY_VERIFY(popupTile(7)->showsBadge());
        }
    }

    // A tap outside the panel closes the popup without a pick.
    void aTapOutsideClosesThePopup()
    {
        QVERIFY(signIn());
        tapHandle();
        QTRY_VERIFY(popup());
        ClassSelectionPopup* p = popup();
        QWidget* layer = p->parentWidget();
        int picks = 0;
        bus().listen<ClassEvent>(ClassEvent::CLASS_SELECTED, this, [&](const ClassEvent&) { ++picks; });
        // Beside the last tile: still the panel.
        if (p->items().size() % 3 != 0) {
            const QRect last = p->items().last()->geometry();
            QTest::mouseClick(p->scroller()->widget(), Qt::LeftButton, {}, QPoint(last.right() + 20, last.center().y()));
            QVERIFY(popup());
        }
        QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(!popup());
        QCOMPARE(picks, 0);
        QCOMPARE(classModel().selectedClass->id, 12);
        settle();
    }

    // The emptying runs inside the switch, model by model in the fixed order (attendance,
    // class news, authorised persons, the tiles), all while the old class is still selected
    // and before CLEAN_MODELS_COMPLETE; the upload queues stay, since a switch is not a logout.
    void aSwitchEmptiesTheModelsInOrderAndKeepsTheUploadQueues()
    {
        QVERIFY(signIn());
        AttendanceModel& attendance = injector().get<AttendanceModel>();
        NewsModel& news = injector().get<NewsModel>();
        AuthorisationModel& persons = injector().get<AuthorisationModel>();
        attendance.processes = AttendanceLogList{AttendanceLog()};
        attendance.toggleMode = QStringLiteral("dismissal");
        News held;
        held.id = 8;
        news.openAs(held);
        news.inboxUnread = 3;
        persons.contacts = AuthorisationContacts{std::make_shared<Authorisation>()};
        persons.contactsChildId = 4;
        // An attendance change of the old class not sent yet.
        const auto pending = runSql(DBConnection::conn(),
                                    QStringLiteral("INSERT INTO attendance_log (attlog_id, child_id, teacher_id, teacherName, "
                                                   "session, remark, date, time, action, status, referenceCode, datetime, "
                                                   "authWithId) VALUES (0, 3, 501, 'Grace', 1, '1', @day, '09:00', 'mode', 0, "
                                                   "'ref-switch', @at, 0)"),
                                    {{QStringLiteral("day"), Clock::now().date().toString(Qt::ISODate)},
                                     {QStringLiteral("at"), Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
        QVERIFY(pending.ok);
        attendance.hasBgProcess = false;

        BackgroundProcessModel queues;
        UploadStore store;
        UploadDriver driver(bus(), queues, store);
        queues.append(std::make_shared<BackgroundProcess>(MyConstants::MOD_MESSAGE));
        queues.append(std::make_shared<BackgroundProcess>(MyConstants::MOD_CLASSNEWS));

        // What each model holds at three places of the order, with the class selected then.
        QStringList seen;
        const auto state = [&](const QString& at) {
            seen << QStringLiteral("%1@%2: attendance %3, news %4, persons %5, tiles %6")
                        .arg(at)
                        .arg(classModel().selectedClass->id)
                        .arg(attendance.processes || !attendance.toggleMode.isNull() ? "held" : "empty")
                        .arg(news.selectedNews || news.inboxUnread ? "held" : "empty")
                        .arg(persons.contacts || persons.contactsChildId ? "held" : "empty")
                        .arg(inbox().inboxList() ? "held" : "empty");
        };
        ModelCleaners& cleaners = injector().get<ModelCleaners>();
        cleaners.add(ModelCleaners::ANNOUNCEMENT, [&] { state(QStringLiteral("after attendance")); });
        cleaners.add(ModelCleaners::ATTACHMENT, [&] { state(QStringLiteral("after news")); });
        cleaners.add(ModelCleaners::TEMPLATE, [&] { state(QStringLiteral("last")); });
        QList<bool> switches;
        bus().listen<DataEvent>(DataEvent::CLEAN_MODELS, this, [&](const DataEvent& e) { switches << e.isChangeClass; });
        bus().listen<DataEvent>(DataEvent::CLEAN_MODELS_COMPLETE, this,
                                [&](const DataEvent&) { state(QStringLiteral("complete")); });

        tapFooterIcon(15);
        bus().removeListeners(this);
        QCOMPARE(seen, (QStringList{"after attendance@12: attendance empty, news held, persons held, tiles held",
                                    "after news@12: attendance empty, news empty, persons held, tiles held",
                                    "last@12: attendance empty, news empty, persons empty, tiles empty",
                                    "complete@12: attendance empty, news empty, persons empty, tiles empty"}));
        QCOMPARE(classModel().selectedClass->id, 15);
        QVERIFY(queues.queue(MyConstants::MOD_MESSAGE) && queues.queue(MyConstants::MOD_MESSAGE)->jobs.size() == 1);
        QVERIFY(queues.queue(MyConstants::MOD_CLASSNEWS) && queues.queue(MyConstants::MOD_CLASSNEWS)->jobs.size() == 1);
        QCOMPARE(switches, QList<bool>{true});
        settle();
        // The change stays stored for the next batch, and the attendance state says one waits.
        QCOMPARE(runSql(DBConnection::conn(), QStringLiteral("SELECT id FROM attendance_log WHERE referenceCode = 'ref-switch'"))
                     .result.rows.size(),
                 1);
        QVERIFY(attendance.hasBgProcess);
    }

    // What a switch must not touch: the stored credentials, the teacher, the class list
    // and each class's loaded roster.
    void whatMustSurviveASwitchSurvives()
    {
        QVERIFY(signIn());
        Heard loaded(bus(), ClassEvent::CLASS_LIST_LOADED);
        bus().dispatch(ClassEvent(ClassEvent::GET_CLASS_LIST));
        QTRY_VERIFY(loaded.count > 0);
        const TeacherClassPtr first = classModel().selectedClass;
        QVERIFY(first->children.has_value());
        const TeacherPtr teacher = injector().get<TeacherModel>().teacher;
        tapFooterIcon(15);
        settle();
        QCOMPARE(injector().get<TeacherModel>().teacher, teacher);
        QCOMPARE(ids(classModel().classes), (QList<int>{12, 7, 15}));
        QVERIFY(first->children.has_value());
        QCOMPARE(first->children->size(), 1);
        const auto stored = runSql(LoginDBConnection::conn(), QStringLiteral("SELECT username FROM login")).result.rows;
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().value("username").toString(), USER);
    }

    // The footer and the popup with badges in the other language, for a look.
    void screenshotsInChinese()
    {
        bool changed = false;
        QObject ctx;
        AppConfig::eventDispatcher().listen<AppConfigEvent>(AppConfigEvent::COMPLETE, &ctx,
                                                            [&](const AppConfigEvent&) { changed = true; });
        AppConfig::changeLanguage(AppConfig::CHINESE_LANGUAGE);
        QVERIFY(QTest::qWaitFor([&] { return changed; }, 5000));
        QVERIFY(signIn());
        QTRY_VERIFY(!footer()->currentClass()->photo.isNull());
        saveShot(main(), QStringLiteral("class_footer_zh.png"));
        openTile(InboxType::NEWS);
        tapHandle();
        QTRY_VERIFY(popupTile(7) && popupTile(7)->showsBadge());
        QTRY_VERIFY(!popupTile(15)->teacherClass()->photo.isNull());
        saveShot(d_.app.get(), QStringLiteral("class_popup_badges_zh.png"));
        settle();
    }

    void classPopupPlacement_data()
    {
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<int>("classes");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRectF>("placed");
        const double side = 640.0 / 3;
        QTest::newRow("7 classes, room for all") << QSizeF(640, 960) << 7 << 1.0 << QRectF(0, 245, 640, 640);
        QTest::newRow("one class") << QSizeF(640, 960) << 1 << 1.0 << QRectF(0, 960 - side - 75, 640, side);
        // 13 classes need 5 rows (1066.7); 3 rows fit in 790.
        QTest::newRow("more than fit") << QSizeF(640, 960) << 13 << 1.0 << QRectF(0, 960 - 3 * side - 75, 640, 3 * side);
        QTest::newRow("scaled footer") << QSizeF(320, 480) << 3 << 0.5 << QRectF(0, 480 - 320.0 / 3 - 37.5, 320, 320.0 / 3);
        QTest::newRow("no classes") << QSizeF(640, 960) << 0 << 1.0 << QRectF(0, 885, 640, 0);
    }
    void classPopupPlacement()
    {
        QFETCH(QSizeF, screen);
        QFETCH(int, classes);
        QFETCH(double, scale);
        QFETCH(QRectF, placed);
        const QRectF got = MainMediator::classPopupGeometry(screen.width(), screen.height(), classes, scale);
        QVERIFY2(std::abs(got.top() - placed.top()) < 1e-6 && std::abs(got.height() - placed.height()) < 1e-6 &&
                     got.width() == placed.width(),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(got.left()).arg(got.top()).arg(got.width()).arg(got.height())));
    }

    void cleanupTestCase() { stop(); }

private:
    struct Heard {
        Heard(EventBus& bus, const QString& type)
        {
            bus.listen<ClassEvent>(type, &ctx, [this](const ClassEvent&) { ++count; });
        }
        QObject ctx;
        int count = 0;
    };
};

LINTRA_TEST_MAIN(TestClassSwitch)
#include "TestClassSwitch.moc"
