// Push notifications and links in the whole app, with a recording push service: the device's
// registration and tags, a notification in use (popup, tile, opener), one opened from the
// device's list (class switch first), and links before and after sign-in.

#include "gallery/GalleryModel.h"
#include "gallery/GalleryView.h"
#include "classes/ClassEvent.h"
#include "core/config/AppConfig.h"
#include "core/database/CredentialCipher.h"
#include "core/util/LogManager.h"
#include "framework/Mediator.h"
#include "inbox/DataEvent.h"
#include "inbox/InboxType.h"
#include "news/NewsDetails.h"
#include "news/NewsView.h"
#include "platform/DeviceServices.h"
#include "platform/InvocationService.h"
#include "push/ModuleOpeners.h"
#include "push/PushPayload.h"
#include "shell/AppDriver.h"
#include "shell/footer/ClassFooterView.h"
#include "shell/home/HomeView.h"
#include "shell/push/NewMessagePopUp.h"
#include "support/SuiteMain.h"
#include "support/fakes/FakePushService.h"
#include "view/ui/custom/bars/SubHeaderBar.h"
#include "view/ui/custom/base/ElidedLabel.h"
#include "view/ui/custom/base/ViewNavigator.h"

#include <QDir>
#include <QLabel>
#include <QTextDocument>
#include <QtTest>

using namespace shelltest;

namespace {
QJsonObject news(int id) { return {{"source", "news"}, {"newsId", id}}; }
QJsonObject message(const QJsonValue& classId, int id)
{
    QJsonObject o{{"source", "message"}, {"messageId", id}};
    if (!classId.isUndefined())
        o.insert("classId", classId);
    return o;
}
QString linkOf(const QJsonObject& payload)
{
    QString json = QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact));
    json.replace('"', QStringLiteral("%22")).replace('|', QStringLiteral("%7C"));
    json.replace(0, 1, QStringLiteral("%7B"));
    json.replace(json.size() - 1, 1, QStringLiteral("%7D"));
    return DeepLink::SCHEME + AppConfig::domain() + QLatin1Char('?') + json;
}
}  // namespace

class TestPushAndLinks : public QObject {
    Q_OBJECT
    Sandbox box_;
    TestServer server_;
    std::shared_ptr<MemoryKeyStore> keys_ = std::make_shared<MemoryKeyStore>();
    AppDriver d_;
    std::unique_ptr<FakePushService> push_;
    InvocationService links_;
    // What the openers were asked, "source:payload id".
    QStringList opened_;

    bool signIn()
    {
        return d_.signIn([this](Injector& in) {
            auto& openers = in.get<ModuleOpeners>();
            for (const QString& source :
                 {QStringLiteral("news"), QStringLiteral("message"), QStringLiteral("dailylog"), QStringLiteral("gallery")})
                openers.add(source, [this, source, &in](const QJsonObject& payload) {
                    opened_ << QStringLiteral("%1@%2").arg(source).arg(in.get<ClassModel>().selectedClass->id);
                    Q_UNUSED(payload);
                });
        });
    }
    QList<NewMessagePopUp*> popups() const
    {
        QList<NewMessagePopUp*> open;
        for (auto* p : d_.app->findChildren<NewMessagePopUp*>())
            if (p->isOpen())
                open << p;
        return open;
    }
    int unread(const QString& type) { return d_.inbox().getInbox(type) ? d_.inbox().getInbox(type)->unread : -1; }
    QByteArray log() const
    {
        QFile f(LogManager::logFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startSuite(box_, server_, keys_));
        QVERIFY(AppConfig::loadNow());  // the links below are made with the configured domain
    }
    void init()
    {
        d_.stop();
        opened_.clear();
        scriptServer(server_);
        server_.clearRequests();
        push_ = std::make_unique<FakePushService>();
        links_ = InvocationService();
        DeviceServices::set<InvocationService>(&links_);
    }
    void cleanup()
    {
        if (d_.app)
            for (auto* p : d_.app->findChildren<PopUpBase*>())
                if (p->isOpen())
                    p->close();
        d_.stop();
        push_.reset();
        QCOMPARE(Command::liveCount(), 0);
        QCOMPARE(Mediator::liveCount(), 0);
    }

