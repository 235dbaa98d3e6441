// What several content modules share is entered once, whichever module is wired first: the
// template store and its loads (news and messages) and the readers' panels' requests (the
// app's context).

#include "acknowledgement/AckEvents.h"
#include "acknowledgement/AcknowledgementWiring.h"
#include "inbox/InboxType.h"
#include "inbox/ModelCleaners.h"
#include "messages/CommunicationEvent.h"
#include "messages/CommunicationModel.h"
#include "messages/MessagesWiring.h"
#include "news/NewsModule.h"
#include "framework/Command.h"
#include "support/SuiteMain.h"
#include "support/modules/ModuleWiring.h"
#include "templates/Template.h"
#include "upload/BackgroundProcessModel.h"

#include <QtTest>

struct BothWriters : moduletest::ModuleWiring<CommunicationEvent, CommunicationModel> {
    bool start()
    {
        return startModule(
            {QStringLiteral("MG"), InboxType::COMMUNICATION, {"communication", "inbox"}},
            [this] {
                injector().singleton<BackgroundProcessModel>();
                // Messages before news: the other order than the app's.
                MessagesModule messages;
                wireModule(messages);
                NewsModule news;
                wireModule(news);
                AcknowledgementWiring::map(context.commands(), context.mediators());
            },
            12, 501, 1);
    }
};

class TestSharedWiring : public QObject {
    Q_OBJECT

private slots:
    // One template load is one request, and the store is emptied by its own step only.
    void templateLoadsAreMappedOnce_data()
    {
        QTest::addColumn<QString>("load");
        QTest::addColumn<QString>("action");
        QTest::newRow("message templates") << TemplateEvent::LOAD_MESSAGE_TEMPLATES << "getMessageTemplate";
        QTest::newRow("news templates") << TemplateEvent::LOAD_NEWS_TEMPLATES << "getNewsTemplates";
    }
    void templateLoadsAreMappedOnce()
    {
        QFETCH(QString, load);
        QFETCH(QString, action);
        BothWriters w;
        QVERIFY(w.start());
        w.server.on(action, TestResponse::ok({{"templateList", QJsonArray{}}}));
        w.bus().dispatch(TemplateEvent(load));
        QTRY_VERIFY_WITH_TIMEOUT(Command::liveCount() == 0, 20000);
        QCoreApplication::processEvents();
        QCOMPARE(w.server.requests(action).size(), 1);
        QVERIFY(w.injector().get<ModelCleaners>().has(ModelCleaners::TEMPLATE));
    }
};

LINTRA_TEST_MAIN(TestSharedWiring)
#include "TestSharedWiring.moc"