    // The first main screen of the process initialises the service, registers the device and
    // switches the subscription on; the token reported is stored and the tags sent; a later
    // login of the same process only sends the new tags and switches the subscription on.
    void registrationTokenAndTags()
    {
        QVERIFY(signIn());
        QCOMPARE(push_->functions(), (QStringList{"requestIds", "configure", "initialise", "registerDevice", "setSubscription"}));
        QCOMPARE(push_->callsTo("configure").first(), (QVariantList{false, false, false}));
        QCOMPARE(push_->callsTo("initialise").first().first().toString(), AppConfig::oneSignalAppId());
        QVERIFY(push_->subscribed);

        push_->reportIds(QStringLiteral("device-1"), QString());  // no token yet: nothing
        QVERIFY(push_->callsTo("sendTags").isEmpty());
        push_->reportIds(QStringLiteral("device-1"), QStringLiteral("token-abc"));
        QCOMPARE(push_->callsTo("sendTags").size(), 1);
        QCOMPARE(push_->tags, (QMap<QString, QString>{{"centreId", "31"}, {"teacherId", "501"}}));
        QVERIFY(AppDriver::settle());
        const auto stored = runSql(DBConnection::conn(), QStringLiteral("SELECT token FROM push_notification")).result.rows;
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().value("token").toString(), QStringLiteral("token-abc"));

        push_->calls.clear();
        QVERIFY(signIn());  // the stored pair signs in again
        QCOMPARE(push_->functions(), (QStringList{"sendTags", "setSubscription"}));
    }

    // In use: the class list is refreshed first, then a popup shows the text as written with
    // the module's title; the tile counts one more; tapping the text opens the item.
    void aNotificationInUseShowsThePopupAndOpens()
    {
        QVERIFY(signIn());
        const int before = unread(InboxType::NEWS);
        server_.clearRequests();
        push_->receive(QStringLiteral("New <b>photos</b> from ''Sunflower''"), true, news(77));
        QTRY_COMPARE(popups().size(), 1);
        QCOMPARE(server_.requests("getAllUserClasses").size(), 1);
        NewMessagePopUp* popup = popups().first();
        QCOMPARE(popup->titleLabel()->text(), AppConfig::ui(msgkey::ui::Label20));
        // Shown as written, without markup.
        QTextDocument shown;
        shown.setHtml(popup->messageLabel()->text());
        QCOMPARE(shown.toPlainText(), QStringLiteral("New <b>photos</b> from 'Sunflower'"));
        QCOMPARE(unread(InboxType::NEWS), before + 1);
        QVERIFY(opened_.isEmpty());
        QVERIFY(popup->grab().save(QDir(testOutputFolder()).filePath(QStringLiteral("push_popup_en.png"))));
        QTest::mouseClick(popup->messageLabel(), Qt::LeftButton);
        QCOMPARE(opened_, QStringList{"news@12"});
        QTRY_VERIFY(popups().isEmpty());
    }

    // A source that opens nothing, or none known: the popup's tap only closes it.
    void popupsOfSourcesThatOpenNothing_data()
    {
        QTest::addColumn<QJsonObject>("payload");
        QTest::addColumn<bool>("titled");
        QTest::newRow("eProject") << QJsonObject{{"source", "eProject"}} << true;
        QTest::newRow("unknown") << QJsonObject{{"source", "bank"}} << false;
        QTest::newRow("news without a valid id") << QJsonObject{{"source", "news"}, {"newsId", "7x"}} << true;
    }
    void popupsOfSourcesThatOpenNothing()
    {
        QFETCH(QJsonObject, payload);
        QFETCH(bool, titled);
        QVERIFY(signIn());
        push_->receive(QStringLiteral("text"), true, payload);
        QTRY_COMPARE(popups().size(), 1);
        QCOMPARE(!popups().first()->titleLabel()->text().isEmpty(), titled);
        QTest::mouseClick(popups().first()->messageLabel(), Qt::LeftButton);
        QTRY_VERIFY(popups().isEmpty());
        QVERIFY(opened_.isEmpty());
    }

    // Notifications in use, one after another: one popup stays, showing the newest, and a tap
    // on it opens the newest; every one is counted on its tile.
    void notificationsInUseKeepOnePopup()
    {
        QVERIFY(signIn());
        const int before = unread(InboxType::NEWS);
        server_.clearRequests();
        for (int i = 1; i <= 5; ++i) {
            push_->receive(QStringLiteral("news %1").arg(i), true, news(i));
            QTRY_COMPARE(server_.requests("getAllUserClasses").size(), i);
            QVERIFY(AppDriver::settle());
            QCOMPARE(popups().size(), 1);
            QTextDocument shown;
            shown.setHtml(popups().first()->messageLabel()->text());
            QCOMPARE(shown.toPlainText(), QStringLiteral("news %1").arg(i));
        }
        QCOMPARE(unread(InboxType::NEWS), before + 5);
        push_->receive(QStringLiteral("a message"), true, message(12, 5001));
        QTRY_COMPARE(server_.requests("getAllUserClasses").size(), 6);
        QVERIFY(AppDriver::settle());
        QCOMPARE(popups().size(), 1);
        QCOMPARE(popups().first()->titleLabel()->text(), NewMessagePopUp::titleOf(QStringLiteral("message")));
        QTest::mouseClick(popups().first()->messageLabel(), Qt::LeftButton);
        QCOMPARE(opened_, QStringList{"message@12"});
        QTRY_VERIFY(popups().isEmpty());
    }

    // Popups of notifications go with the main screen.
    void notificationPopupsCloseWithTheMainScreen()
    {
        QVERIFY(signIn());
        push_->receive(QStringLiteral("one"), true, news(1));
        QTRY_COMPARE(popups().size(), 1);
        QPointer<NewMessagePopUp> popup = popups().first();
        d_.app->teacherAppContext()->showLoginView();
        QVERIFY(!popup || !popup->isOpen());
        QVERIFY(AppDriver::settle());
    }

    // The messages tile counts a message of the selected class or of no class, not one of
    // another class.
    void messageTileCountsOnlyTheSelectedClass_data()
    {
        QTest::addColumn<QJsonValue>("classId");
        QTest::addColumn<int>("added");
        QTest::newRow("this class") << QJsonValue(12) << 1;
        QTest::newRow("this class as text") << QJsonValue("12") << 1;
        QTest::newRow("no class") << QJsonValue(QJsonValue::Undefined) << 1;
        QTest::newRow("another class") << QJsonValue(7) << 0;
        QTest::newRow("not the teacher's class") << QJsonValue(99) << 0;
        QTest::newRow("not an id") << QJsonValue("seven") << 0;
    }
    void messageTileCountsOnlyTheSelectedClass()
    {
        QFETCH(QJsonValue, classId);
        QFETCH(int, added);
        QVERIFY(signIn());
        const int before = unread(InboxType::COMMUNICATION);
        push_->receive(QStringLiteral("hello"), true, message(classId, 5001));
        QTRY_COMPARE(popups().size(), 1);
        QCOMPARE(unread(InboxType::COMMUNICATION), before + added);
    }

    // Opened from the device's list: no popup; a message of another class of the teacher
    // switches class (models emptied, footer updated) before the opener runs.
    void openedFromTheListSwitchesClassFirst_data()
    {
        QTest::addColumn<QJsonObject>("payload");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("switched");
        QTest::newRow("another class of the teacher") << message(15, 5001) << "message@15" << true;
        QTest::newRow("as text") << message("15", 5001) << "message@15" << true;
        QTest::newRow("daily log, first listed of the teacher's")
            << QJsonObject{{"source", "dailylog"}, {"year", 2024}, {"month", 5}, {"date", 8}, {"classIds", "99|15|7"}}
            << "dailylog@7" << true;
        QTest::newRow("daily log of this class")
            << QJsonObject{{"source", "dailylog"}, {"year", 2024}, {"month", 5}, {"date", 8}, {"classIds", "15|12"}}
            << "dailylog@12" << false;
        QTest::newRow("gallery never switches")
            << QJsonObject{{"source", "gallery"}, {"fullYear", 2020}, {"month", 12}} << "gallery@12" << false;
    }
    void openedFromTheListSwitchesClassFirst()
    {
        QFETCH(QJsonObject, payload);
        QFETCH(QString, opened);
        QFETCH(bool, switched);
        QVERIFY(signIn());
        int cleaned = 0;
        d_.bus().listen<DataEvent>(DataEvent::CLEAN_MODELS_COMPLETE, this, [&](const DataEvent&) { ++cleaned; });
        push_->receive(QStringLiteral("later"), false, payload);
        QTRY_COMPARE(opened_.size(), 1);
        QCOMPARE(opened_.first(), opened);
        QVERIFY(popups().isEmpty());
        QCOMPARE(cleaned, switched ? 1 : 0);
        const int selected = d_.classModel().selectedClass->id;
        QCOMPARE(d_.main()->footerView()->currentClass()->id, selected);
        QVERIFY(d_.inbox().inboxList());  // tiles rebuilt for the class
        d_.bus().removeListeners(this);
        QVERIFY(AppDriver::settle());
    }

    // A message of a class the teacher does not have opens nothing, by a link, from the
    // device's list or tapped in use: it would show as a thread of the selected class.
    void aMessageOfAClassNotTheTeachersOpensNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("link") << "link";
        QTest::newRow("from the device's list") << "background";
        QTest::newRow("tapped in use") << "inUse";
    }
    void aMessageOfAClassNotTheTeachersOpensNothing()
    {
        QFETCH(QString, how);
        QVERIFY(signIn());
        const int logged = log().count("class 99 is not one of the teacher's classes");
        int cleaned = 0;
        d_.bus().listen<DataEvent>(DataEvent::CLEAN_MODELS_COMPLETE, this, [&](const DataEvent&) { ++cleaned; });
        if (how == QStringLiteral("link")) {
            links_.invoke({linkOf(message(99, 5001))});
        } else {
            push_->receive(QStringLiteral("hello"), how == QStringLiteral("inUse"), message(99, 5001));
            if (how == QStringLiteral("inUse")) {
                QTRY_COMPARE(popups().size(), 1);
                QTest::mouseClick(popups().first()->messageLabel(), Qt::LeftButton);
            }
        }
        QTRY_COMPARE(log().count("class 99 is not one of the teacher's classes"), logged + 1);
        QVERIFY(AppDriver::settle());
        QVERIFY(opened_.isEmpty());
        QCOMPARE(cleaned, 0);
        QCOMPARE(d_.classModel().selectedClass->id, 12);
        d_.bus().removeListeners(this);
    }

    // With the app's own openers: a gallery notification (which names no class) opens the
    // gallery of its month and leaves the class, the models and the home tiles' counts as they
    // were.
    void aSourceWithoutAScreenLeavesTheClassAlone_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("link") << "link";
        QTest::newRow("from the device's list") << "background";
        QTest::newRow("tapped in use") << "inUse";
    }
    void aSourceWithoutAScreenLeavesTheClassAlone()
    {
        QFETCH(QString, how);
        QVERIFY(d_.signIn());
        const QJsonObject gallery{{"source", "gallery"}, {"fullYear", 2024}, {"month", 5}};
        d_.inbox().updateUnreadInbox(InboxType::NEWS, 3, false);
        const int logged = log().count("no screen for gallery");
        int cleaned = 0;
        d_.bus().listen<DataEvent>(DataEvent::CLEAN_MODELS_COMPLETE, this, [&](const DataEvent&) { ++cleaned; });
        if (how == QStringLiteral("link")) {
            links_.invoke({linkOf(gallery)});
        } else {
            push_->receive(QStringLiteral("new pictures"), how == QStringLiteral("inUse"), gallery);
            if (how == QStringLiteral("inUse")) {
                QTRY_COMPARE(popups().size(), 1);
                QTest::mouseClick(popups().first()->messageLabel(), Qt::LeftButton);
            }
        }
        QTRY_VERIFY(qobject_cast<GalleryView*>(d_.nav()->activeView()));
        QVERIFY(AppDriver::settle());
        QCOMPARE(log().count("no screen for gallery"), logged);
        QCOMPARE(cleaned, 0);
        QCOMPARE(d_.classModel().selectedClass->id, 12);
        QCOMPARE(d_.main()->footerView()->currentClass()->id, 12);
        QCOMPARE(unread(InboxType::NEWS), 3);
        QCOMPARE(d_.injector().get<GalleryModel>().selectedMonthYear->date(), QDate(2024, 5, 1));
        d_.bus().removeListeners(this);
    }

    // A burst of notifications in use asks for the class list once; each counts on its tile,
    // the last is presented; a notification after the burst asks again.
    void aBurstRefreshesTheClassesOnce()
    {
        QVERIFY(signIn());
        const int before = unread(InboxType::NEWS);
        server_.clearRequests();
        server_.on("getAllUserClasses", TestResponse::ok({{"classInfo", classes()}}).delayed(100));
        const int burst = 300;
        for (int i = 1; i <= burst; ++i)
            push_->receive(QStringLiteral("news %1").arg(i), true, news(i));
        QTRY_COMPARE(popups().size(), 1);
        QVERIFY(AppDriver::settle());
        QCOMPARE(server_.requests("getAllUserClasses").size(), 1);
        QCOMPARE(popups().size(), 1);
        QCOMPARE(popups().first()->messageLabel()->text(), QStringLiteral("news %1").arg(burst));
        QCOMPARE(unread(InboxType::NEWS), before + burst);

        push_->receive(QStringLiteral("one more"), true, news(burst + 1));
        QTRY_COMPARE(server_.requests("getAllUserClasses").size(), 2);
        QTRY_COMPARE(popups().first()->messageLabel()->text(), QStringLiteral("one more"));
        QCOMPARE(popups().size(), 1);  // the newest in the one popup
        QCOMPARE(unread(InboxType::NEWS), before + burst + 1);
    }

    // Bidirectional controls in a notification's text cannot reorder the popup's text.
    void bidiControlsInThePopupAreNeutralised_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("right-to-left override") << QStringLiteral("Pay \u202Egnp.exe\u202C now") << "Pay gnp.exe now";
        QTest::newRow("embedding") << QStringLiteral("a\u202Bb\u202Ac\u202C") << "abc";
        QTest::newRow("isolates") << QStringLiteral("\u2067x\u2069\u2066y\u2069\u2068z\u2069") << "xyz";
        QTest::newRow("marks") << QStringLiteral("1\u200F2\u200E3\u061C4") << "1234";
        QTest::newRow("right-to-left script stays") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD") << "\u05E9\u05DC\u05D5\u05DD";
    }
    void bidiControlsInThePopupAreNeutralised()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QVERIFY(signIn());
        push_->receive(text, true, news(5));
        QTRY_COMPARE(popups().size(), 1);
        QTextDocument doc;
        doc.setHtml(popups().first()->messageLabel()->text());
        QCOMPARE(doc.toPlainText(), shown);
    }

    // Two notifications before the class list has come: only the second is presented.
    void onlyTheLastOfTwoEarlyNotificationsIsPresented()
    {
        QVERIFY(signIn());
        server_.on("getAllUserClasses", TestResponse::ok({{"classInfo", classes()}}).delayed(200));
        push_->receive(QStringLiteral("first"), true, news(1));
        push_->receive(QStringLiteral("second"), true, news(2));
        QVERIFY(AppDriver::settle());
        QCOMPARE(popups().size(), 1);
        QCOMPARE(popups().first()->messageLabel()->text(), QStringLiteral("second"));
    }

    // A failed class-list refresh still presents the notification, with the classes known.
    void aFailedRefreshStillPresents()
    {
        QVERIFY(signIn());
        server_.on("getAllUserClasses", TestResponse::httpError());
        push_->receive(QStringLiteral("anyway"), false, news(3));
        QTRY_COMPARE(opened_, QStringList{"news@12"});
        QVERIFY(AppDriver::settle());
    }

    // A link before sign-in waits for the main screen; one after opens at once, without a
    // class-list refresh; a link that is not taken opens nothing and is logged.
    void linksBeforeAndAfterSignIn()
    {
        links_.invoke({linkOf(message(15, 42))});
        QVERIFY(links_.hasPending());
        QVERIFY(signIn());
        QCOMPARE(opened_, QStringList{"message@15"});
        QVERIFY(!links_.hasPending());

        server_.clearRequests();
        links_.invoke({linkOf(news(8))});
        QCOMPARE(opened_, (QStringList{"message@15", "news@15"}));
        QCOMPARE(server_.requests("getAllUserClasses").size(), 0);

        links_.invoke({linkOf(news(8)).replace(QStringLiteral("%7D"), QStringLiteral("%7d"))});
        links_.invoke({QStringLiteral("https://www.lintra.demo/")});
        links_.invoke({});
        QCOMPARE(opened_.size(), 2);
        QVERIFY(log().contains("Link not opened: "));
        QVERIFY(log().contains("Link: no argument"));
        QVERIFY(log().contains("Link ignored, not of this app: https://www.lintra.demo/"));
    }

    // With the app's own news opener: a link, a notification opened from the device's list
    // and one tapped in use each open that item's details, loaded from the server.
    void newsOpensTheItemsDetails_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("link") << "link";
        QTest::newRow("from the device's list") << "background";
        QTest::newRow("tapped in use") << "inUse";
    }
    void newsOpensTheItemsDetails()
    {
        QFETCH(QString, how);
        const QJsonObject info{{"newsId", 8},
                               {"title", "Sports day"},
                               {"newsDate", "2024-05-04 20:00:00"},
                               {"lastUpdate", "2024-05-04 10:00:00"},
                               {"approve", 1},
                               {"userId", 900},
                               {"creatorName", "Ms Tan"},
                               {"ackStatus", 0},
                               {"content", "Bring a hat"}};
        server_.on("getNews", TestResponse::ok({{"newsInfo", info}}));
        QVERIFY(d_.signIn());
        if (how == QStringLiteral("link")) {
            links_.invoke({linkOf(news(8))});
        } else {
            push_->receive(QStringLiteral("Sports day"), how == QStringLiteral("inUse"), news(8));
            if (how == QStringLiteral("inUse")) {
                QTRY_COMPARE(popups().size(), 1);
                QTest::mouseClick(popups().first()->messageLabel(), Qt::LeftButton);
            }
        }
        NewsView* screen = nullptr;
        QTRY_VERIFY((screen = qobject_cast<NewsView*>(d_.nav()->activeView())));
        QCOMPARE(screen->selectedState(), int(NewsStates::DETAILS));
        QTRY_COMPARE(screen->newsDetails()->subHeader()->titleLabel()->text(), QStringLiteral("Sports day"));
        QVERIFY(AppDriver::settle());
        const auto asked = server_.requests("getNews");
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().field("newsId"), QStringLiteral("8"));
    }
};

LINTRA_TEST_MAIN(TestPushAndLinks)
#include "TestPushAndLinks.moc"
