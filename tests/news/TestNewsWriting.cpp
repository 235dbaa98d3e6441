// Writing class news on the news screen against the test server: the template picker, the
// composer, Send through the option picker, the upload and registration of a file, saveNews
// with every field checked where the server sees it, and the saved item on top of the list.
// Also the draft road, a class switch while a job runs, the unsent edits kept by Back, and
// the loads that end without a list.

#include "acknowledgement/AckPanels.h"
#include "core/config/MessageKeys.h"
#include "attachments/AttachmentCommands.h"
#include "attachments/AttachmentTestSupport.h"
#include "classes/ClassEvent.h"
#include "core/config/MyConstants.h"
#include "core/util/DateTimeManager.h"
#include "news/NewsDetails.h"
#include "attachments/UploadAttachment.h"
#include "attachments/rows/AttachmentContainer.h"
#include "attachments/rows/AttachmentItem.h"
#include "attachments/rows/VideoPipeline.h"
#include "news/NewsComposer.h"
#include "news/NewsSave.h"
#include "news/NewsTestSupport.h"
#include "news/NewsModule.h"
#include "news/NewsWriting.h"
#include "inbox/DataEvent.h"
#include "inbox/ModelCleaners.h"
#include "support/SuiteMain.h"
#include "support/ServerUploads.h"
#include "templates/TemplateSelection.h"
#include "upload/BackgroundProcess.h"
#include "upload/JobForm.h"
#include "upload/UploadDriver.h"
#include "upload/UploadStore.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/input/ContentInput.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

#include <QDateEdit>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

Q_DECLARE_METATYPE(TestResponse)

using namespace newstest;

namespace {
QJsonArray templateGroups()
{
    const auto t = [](int id, const QString& title, const QString& content) {
        return QJsonObject{{"id", id}, {"title", title}, {"templateType", "n"}, {"content", content}};
    };
    return {QJsonObject{{"id", 1},
                        {"name", "English"},
                        {"templateList", QJsonArray{t(11, "Field trip", "Dear parents,\r\nthe zoo on Friday.\r\n%T"),
                                                    t(12, "Sports day", "Sports day, %T")}}},
            QJsonObject{{"id", 2},
                        {"name", "Chinese"},
                        {"templateList", QJsonArray{t(21, QString::fromUtf8("郊游通知"), QString::fromUtf8("各位家长：%T"))}}}};
}
QJsonArray nineOptions()
{
    QJsonArray list;
    for (int id = 1; id <= 9; ++id)
        list.append(QJsonObject{{"id", id}, {"desc", QString("Option %1").arg(id)}});
    return list;
}
TestResponse saved(int id, int approve = 1)
{
    return TestResponse::ok({{"classNewsId", id},
                             {"newsDate", "2026-12-27 10:00:00"},
                             {"lastUpdated", "2026-12-27 10:00:00"},
                             {"approve", approve},
                             {"userId", 501}});
}
// What the start tells the teacher and asks her, recorded.
struct RecordingPrompt : UploadPrompt {
    QStringList asked;
    QStringList told;
    void askRetry(const QString& mode, const QString& message, std::function<void(bool)>) override
    {
        asked << mode + ':' + message;
    }
    void tell(const QString& message) override { told << message; }
};
// The item jobs on the device, straight from the table: each row's state and the content of
// its item.
QList<std::pair<int, QString>> jobRows()
{
    QList<std::pair<int, QString>> out;
    for (const QVariantMap& r : classtest::rows("SELECT state, body FROM upload_job ORDER BY job_key"))
        out.append(
            {r.value("state").toInt(),
             JobForm::item(QJsonDocument::fromJson(r.value("body").toString().toUtf8()).object()).value("content").toString()});
    return out;
}
}  // namespace

struct WritingWiring : ScreenWiring {
    std::unique_ptr<TestUploads> uploads;
    BackgroundProcessModel* queues = nullptr;
    UploadStore* store = nullptr;  // the injector's, as in the app
    std::unique_ptr<UploadDriver> driver;
    std::unique_ptr<NewsSaveHandOff> handOff;
    QStringList popups;
    QObject ctx;

    bool start(int roleId = 1)
    {
        if (!ScreenWiring::start(roleId))
            return false;
        teachers().teacher->name = QStringLiteral("Ms Tan");
        teachers().teacher->centre->dcodeId = QStringLiteral("D1");
        injector().singleton<AttachmentModel>();
        injector().singleton<BackgroundProcessModel>();
        context.commands().map<CommMediaEvent, UploadAttachment>(CommMediaEvent::PROCESS_UPLOAD);
        uploads = std::make_unique<TestUploads>(server);
        BackgroundProcess::setRetryPauseMs(0);
        queues = &injector().get<BackgroundProcessModel>();
        injector().singleton<UploadStore>();
        store = &injector().get<UploadStore>();
        driver = std::make_unique<UploadDriver>(bus(), *queues, *store);
        handOff = std::make_unique<NewsSaveHandOff>(injector());
        driver->setHandOff(MyConstants::MOD_CLASSNEWS, handOff.get());
        server.on("searchClassNewsList", page({}));
        server.on("getclassnewslistupdate", page({}));
        server.on("getNewsTemplates", TestResponse::ok({{"templates", templateGroups()}}));
        server.on("getAcknowledgementOption", TestResponse::ok({{"acknowledgementOptions", nineOptions()}}));
        bus().listen<MessagePopUpEvent>(MessagePopUpEvent::FAILED, &ctx,
                                        [this](const MessagePopUpEvent& e) { popups << e.data.toString(); });
        return true;
    }
    ~WritingWiring()
    {
        driver.reset();
        BackgroundProcess::setRetryPauseMs(-1);
    }
    NewsMessage* composer() const { return screen()->panel<NewsMessage>(NewsStates::MESSAGE); }
    NewsTemplateSelection* picker() const { return screen()->panel<NewsTemplateSelection>(NewsStates::TEMPLATE_SELECTION); }
    AcknowledgementOptionsView* options() const
    {
        return screen()->panel<AcknowledgementOptionsView>(NewsStates::ACKNOWLEDGEMENT_OPTIONS);
    }
    // What a typed edit does: the text, then the input's change signal.
    void type(const QString& text)
    {
        composer()->contentInput()->setText(text);
        emit composer()->contentInput()->changed();
    }
    bool idle()
    {
        return QTest::qWaitFor([this] { return !screen()->statusSpinner(); }, 15000);
    }
    // The list's new-item button, then the picker's row (-1: the blank template).
    bool compose(int row)
    {
        list()->newButton()->click();
        if (screen()->selectedState() != NewsStates::TEMPLATE_SELECTION || !idle())
            return false;
        TemplateSelection* s = picker()->templateSelection();
        if (row < 0)
            s->blankButton()->click();
        else if (row < s->rows().size())
            s->rows().at(row)->click();
        return screen()->selectedState() == NewsStates::MESSAGE;
    }
    void shoot(const QString& name, const QString& language)
    {
        QCoreApplication::processEvents();
        const QImage img = nav->window()->grab().toImage();
        QVERIFY(img.save(testOutputFolder() + "/news_" + name + "_" + language + ".png"));
    }
};

class TestNewsWriting : public QObject {
    Q_OBJECT
    std::unique_ptr<WritingWiring> w;

    void start(int roleId = 1)
    {
        w = std::make_unique<WritingWiring>();
        QVERIFY(w->start(roleId));
        QCOMPARE(w->open(), NewsEvent::GET_LIST_COMPLETE);
    }

    // One stored item waiting for vetting, posted long enough ago that no Delete is locked.
    void serveStoredItem()
    {
        const QString posted =
            QDateTime::currentDateTime().addDays(-20).toTimeZone(DateTimeManager::serverZone()).toString("yyyy-MM-dd HH:mm:ss");
        QJsonObject one = item(8, posted, "Zoo trip", 0, 501);
        one.insert("newsDate", posted);
        w->server.on("searchClassNewsList", page({one}, "8"));
        one.insert("content", "Bring a hat");
        w->server.on("getNews", TestResponse::ok({{"newsInfo", one}}));
    }

    // The stored item from the list through its details into the composer, fetched there.
    bool editStoredItem()
    {
        return w->after([&] { w->tapRow(0); }, {NewsEvent::GET_NEWS_INFO_DONE}) == NewsEvent::GET_NEWS_INFO_DONE &&
               w->after([&] { w->details()->editButton()->click(); }, {NewsEvent::GET_NEWS_INFO_DONE}) ==
                   NewsEvent::GET_NEWS_INFO_DONE &&
               w->idle() && w->screen()->selectedState() == NewsStates::MESSAGE;
    }

    // A new item A saved as a draft, then, while that save runs, a second new item B begun
    // from the list and its text typed.
    bool draftAThenWriteB()
    {
        if (!w->compose(-1))
            return false;
        w->type("A text");
        w->composer()->saveButton()->click();
        w->screen()->setSelectedState(NewsStates::LIST);
        if (!w->compose(-1))
            return false;
        w->type("B text");
        return w->queues->busy(MyConstants::MOD_CLASSNEWS) && w->composer()->item().id == 0;
    }

private slots:
    void cleanup() { w.reset(); }

    // A picture turned in the viewer reaches the shown composer's list: what it saves carries
    // the new rotation.
    void aTurnedPictureReachesTheComposer()
    {
        start();
        QVERIFY(w->compose(0));
        QVERIFY(w->composer()->addAttachmentToList(attachmenttest::deviceFile("turn.jpg", QByteArray(512, 't'))));
        AttachmentContainer* list = w->composer()->attachmentsContainer();
        Attachment turned = list->rows().first()->attachment();
        turned.rotation = 270;
        AttachmentReceiver* screen = w->screen();
        screen->reloadAttachmentLists(turned, turned.url);
        QCOMPARE(list->attachments().size(), 1);
        QCOMPARE(list->attachments().first().rotation, 270);
        QCOMPARE(list->attachments().first().file, turned.file);
    }

    // From a template to the saved item on top of the list, every field checked on the
    // server's side.
    void sendEndToEnd()
    {
        start();
        w->server.on("saveNews", saved(9001));
        QVERIFY(w->compose(0));
        NewsMessage* c = w->composer();
        QCOMPARE(c->newsHeader()->text(), QString("Field trip"));
        QCOMPARE(c->contentInput()->text(), QString("Dear parents,\nthe zoo on Friday.\nMs Tan"));
        QVERIFY(!c->sendButton()->isEnabled());  // the template as filled
        w->type("Dear parents,\nthe zoo on Friday, bring a hat.\nMs Tan");
        QVERIFY(c->addAttachmentToList(attachmenttest::deviceFile("zoo.jpg", QByteArray(2048, 'z'))));
        QVERIFY(c->sendButton()->isEnabled());
        c->sendButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return w->screen()->selectedState() == NewsStates::ACKNOWLEDGEMENT_OPTIONS; }, 15000));
        QCOMPARE(w->presenter.stack.size(), 0);  // the modal indicator of the option load is down
        AcknowledgementOptionsView* o = w->options();
        QCOMPARE(o->rows().size(), 9);
        QCOMPARE(o->chosen()->id, 1);  // the new item's option, OK enabled at once
        QVERIFY(o->okButton()->isEnabled());
        QCOMPARE(o->rows().at(1)->text(), AcknowledgementOption::optionText(9, AppConfig::ui(msgkey::ui::Label20)));
        o->rows().at(4)->click();
        QCOMPARE(o->chosen()->id, 4);
        const QDate cutOff = QDate::currentDate().addDays(3);
        o->dateSpinner()->setDate(cutOff);
        o->okButton()->click();
        QVERIFY(!w->injector().get<NewsWritingState>().toBeSent);
        QVERIFY(QTest::qWaitFor([&] { return w->server.requests("saveNews").size() == 1; }, 20000));
        QVERIFY(QTest::qWaitFor([&] { return w->screen()->selectedState() == NewsStates::LIST; }, 15000));

        const auto& regs = w->uploads->registry.registrations();
        QCOMPARE(regs.size(), 1);
        const UploadRegistry::Registration reg = regs.begin().value();
        QCOMPARE(reg.category, 2);
        QCOMPARE(reg.classId, 12);
        QCOMPARE(w->server.requests("uploadProcess").size(), 1);
        QVERIFY(w->server.requests("uploadProcess").at(0).part("file"));

        const HttpRequest s = w->server.requests("saveNews").at(0);
        QCOMPARE(s.field("teacherId"), QString("501"));
        QCOMPARE(s.field("newsId"), QString("0"));
        QCOMPARE(s.field("classNewsTypeId"), QString("11"));
        QCOMPARE(s.field("classId"), QString("12"));
        QCOMPARE(s.field("subject"), QString("Field trip"));
        QCOMPARE(s.field("content"), QString("Dear parents,\nthe zoo on Friday, bring a hat.\nMs Tan"));
        QCOMPARE(s.field("ackReq"), QString("4"));
        QCOMPARE(s.field("cutOffDate"), cutOff.toString("yyyy-MM-dd"));
        QCOMPARE(s.field("mode"), QString("Send"));
        const QJsonArray files = QJsonDocument::fromJson(s.field("attachment").toUtf8()).array();
        QCOMPARE(files.size(), 1);
        QCOMPARE(files[0]["mediaId"].toInt(), reg.mediaId);
        QCOMPARE(files[0]["fileName"].toString(), reg.fileName);
        QCOMPARE(files[0]["category"].toString(), QString("2"));
        QCOMPARE(files[0]["userId"].toInt(), 501);
        QCOMPARE(QJsonDocument::fromJson(s.field("classIds").toUtf8()).array(),
                 (QJsonArray{QJsonObject{{"id", 12}, {"className", "Class A"}}}));

        QVERIFY(QTest::qWaitFor([&] { return w->list()->rowCount() == 1; }, 5000));
        QCOMPARE(w->shownIds().first(), 9001);
        QCOMPARE(w->news().list.items.first().id, 9001);
        QVERIFY(!w->injector().get<TemplateModel>().picked);
        const auto row = classtest::rows("SELECT class_id FROM news_class WHERE news_id = 9001");
        QCOMPARE(row.size(), 1);
        QCOMPARE(row.at(0).value("class_id").toInt(), 12);
        // The device copy asks what was picked, by the day picked: read back, its details
        // show the option and the day.
        const auto stored = classtest::rows("SELECT * FROM news WHERE id = 9001");
        QCOMPARE(stored.size(), 1);
        const News back = News::fromRow(stored.at(0));
        QCOMPARE(back.acknowledgementType.id, 4);
        QCOMPARE(back.cutOffDate, cutOff.toString("yyyy-MM-dd"));
        QVERIFY(back.acknowledgementType.asksAcknowledgement());
    }

    // A hidden job that ends while the teacher is away from the list puts its item on top of
    // the list she comes back to.
    void aHiddenJobsItemTopsTheListLater()
    {
        w = std::make_unique<WritingWiring>();
        QVERIFY(w->start(1));
        serveStoredItem();
        QCOMPARE(w->open(), NewsEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->shownIds(), (QList<int>{8}));
        TestResponse answer = saved(9001);
        w->server.on("saveNews", answer.delayed(300));
        QVERIFY(w->compose(0));
        w->type("Dear parents,\nthe zoo on Friday, bring a hat.\nMs Tan");
        w->composer()->sendButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return w->screen()->selectedState() == NewsStates::ACKNOWLEDGEMENT_OPTIONS; }, 15000));
        w->options()->okButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return w->server.requests("saveNews").size() == 1; }, 20000));
        w->queues->hideJobs();
        w->screen()->setSelectedState(NewsStates::TEMPLATE_SELECTION);
        QVERIFY(QTest::qWaitFor([&] { return !w->queues->busy(MyConstants::MOD_CLASSNEWS); }, 20000));
        w->screen()->setSelectedState(NewsStates::LIST);
        QCOMPARE(w->shownIds(), (QList<int>{9001, 8}));
    }

    // A draft job keeps the template and the class it was written for; the completion after
    // a switch to another class stores it for its own class and leaves the new class's list.
    void classSwitchDuringAJob()
    {
        start(3);
        w->server.on("saveNews", saved(9002, -1).delayed(500));
        QVERIFY(w->compose(1));
        w->type("Sports day is moved to Sunday");
        QVERIFY(w->composer()->saveButton()->isEnabled());
        w->composer()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return w->server.requests("saveNews").size() == 1; }, 15000));
        w->injector().get<TemplateModel>().picked.reset();  // what a class switch does
        w->news().clean();
        w->classes().changeCurrentClass(7);
        QVERIFY(QTest::qWaitFor([&] { return !w->queues->busy(MyConstants::MOD_CLASSNEWS); }, 15000));
        const HttpRequest s = w->server.requests("saveNews").at(0);
        QCOMPARE(s.field("classId"), QString("12"));
        QCOMPARE(s.field("classNewsTypeId"), QString("12"));
        QCOMPARE(s.field("mode"), QString("Draft"));
        QCOMPARE(s.field("attachment"), QString("null"));
        QCOMPARE(s.field("ackReq"), QString("1"));
        QCOMPARE(s.field("cutOffDate"), QString(""));
        QVERIFY(w->news().list.items.isEmpty());
        QVERIFY(!w->news().selectedNews || w->news().selectedNews->id != 9002);
        QVERIFY(QTest::qWaitFor(
            [] { return classtest::rows("SELECT class_id FROM news_class WHERE news_id = 9002").size() == 1; }, 5000));
        QCOMPARE(classtest::rows("SELECT class_id FROM news_class WHERE news_id = 9002").at(0).value("class_id").toInt(), 12);
    }

    // Save or Send tapped again while the writing's save is under way (a slow server) saves
    // nothing more: one saveNews goes out.
    void secondTapSavesOnce_data()
    {
        QTest::addColumn<bool>("send");
        QTest::newRow("Save") << false;
        QTest::newRow("Send") << true;
    }
    void secondTapSavesOnce()
    {
        QFETCH(bool, send);
        start(3);
        w->server.on("saveNews", saved(9004, send ? 1 : -1).delayed(1500));
        QVERIFY(w->compose(1));
        w->type("Bring a towel on Monday");
        const auto tap = [&] {
            if (!send) {
                w->composer()->saveButton()->click();
                return;
            }
            w->composer()->sendButton()->click();
            if (!QTest::qWaitFor([&] { return w->screen()->selectedState() == NewsStates::ACKNOWLEDGEMENT_OPTIONS; }, 5000))
                return;
            w->options()->okButton()->click();
        };
        QVERIFY(send ? w->composer()->sendButton()->isEnabled() : w->composer()->saveButton()->isEnabled());
        tap();
        QVERIFY(QTest::qWaitFor([&] { return w->server.requests("saveNews").size() == 1; }, 15000));
        QCOMPARE(w->screen()->selectedState(), NewsStates::MESSAGE);
        tap();
        QVERIFY(QTest::qWaitFor([&] { return !w->queues->busy(MyConstants::MOD_CLASSNEWS); }, 20000));
        QTest::qWait(300);
        QCOMPARE(w->server.requests("saveNews").size(), 1);
    }

    // A draft saved while the composer stays open: the composer holds the saved item.
    void draftKeepsTheComposer()
    {
        start(9);
        w->server.on("saveNews", saved(9003, -1));
        QVERIFY(w->compose(-1));
        w->type("Please bring\nan apron");
        w->composer()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return w->composer()->item().id == 9003; }, 20000));
        QCOMPARE(w->screen()->selectedState(), NewsStates::MESSAGE);
        QCOMPARE(w->server.requests("saveNews").at(0).field("subject"), QString("Please bring an apron"));
        QCOMPARE(int(w->composer()->buttons().layout), int(NewsComposerRules::Layout::NoChanges));
        QVERIFY(!w->news().cacheLists.contains(0));
    }

    // A save reply that lists the item's files without their addresses, every one typed as a
    // picture: each file the job registered keeps the address and type it had, another one
    // takes the centre's address of its name. The item is kept so in the list and in the text
    // the cache stores.
    void aSavedItemKeepsItsFilesAddresses()
    {
        start(9);
        w->server.on("saveNews", [](const HttpRequest& r) {
            QJsonArray bare;
            for (const QJsonValue& v : QJsonDocument::fromJson(r.field("attachment").toUtf8()).array())
                bare.append(QJsonObject{
                    {"id", v["mediaId"]}, {"filename", v["fileName"]}, {"fileTitle", v["fileTitle"]}, {"fileType", "Picture"}});
            bare.append(QJsonObject{{"id", 4242}, {"filename", "other_classNews_1.jpg"}, {"fileType", "Picture"}});
            return TestResponse::ok(
                {{"classNewsId", 9010}, {"lastUpdated", "2026-12-27 10:00:00"}, {"approve", -1}, {"attachmentList", bare}});
        });
        QVERIFY(w->compose(-1));
        w->type("The menu and a photo");
        NewsMessage* c = w->composer();
        QVERIFY(c->addAttachmentToList(attachmenttest::deviceFile("zoo.jpg", QByteArray(2048, 'z'))));
        QVERIFY(c->addAttachmentToList(attachmenttest::deviceFile("menu.pdf", QByteArray("%PDF-1.4 menu"))));
        c->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return c->item().id == 9010; }, 20000));

        const QString media = QStringLiteral("http://127.0.0.1/media/D1/");
        const News kept = w->news().list.items.first();
        QCOMPARE(kept.attachments.size(), 3);
        QCOMPARE(kept.attachments[0].type, QStringLiteral("Picture"));
        QVERIFY2(kept.attachments[0].url.startsWith(media), qPrintable(kept.attachments[0].url));
        QVERIFY(kept.attachments[0].url.endsWith(QStringLiteral(".jpg")));
        QCOMPARE(kept.attachments[1].type, QStringLiteral("PDF"));
        QVERIFY2(kept.attachments[1].url.startsWith(media), qPrintable(kept.attachments[1].url));
        QVERIFY(kept.attachments[1].url.endsWith(QStringLiteral(".pdf")));
        QCOMPARE(kept.attachments[2].url, AppConfig::centrePath() + QStringLiteral("D1/other_classNews_1.jpg"));
        QVERIFY(kept.media.contains(kept.attachments[1].url));
        QVERIFY(Attachment::parseListText(kept.media) == kept.attachments);
    }

    // A draft's save ends while the composer shows a stored item: only that item's own save
    // is handed to it.
    void draftCompletionReachesOnlyItsOwnItem_data()
    {
        QTest::addColumn<int>("savedId");
        QTest::newRow("the shown item") << 8;
        QTest::newRow("another item") << 9005;
    }
    void draftCompletionReachesOnlyItsOwnItem()
    {
        QFETCH(int, savedId);
        start(3);
        serveStoredItem();
        QCOMPARE(w->open(), NewsEvent::GET_LIST_COMPLETE);
        QVERIFY(editStoredItem());
        QCOMPARE(w->composer()->item().id, 8);
        News draft;
        draft.id = savedId;
        draft.approve = News::DRAFT;
        draft.title = "Other";
        draft.content = "Other text";
        auto job = std::make_shared<BackgroundProcess>(MyConstants::MOD_CLASSNEWS);
        job->vars.insert(NewsJob::MODE, NewsJob::DRAFT);
        job->data = QVariant::fromValue(draft);
        NewsEvent done(NewsEvent::SAVE_NEWS_COMPLETE, draft);
        done.job = job;
        done.forSelectedClass = true;
        w->bus().dispatch(done);
        QCOMPARE(w->composer()->item().id, 8);
        QCOMPARE(w->composer()->item().approve, savedId == 8 ? int(News::DRAFT) : int(News::WAITING));
    }

    // A draft waits behind a running job while the teacher starts another new item: its
    // completion must not hand the draft's id to the new writing (a second draft or send
    // would then overwrite the first).
    void waitingDraftLeavesTheNextNewItem()
    {
        start();
        w->queues->setBusy(MyConstants::MOD_CLASSNEWS, true);
        QVERIFY(w->compose(-1));
        w->type("First draft");
        w->composer()->saveButton()->click();
        const BackgroundProcessModel::Queue* q = w->queues->queue(MyConstants::MOD_CLASSNEWS);
        QVERIFY(q && !q->jobs.isEmpty());
        BackgroundProcessPtr job = q->jobs.last();
        QCOMPARE(w->screen()->selectedState(), NewsStates::LIST);
        QVERIFY(w->compose(-1));
        w->type("Second item");
        QCOMPARE(w->composer()->item().id, 0);
        News saved = job->data.value<News>();
        saved.id = 9007;
        saved.approve = News::DRAFT;
        NewsEvent done(NewsEvent::SAVE_NEWS_COMPLETE, saved);
        done.job = job;
        done.forSelectedClass = true;
        w->bus().dispatch(done);
        QCOMPARE(w->composer()->item().id, 0);
        QCOMPARE(w->composer()->contentInput()->text(), QString("Second item"));
        w->queues->setBusy(MyConstants::MOD_CLASSNEWS, false);
    }

    // A new item saved a second time while its first save still runs: the second save must
    // update the item the first one made, never make another, and name the file the first
    // one uploaded rather than upload it again. Also when the writing went through the class
    // picker or was left with Back and taken up again in between.
    void secondSaveUpdatesTheFirstItem_data()
    {
        QTest::addColumn<QString>("between");
        QTest::newRow("composer stays") << "nothing";
        QTest::newRow("through the class picker") << "classes";
        QTest::newRow("left and taken up again") << "back";
    }
    void secondSaveUpdatesTheFirstItem()
    {
        QFETCH(QString, between);
        start(3);
        w->server.on("saveNews", saved(9100, -1).delayed(1500));
        QVERIFY(w->compose(-1));
        w->type("First text");
        QVERIFY(w->composer()->addAttachmentToList(attachmenttest::deviceFile("plan.jpg", QByteArray(1024, 'p'))));
        w->composer()->saveButton()->click();
        QVERIFY(w->queues->busy(MyConstants::MOD_CLASSNEWS));
        w->type("First text and more");
        if (between == "classes") {
            w->composer()->newsHeader()->shareButton()->click();
            QCOMPARE(w->screen()->selectedState(), NewsStates::CLASS_SELECTION);
            EventDispatcher::of(w->screen()->panel<NewsClassSelection>(NewsStates::CLASS_SELECTION))
                ->dispatch(ClassEvent(ClassEvent::CONFIRM_CLASS_SELECTION));
        } else if (between == "back") {
            w->composer()->back();
            QCOMPARE(w->screen()->selectedState(), NewsStates::TEMPLATE_SELECTION);
            w->picker()->templateSelection()->blankButton()->click();
        }
        QCOMPARE(w->screen()->selectedState(), NewsStates::MESSAGE);
        QCOMPARE(w->composer()->contentInput()->text(), QString("First text and more"));
        QVERIFY(w->queues->busy(MyConstants::MOD_CLASSNEWS));  // the first save has not come back
        QVERIFY(w->composer()->saveButton()->isEnabled());
        w->composer()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return w->server.requests("saveNews").size() == 2; }, 20000));
        QVERIFY(QTest::qWaitFor([&] { return !w->queues->busy(MyConstants::MOD_CLASSNEWS); }, 20000));
        const QList<HttpRequest> saves = w->server.requests("saveNews");
        QCOMPARE(saves.at(0).field("newsId"), QString("0"));
        QCOMPARE(saves.at(1).field("newsId"), QString("9100"));
        QCOMPARE(saves.at(1).field("content"), QString("First text and more"));
        QCOMPARE(w->server.requests("uploadProcess").size(), 1);
        const QJsonArray first = QJsonDocument::fromJson(saves.at(0).field("attachment").toUtf8()).array();
        const QJsonArray second = QJsonDocument::fromJson(saves.at(1).field("attachment").toUtf8()).array();
        QCOMPARE(first.size(), 1);
        QCOMPARE(second.size(), 1);
        QCOMPARE(second[0]["mediaId"], first[0]["mediaId"]);
        QCOMPARE(second[0]["fileName"], first[0]["fileName"]);
        QVERIFY(!w->news().cacheLists.contains(0));
    }

    // Files added after Save stay in the composer when that draft comes back; the file the
    // save took shows once, as stored, and the typed text stays.
    void filesAddedAfterSaveStay()
    {
        start(3);
        w->server.on("saveNews", saved(9101, -1).delayed(800));
        QVERIFY(w->compose(-1));
        w->type("Menu");
        NewsMessage* c = w->composer();
        QVERIFY(c->addAttachmentToList(attachmenttest::deviceFile("menu.jpg", QByteArray(1024, 'm'))));
        c->saveButton()->click();
        const QString late = attachmenttest::deviceFile("late.jpg", QByteArray(1024, 'l'));
        QVERIFY(c->addAttachmentToList(late));
        w->type("Menu and more");
        QVERIFY(QTest::qWaitFor([&] { return c->item().id == 9101; }, 20000));
        QCOMPARE(w->screen()->selectedState(), NewsStates::MESSAGE);
        const QList<AttachmentItem*> rows = c->attachmentsContainer()->rows();
        QCOMPARE(rows.size(), 2);
        QVERIFY(!rows.at(0)->attachment().isLocal());
        QCOMPARE(rows.at(0)->attachment().title, QString("menu.jpg"));
        QVERIFY(rows.at(1)->attachment().isLocal());
        QCOMPARE(QFileInfo(rows.at(1)->attachment().file).canonicalFilePath(), QFileInfo(late).canonicalFilePath());
        QCOMPARE(c->contentInput()->text(), QString("Menu and more"));
        QVERIFY(c->saveButton()->isEnabled());  // the new file and the text are still to save
    }

    // A save of one new item ends while the teacher sends another: the item she is sending
    // stays the open one, so the composer shown again after the option picker is hers, not
    // the saved one fetched from the server.
    void saveOfAnotherWritingLeavesTheShownOne()
    {
        start(3);
        // A's save comes back while B's options load.
        w->server.on("saveNews", saved(9102, -1).delayed(1000));
        w->server.on("getAcknowledgementOption", TestResponse::ok({{"acknowledgementOptions", nineOptions()}}).delayed(3000));
        QVERIFY(draftAThenWriteB());
        w->composer()->sendButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return w->screen()->selectedState() == NewsStates::ACKNOWLEDGEMENT_OPTIONS; }, 20000));
        QCOMPARE(w->server.requests("saveNews").size(), 1);
        QVERIFY(!w->queues->busy(MyConstants::MOD_CLASSNEWS));  // A's save came back meanwhile
        QVERIFY(w->news().selectedNews);
        QCOMPARE(w->news().selectedNews->id, 0);
        QCOMPARE(w->news().selectedNews->content, QString("B text"));
        QVERIFY(w->news().list.find(9102));  // the saved item still joins the list
        w->options()->okButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return w->server.requests("saveNews").size() == 2; }, 20000));
        QVERIFY(QTest::qWaitFor([&] { return !w->queues->busy(MyConstants::MOD_CLASSNEWS); }, 20000));
        QVERIFY(w->server.requests("getNews").isEmpty());
        QCOMPARE(w->server.requests("saveNews").at(1).field("newsId"), QString("0"));
        QCOMPARE(w->server.requests("saveNews").at(1).field("content"), QString("B text"));
    }

    // A refused save holds the queue until the teacher has closed its popup: the next item's
    // save goes only then.
    void aFailedSaveWaitsForItsPopup()
    {
        start(3);
        QStringList informed;
        std::function<void()> close;
        w->handOff = std::make_unique<NewsSaveHandOff>(w->injector(),
                                                       [&](const QString&, const QString& text, std::function<void()> closed) {
                                                           informed << text;
                                                           close = std::move(closed);
                                                       });
        w->driver->setHandOff(MyConstants::MOD_CLASSNEWS, w->handOff.get());
        w->server.on("saveNews", TestResponse::failure("Not allowed today").delayed(800));
        QVERIFY(draftAThenWriteB());
        w->composer()->sendButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return w->screen()->selectedState() == NewsStates::ACKNOWLEDGEMENT_OPTIONS; }, 20000));
        w->options()->okButton()->click();  // B joins the queue behind A
        QVERIFY(QTest::qWaitFor([&] { return !informed.isEmpty(); }, 20000));
        QCOMPARE(informed, QStringList{QStringLiteral("Not allowed today")});
        QVERIFY(w->popups.isEmpty());  // the popup is the hand-off's own, waited for
        QTest::qWait(300);
        QCOMPARE(w->server.requests("saveNews").size(), 1);
        QVERIFY(w->queues->busy(MyConstants::MOD_CLASSNEWS));
        w->server.on("saveNews", saved(9103));
        close();
        QVERIFY(QTest::qWaitFor([&] { return w->server.requests("saveNews").size() == 2; }, 20000));
        QCOMPARE(w->server.requests("saveNews").at(1).field("content"), QString("B text"));
        QVERIFY(QTest::qWaitFor([&] { return !w->queues->busy(MyConstants::MOD_CLASSNEWS); }, 20000));
    }

    // The edits kept of another new item outlive the completion of a first item's save.
    void aSaveLeavesTheEditsKeptOfAnotherNewItem()
    {
        start(3);
        w->server.on("saveNews", saved(9103, -1).delayed(800));
        QVERIFY(draftAThenWriteB());
        w->composer()->back();
        QCOMPARE(w->news().cacheLists.find(0)->content, QString("B text"));
        QVERIFY(QTest::qWaitFor([&] { return !w->queues->busy(MyConstants::MOD_CLASSNEWS); }, 20000));
        QVERIFY(w->news().list.find(9103));
        QVERIFY(w->news().cacheLists.contains(0));
        QCOMPARE(w->news().cacheLists.find(0)->content, QString("B text"));
    }

    // What is changed after Save and kept by Back outlives that save's completion: the text,
    // the title or a file added, each alone.
    void editsAfterSaveOutliveItsCompletion_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("more text") << "text";
        QTest::newRow("a new title") << "title";
        QTest::newRow("a file added") << "file";
    }
    void editsAfterSaveOutliveItsCompletion()
    {
        QFETCH(QString, change);
        start(3);
        w->server.on("saveNews", saved(9104, -1).delayed(800));
        QVERIFY(w->compose(-1));
        w->type("Lunch menu");
        NewsMessage* c = w->composer();
        c->saveButton()->click();
        QVERIFY(w->queues->busy(MyConstants::MOD_CLASSNEWS));
        if (change == "text") {
            w->type("Lunch menu and snacks");
        } else if (change == "title") {
            c->newsHeader()->setText("Menu of the week");
            w->type("Lunch menu");
        } else {
            QVERIFY(c->addAttachmentToList(attachmenttest::deviceFile("snacks.jpg", QByteArray(1024, 's'))));
        }
        QVERIFY(c->sendButton()->isEnabled());
        c->back();
        const std::optional<News> before = w->news().cacheLists.find(0);
        QVERIFY(before);
        QVERIFY(QTest::qWaitFor([&] { return !w->queues->busy(MyConstants::MOD_CLASSNEWS); }, 20000));
        QVERIFY(w->news().list.find(9104));
        const std::optional<News> kept = w->news().cacheLists.find(0);
        QVERIFY(kept);
        QCOMPARE(kept->title, before->title);
        QCOMPARE(kept->content, before->content);
        QCOMPARE(kept->attachments, before->attachments);
        QCOMPARE(kept->attachments.size(), change == "file" ? 1 : 0);
    }

    // A stored item changed again after Save and kept by Back while that save ran keeps the
    // newer edits past the save's end; kept as saved, they go.
    void storedItemEditsAfterSaveOutliveItsCompletion_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::newRow("changed after Save") << true;
        QTest::newRow("as saved") << false;
    }
    void storedItemEditsAfterSaveOutliveItsCompletion()
    {
        QFETCH(bool, changed);
        start(3);
        serveStoredItem();
        QCOMPARE(w->open(), NewsEvent::GET_LIST_COMPLETE);
        QVERIFY(editStoredItem());
        w->server.on("saveNews", saved(8, 0).delayed(800));
        w->type("Bring a hat and boots");
        NewsMessage* c = w->composer();
        c->saveButton()->click();
        QVERIFY(w->queues->busy(MyConstants::MOD_CLASSNEWS));
        if (changed)
            w->type("Bring a hat, boots and a raincoat");
        c->back();
        QVERIFY(w->news().cacheLists.contains(8));
        QVERIFY(QTest::qWaitFor([&] { return !w->queues->busy(MyConstants::MOD_CLASSNEWS); }, 20000));
        QCOMPARE(w->server.requests("saveNews").size(), 1);
        QCOMPARE(w->server.requests("saveNews").first().field("content"), QString("Bring a hat and boots"));
        QCOMPARE(w->news().cacheLists.contains(8), changed);
        if (changed)
            QCOMPARE(w->news().cacheLists.find(8)->content, QString("Bring a hat, boots and a raincoat"));
    }

    // Edits kept before Save go with that save, so the blank template never brings back text
    // older than the saved item; a save the server refuses keeps the new item as it went.
    void keptEditsFollowTheSave_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("saved") << false;
        QTest::newRow("refused") << true;
    }
    void keptEditsFollowTheSave()
    {
        QFETCH(bool, refused);
        start(3);
        w->server.on("saveNews", refused ? TestResponse::failure("Not today") : saved(9105, -1));
        QVERIFY(w->compose(-1));
        w->type("Half");
        w->composer()->back();
        QCOMPARE(w->news().cacheLists.find(0)->content, QString("Half"));
        w->picker()->templateSelection()->blankButton()->click();
        QCOMPARE(w->composer()->contentInput()->text(), QString("Half"));
        w->type("Half written");
        w->composer()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return w->server.requests("saveNews").size() == 1; }, 20000));
        QVERIFY(QTest::qWaitFor([&] { return !w->queues->busy(MyConstants::MOD_CLASSNEWS); }, 20000));
        const std::optional<News> kept = w->news().cacheLists.find(0);
        QCOMPARE(bool(kept), refused);
        if (refused)
            QCOMPARE(kept->content, QString("Half written"));
    }

    // Once the item a writing's first save made is deleted, that writing saves as a new item
    // again instead of over the deleted one.
    void aWritingOfADeletedItemSavesAsNew()
    {
        start(3);
        w->server.on("saveNews", saved(9106, -1).delayed(800));
        QVERIFY(w->compose(-1));
        w->type("Trip");
        w->composer()->saveButton()->click();
        w->type("Trip and lunch");
        w->composer()->back();
        QVERIFY(QTest::qWaitFor([&] { return !w->queues->busy(MyConstants::MOD_CLASSNEWS); }, 20000));
        QVERIFY(w->news().list.find(9106));
        w->server.on("deleteClassNews", TestResponse::ok({}));
        News gone;
        gone.id = 9106;
        QCOMPARE(w->after([&] { w->bus().dispatch(NewsEvent(NewsEvent::DELETE_CLASS_NEWS, gone)); },
                          {NewsEvent::DELETE_CLASS_NEWS_DONE}),
                 NewsEvent::DELETE_CLASS_NEWS_DONE);
        w->list()->newButton()->click();
        QVERIFY(w->idle());
        w->picker()->templateSelection()->blankButton()->click();
        QCOMPARE(w->composer()->contentInput()->text(), QString("Trip and lunch"));
        w->composer()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return w->server.requests("saveNews").size() == 2; }, 20000));
        QCOMPARE(w->server.requests("saveNews").at(1).field("newsId"), QString("0"));
        QCOMPARE(w->server.requests("saveNews").at(1).field("content"), QString("Trip and lunch"));
        QVERIFY(QTest::qWaitFor([&] { return !w->queues->busy(MyConstants::MOD_CLASSNEWS); }, 20000));
    }

    // Back with changes keeps them, also while a job runs; the blank template gives them back.
    void backKeepsTheChanges()
    {
        start();
        w->queues->setBusy(MyConstants::MOD_CLASSNEWS, true);
        QVERIFY(w->compose(-1));
        w->type("Half written");
        QVERIFY(w->composer()->sendButton()->isEnabled());
        w->composer()->back();
        QVERIFY(w->news().cacheLists.contains(0));
        QCOMPARE(w->news().cacheLists.find(0)->content, QString("Half written"));
        w->queues->setBusy(MyConstants::MOD_CLASSNEWS, false);
        QCOMPARE(w->screen()->selectedState(), NewsStates::TEMPLATE_SELECTION);
        w->picker()->templateSelection()->blankButton()->click();
        QCOMPARE(w->composer()->contentInput()->text(), QString("Half written"));
    }

    // The class picker: the current class stays whatever is tapped, another one joins; the
    // confirmed list is the item's, the texts come back, and the change alone enables Send.
    void classChoiceComesBackToTheComposer()
    {
        start();
        QVERIFY(w->compose(0));
        QVERIFY(!w->composer()->sendButton()->isEnabled());  // the template as filled
        w->composer()->newsHeader()->shareButton()->click();
        QCOMPARE(w->screen()->selectedState(), NewsStates::CLASS_SELECTION);
        auto* picker = w->screen()->panel<NewsClassSelection>(NewsStates::CLASS_SELECTION);
        QCOMPARE(picker->tiles().size(), 2);
        picker->toggle(w->classes().selectedClass);
        QCOMPARE(picker->working().size(), 1);
        picker->toggle(w->classes().classes.at(1));
        QCOMPARE(picker->working().size(), 2);
        EventDispatcher::of(picker)->dispatch(ClassEvent(ClassEvent::CONFIRM_CLASS_SELECTION));
        QCOMPARE(w->screen()->selectedState(), NewsStates::MESSAGE);
        QCOMPARE(w->composer()->item().classList.size(), 2);
        QCOMPARE(w->composer()->newsHeader()->text(), QString("Field trip"));
        QCOMPARE(w->composer()->contentInput()->text(), QString("Dear parents,\nthe zoo on Friday.\nMs Tan"));
        QVERIFY(w->composer()->sendButton()->isEnabled());
    }

    // Edit from the details: the composer fetches the item once more, shows it as stored
    // with its banner, and a role 3 teacher sees Delete locked until 14 days have passed.
    void editFromTheDetails()
    {
        start(3);
        const QString posted =
            QDateTime::currentDateTime().addDays(-13).toTimeZone(DateTimeManager::serverZone()).toString("yyyy-MM-dd HH:mm:ss");
        QJsonObject one = item(8, posted, "Zoo trip", 0, 501);
        one.insert("newsDate", posted);
        w->server.on("searchClassNewsList", page({one}, "8"));
        one.insert("content", "Bring a hat");
        w->server.on("getNews", TestResponse::ok({{"newsInfo", one}}));
        QCOMPARE(w->open(), NewsEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->after([&] { w->tapRow(0); }, {NewsEvent::GET_NEWS_INFO_DONE}), NewsEvent::GET_NEWS_INFO_DONE);
        QVERIFY(w->details()->editButton()->isEnabled());
        QCOMPARE(w->after([&] { w->details()->editButton()->click(); }, {NewsEvent::GET_NEWS_INFO_DONE}),
                 NewsEvent::GET_NEWS_INFO_DONE);
        QVERIFY(w->idle());
        QCOMPARE(w->screen()->selectedState(), NewsStates::MESSAGE);
        QCOMPARE(w->server.requests("getNews").size(), 2);
        QCOMPARE(w->composer()->newsHeader()->text(), QString("Zoo trip"));
        QCOMPARE(w->composer()->contentInput()->text(), QString("Bring a hat"));
        QVERIFY(w->composer()->banner());
        QVERIFY(w->composer()->deleteLocked());
        QVERIFY(!w->composer()->deleteButton()->isEnabled());
        QVERIFY(w->composer()->sendButton()->isEnabled());
        QVERIFY(!w->composer()->saveButton()->isEnabled());
    }

    // Two deletions on their way and the first refused: that row comes back at its place, and
    // the other stays gone.
    void aRefusedDeletionBringsBackItsOwnRow()
    {
        start();
        QVERIFY(w->compose(0));
        AttachmentContainer* list = w->composer()->attachmentsContainer();
        QList<Attachment> stored;
        for (int id : {4, 5, 6, 7})
            stored << Attachment::fromServer(
                {{"id", id}, {"url", QStringLiteral("http://127.0.0.1:1/media/D1/f%1.pdf").arg(id)}, {"fileType", "PDF"}});
        list->addExistingAttachments(stored, true);
        const auto rowIds = [list] {
            QList<int> ids;
            for (const AttachmentItem* r : list->rows())
                ids << r->attachment().id;
            return ids;
        };
        int ended = 0;
        w->bus().listen<AttachmentEvent>(AttachmentEvent::DELETE_ATTACHMENT_ON_SERVER_DONE, &w->ctx,
                                         [&](const AttachmentEvent&) { ++ended; });
        w->bus().listen<AttachmentEvent>(AttachmentEvent::DELETE_ATTACHMENT_ON_SERVER_FAILED, &w->ctx,
                                         [&](const AttachmentEvent&) { ++ended; });
        w->context.commands().map<AttachmentEvent, DeleteAttachment>(AttachmentEvent::DELETE_ATTACHMENT_ON_SERVER);
        w->server.on("deleteFileAttachment", [](const HttpRequest& r) {
            return r.field("mediaId") == QLatin1String("5") ? TestResponse::failure("in use") : TestResponse::ok({});
        });
        QTest::mouseClick(list->rows().at(1)->deleteButton(), Qt::LeftButton);  // 5
        QTest::mouseClick(list->rows().at(1)->deleteButton(), Qt::LeftButton);  // 6
        QCOMPARE(rowIds(), (QList<int>{4, 7}));
        QTRY_COMPARE_WITH_TIMEOUT(ended, 2, 20000);
        QCOMPARE(rowIds(), (QList<int>{4, 5, 7}));
    }

    // Which action buttons the composer shows, by role and by whether there is a change:
    // only roles 3 and 9 keep drafts, and only with changes; every other case shows Delete.
    void actionButtonsByRole_data()
    {
        QTest::addColumn<int>("roleId");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QStringList>("shown");
        const QStringList drafts{"save", "send"}, deletes{"delete", "send"};
        QTest::newRow("role 1, new with text") << 1 << false << true << deletes;
        QTest::newRow("role 3, new with text") << 3 << false << true << drafts;
        QTest::newRow("role 9, new with text") << 9 << false << true << drafts;
        QTest::newRow("role 3, stored unchanged") << 3 << true << false << deletes;
        QTest::newRow("role 9, stored unchanged") << 9 << true << false << deletes;
        QTest::newRow("role 3, stored changed") << 3 << true << true << drafts;
        QTest::newRow("role 1, stored changed") << 1 << true << true << deletes;
    }
    void actionButtonsByRole()
    {
        QFETCH(int, roleId);
        QFETCH(bool, stored);
        QFETCH(bool, changed);
        QFETCH(QStringList, shown);
        w = std::make_unique<WritingWiring>();
        QVERIFY(w->start(roleId));
        if (stored) {
            serveStoredItem();
        }
        QCOMPARE(w->open(), NewsEvent::GET_LIST_COMPLETE);
        if (stored) {
            QVERIFY(editStoredItem());
        } else {
            QVERIFY(w->compose(-1));
        }
        if (changed)
            w->type("Bring a hat and a raincoat");
        NewsMessage* c = w->composer();
        QStringList names;
        for (QWidget* b : w->screen()->actionContent())
            names << (b == c->saveButton()     ? "save"
                      : b == c->sendButton()   ? "send"
                      : b == c->deleteButton() ? "delete"
                                               : "other");
        QCOMPARE(names, shown);
        QVERIFY(c->sendButton()->isEnabled());
        QCOMPARE(c->saveButton()->isEnabled(), changed);
        QVERIFY(c->deleteButton()->isEnabled());
    }

    // The end of the message screen's template load is no end of the picker's own wait.
    void pickerWaitsForItsOwnLoad_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("loaded") << TemplateEvent::TEMPLATES_LOADED;
        QTest::newRow("not loaded") << TemplateEvent::TEMPLATES_NOT_LOADED;
    }
    void pickerWaitsForItsOwnLoad()
    {
        QFETCH(QString, ending);
        start();
        w->server.on("getNewsTemplates", TestResponse::ok({{"templates", templateGroups()}}).delayed(300));
        w->list()->newButton()->click();
        QCOMPARE(w->screen()->selectedState(), NewsStates::TEMPLATE_SELECTION);
        QVERIFY(w->screen()->statusSpinner());
        TemplateEvent other(ending);
        other.load = QStringLiteral("getMessageTemplate");
        other.message = QStringLiteral("Message templates failed");
        w->bus().dispatch(other);
        QVERIFY(w->screen()->statusSpinner());
        QVERIFY(w->picker()->templateSelection()->message()->text() != other.message);
        QVERIFY(w->idle());
        QCOMPARE(w->picker()->templateSelection()->rows().size(), 2);
    }

    // Send on a stored item leads through the option picker, and the composer's next showing
    // fetches the item again: the teacher's edits must come back, whether the picker is left
    // with Back or its OK ends in a refused save.
    void editsSurviveTheOptionPicker_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("back from the picker") << false;
        QTest::newRow("save refused after OK") << true;
    }
    void editsSurviveTheOptionPicker()
    {
        QFETCH(bool, confirm);
        start();
        serveStoredItem();
        w->server.on("saveNews", TestResponse::failure("Not allowed today"));
        QCOMPARE(w->open(), NewsEvent::GET_LIST_COMPLETE);
        QVERIFY(editStoredItem());
        QCOMPARE(w->composer()->contentInput()->text(), QString("Bring a hat"));
        w->composer()->newsHeader()->setText("Zoo trip moved");
        w->type("Bring a hat and a raincoat");
        QVERIFY(w->composer()->sendButton()->isEnabled());
        w->composer()->sendButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return w->screen()->selectedState() == NewsStates::ACKNOWLEDGEMENT_OPTIONS; }, 15000));
        const qsizetype fetched = w->server.requests("getNews").size();
        if (confirm) {
            w->options()->okButton()->click();
            QVERIFY(QTest::qWaitFor([&] { return w->popups.contains("Not allowed today"); }, 20000));
            QCOMPARE(w->server.requests("saveNews").at(0).field("content"), QString("Bring a hat and a raincoat"));
        } else {
            w->screen()->onPreviousState();
        }
        QVERIFY(QTest::qWaitFor([&] { return w->server.requests("getNews").size() == fetched + 1; }, 15000));
        QVERIFY(w->idle());
        QCOMPARE(w->screen()->selectedState(), NewsStates::MESSAGE);
        QCOMPARE(w->composer()->newsHeader()->text(), QString("Zoo trip moved"));
        QCOMPARE(w->composer()->contentInput()->text(), QString("Bring a hat and a raincoat"));
        QVERIFY(w->composer()->sendButton()->isEnabled());
        QVERIFY(!w->injector().get<NewsWritingState>().kept.holdsTexts());
    }

    // Deleting a new item drops its own kept edits only.
    void deletingANewItemKeepsOtherEdits()
    {
        start();
        News stored;
        stored.id = 55;
        stored.title = "Kept";
        w->news().cacheLists.keep(stored);
        QVERIFY(w->compose(-1));
        w->type("To throw away");
        w->composer()->back();
        QCOMPARE(w->news().cacheLists.size(), 2);
        w->picker()->templateSelection()->blankButton()->click();
        w->composer()->deleteButton()->click();
        QCOMPARE(w->screen()->selectedState(), NewsStates::LIST);
        QVERIFY(!w->news().cacheLists.contains(0));
        QVERIFY(w->news().cacheLists.contains(55));
    }

    void templateLoadEndings_data()
    {
        QTest::addColumn<TestResponse>("reply");
        QTest::addColumn<QString>("text");
        QTest::newRow("refused") << TestResponse::failure("Templates are off today") << "Templates are off today";
        QTest::newRow("success without a list") << TestResponse::ok({}) << msgkey::sys::Text11.toString();
        QTest::newRow("empty list") << TestResponse::ok({{"templates", QJsonArray{}}}) << "newsNoTemplates";
        QTest::newRow("groups without templates")
            << TestResponse::ok(
                   {{"templates", QJsonArray{QJsonObject{{"id", 1}, {"name", "English"}, {"templateList", QJsonArray{}}}}}})
            << "newsNoTemplates";
    }
    void templateLoadEndings()
    {
        QFETCH(TestResponse, reply);
        QFETCH(QString, text);
        start();
        w->server.on("getNewsTemplates", reply);
        w->list()->newButton()->click();
        QVERIFY(w->idle());
        QLabel* message = w->picker()->templateSelection()->message();
        QVERIFY(message->isVisibleTo(w->picker()));
        QCOMPARE(message->text(), text.startsWith("Text") || text.startsWith("news") ? AppConfig::sysMsg().text(text) : text);
        QVERIFY(w->picker()->templateSelection()->blankButton()->isVisibleTo(w->picker()));
    }

    void optionLoadEndings_data()
    {
        QTest::addColumn<TestResponse>("reply");
        QTest::addColumn<QString>("text");
        QTest::newRow("refused") << TestResponse::failure("Options unavailable") << "Options unavailable";
        QTest::newRow("success without a list") << TestResponse::ok({}) << msgkey::sys::Text11.toString();
        QTest::newRow("empty list") << TestResponse::ok({{"acknowledgementOptions", QJsonArray{}}}) << "newsNoOptions";
    }
    // The option load ends without options: the indicator is down, the teacher reads why,
    // the composer stays with the item and the job stays parked for the next Send.
    void optionLoadEndings()
    {
        QFETCH(TestResponse, reply);
        QFETCH(QString, text);
        start();
        w->server.on("getAcknowledgementOption", reply);
        QVERIFY(w->compose(-1));
        w->type("Text");
        w->composer()->sendButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !w->popups.isEmpty(); }, 15000));
        QCOMPARE(w->popups.first(), text.startsWith("Text") || text.startsWith("news") ? AppConfig::sysMsg().text(text) : text);
        QCOMPARE(w->presenter.stack.size(), 0);
        QCOMPARE(w->screen()->selectedState(), NewsStates::MESSAGE);
        QVERIFY(w->injector().get<NewsWritingState>().toBeSent);
        QVERIFY(w->server.requests("saveNews").isEmpty());
    }

    // A writing whose video is still being uploaded when the app stops is on the device: the
    // next start posts nothing and tells the teacher, the blank template of its class gives it
    // back with its video prepared again, and once it is sent (reaching the server once) or
    // deleted nothing of it is kept, so a later start tells nothing. A logout drops it with
    // the teacher's jobs: the blank template no longer gives it.
    void anUnsentWritingComesBackAfterAStop_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("sent") << "send";
        QTest::newRow("deleted") << "delete";
        QTest::newRow("logout") << "logout";
    }
    void anUnsentWritingComesBackAfterAStop()
    {
        QFETCH(QString, end);
        const bool send = end == "send";
        VideoPipeline::setGateIntervalMs(20);
        const auto restoreGate = qScopeGuard([] { VideoPipeline::setGateIntervalMs(0); });
        start();
        w->server.on("uploadProcess", TestResponse::silence());
        QVERIFY(w->compose(-1));
        w->type("Picnic on Monday");
        const QString clip = attachmenttest::deviceFile("picnic.mp4", QByteArray(4096, 'v'));
        QVERIFY(w->composer()->addAttachmentToList(clip));
        QVERIFY(w->composer()->preparing());
        QVERIFY(!w->composer()->sendButton()->isEnabled());
        w->type("Picnic on Monday, bring a hat");
        QTRY_COMPARE(jobRows(), (QList<std::pair<int, QString>>{{int(StoredJob::UNSENT), "Picnic on Monday, bring a hat"}}));
        QCOMPARE(w->server.requests("saveNews").size(), 0);

        // The stop: nothing of this run ends its work.
        w.reset();
        start();
        RecordingPrompt prompt;
        w->driver->setPrompt(&prompt);
        w->driver->resumeItems(501);
        QTRY_COMPARE(prompt.told.size(), 1);
        QVERIFY2(prompt.told[0].contains("Picnic on Monday, bring a") && prompt.told[0].contains("Class A"),
                 qPrintable(prompt.told[0]));
        QVERIFY(prompt.asked.isEmpty());
        w->server.on("convertVideo", [this](const HttpRequest& r) {
            const QString name = r.field("fileName");
            w->server.serveFile("public/assets/media/centre/D1/" + VideoPipeline::convertedName(name),
                                "converted:" + name.toUtf8(), 200, "video/mp4");
            return TestResponse::ok();
        });
        w->server.on("saveNews", saved(9001));
        if (end == "logout") {
            w->bus().dispatch(DataEvent(DataEvent::CLEAN_MODELS));
            QTRY_VERIFY(jobRows().isEmpty());
            QVERIFY(w->compose(-1));
            QCOMPARE(w->composer()->contentInput()->text(), QString());
            QVERIFY(w->composer()->attachmentsContainer()->rows().isEmpty());
            return;
        }

        QVERIFY(w->compose(-1));
        NewsMessage* c = w->composer();
        QCOMPARE(c->contentInput()->text(), QString("Picnic on Monday, bring a hat"));
        QCOMPARE(c->newsHeader()->text(), NewsHeader::defaultTitleText());
        QCOMPARE(c->attachmentsContainer()->rows().size(), 1);
        // The video goes through its preparation again, then Send is offered.
        QTRY_VERIFY_WITH_TIMEOUT(!c->preparing() && c->sendButton()->isEnabled(), 20000);
        QVERIFY(!c->attachmentsContainer()->rows().first()->errorAttachment());
        QCOMPARE(w->server.requests("saveNews").size(), 0);
        QCOMPARE(jobRows().size(), 1);
        if (send) {
            c->sendButton()->click();
            QVERIFY(QTest::qWaitFor([&] { return w->screen()->selectedState() == NewsStates::ACKNOWLEDGEMENT_OPTIONS; }, 15000));
            w->options()->okButton()->click();
            QVERIFY(QTest::qWaitFor([&] { return w->server.requests("saveNews").size() == 1; }, 20000));
            QCOMPARE(w->server.requests("saveNews").at(0).field("content"), QString("Picnic on Monday, bring a hat"));
            QVERIFY(QTest::qWaitFor([&] { return !w->queues->busy(MyConstants::MOD_CLASSNEWS); }, 20000));
        } else {
            c->deleteButton()->click();
            QCOMPARE(w->screen()->selectedState(), NewsStates::LIST);
        }
        QTRY_VERIFY(jobRows().isEmpty());
        QTest::qWait(200);
        QCOMPARE(w->server.requests("saveNews").size(), send ? 1 : 0);

        // A later start has nothing to tell and nothing to send.
        w.reset();
        start();
        RecordingPrompt later;
        w->driver->setPrompt(&later);
        bool read = false;
        w->driver->resumeItems(501, [&read](int, int) { read = true; });
        QVERIFY(QTest::qWaitFor([&] { return read; }, 10000));
        QVERIFY(later.told.isEmpty());
        QTest::qWait(200);
        QCOMPARE(w->server.requests("saveNews").size(), 0);
    }

    // The Send job held for its option is the composer's: its files stay needed while it is
    // held, and the cleaning of a class switch or a logout drops it; what the composer showed
    // under a picker is the teacher's and stays.
    void heldSendGoesWithTheCleaning()
    {
        start();
        w->server.on("getAcknowledgementOption", TestResponse::failure("Options unavailable"));
        QVERIFY(w->compose(-1));
        w->type("Text");
        w->composer()->sendButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !w->popups.isEmpty(); }, 15000));
        NewsWritingState& state = w->injector().get<NewsWritingState>();
        QVERIFY(state.toBeSent);
        // The module entered its held job where the picked files' sweep reads it.
        QCOMPARE(w->queues->heldJobs(), QList<BackgroundProcessPtr>{state.toBeSent});
        state.kept.keep("Kept title", "Kept text", {});
        w->injector().get<ModelCleaners>().run();
        QVERIFY(!state.toBeSent);
        QVERIFY(w->queues->heldJobs().isEmpty());
        QVERIFY(state.kept.holdsTexts());
    }

    // Pictures of the composer, the picker in both tabs, the option picker and the reader
    // panels, in both languages (build/test-output/news_*.png).
    void writingScreensInBothLanguages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << AppConfig::ENGLISH_LANGUAGE;
        QTest::newRow("Chinese") << AppConfig::CHINESE_LANGUAGE;
    }
    void writingScreensInBothLanguages()
    {
        QFETCH(QString, language);
        start(3);
        AppConfig::changeLanguage(language);
        ChildList roster;
        for (int i = 1; i <= 6; ++i) {
            auto c = std::make_shared<Child>();
            c->id = 30 + i;
            c->name = QStringList{"Amy Lim", "Ben Tan", "Chloe Ng", "Daniel Koh", "Emma Lee", "Farah Aziz"}.at(i - 1);
            roster << c;
        }
        w->classes().selectedClass->children = roster;
        w->list()->newButton()->click();
        QVERIFY(w->idle());
        w->shoot("templates_tab1", language);
        w->picker()->templateSelection()->tabs().at(1)->click();
        QCOMPARE(w->picker()->templateSelection()->rows().size(), 1);
        for (QPushButton* b : w->picker()->findChildren<QPushButton*>())
            QVERIFY2(!(b->isVisibleTo(w->picker()) && b->text() == "Field trip"), "a row of the other tab is still shown");
        w->shoot("templates_tab2", language);
        w->picker()->templateSelection()->tabs().at(0)->click();
        w->picker()->templateSelection()->rows().at(0)->click();
        QVERIFY(w->composer()->addAttachmentToList(attachmenttest::deviceFile("menu.pdf", "%PDF-1.4")));
        w->shoot("composer", language);
        w->composer()->sendButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return w->screen()->selectedState() == NewsStates::ACKNOWLEDGEMENT_OPTIONS; }, 15000));
        w->shoot("options", language);

        const QJsonArray rows{QJsonObject{{"childId", 31}, {"viewedDate", "2026-12-20 08:15:00"}, {"consent", "1"}},
                              QJsonObject{{"childId", 32}, {"viewedDate", "0000-00-00 00:00:00"}, {"consent", "0"}},
                              QJsonObject{{"childId", 33}, {"viewedDate", "21 December 2026 17:40"}, {"consent", "0"}}};
        w->server.on("getAcknowledgementsStatus", TestResponse::ok({{"acknowledgements", rows}}));
        w->server.on("getViewedDateInfo", TestResponse::ok({{"data", rows}}));
        News item;
        item.id = 700;
        item.title = "Excursion to the zoo";
        item.newsDate = "2026-12-20 10:00:00";
        item.cutOffDate = QDate::currentDate().addDays(5).toString("yyyy-MM-dd");
        item.acknowledgementType = {5, {}, {}};
        w->bus().dispatch(NewsEvent(NewsEvent::GET_ACKNOWLEDGEMENT, item));
        QVERIFY(w->idle());
        w->shoot("status", language);
        auto* status = w->screen()->panel<AcknowledgementView>(NewsStates::ACKNOWLEDGEMENT);
        status->reminderButton()->click();
        QCOMPARE(w->screen()->selectedState(), NewsStates::REMINDER);
        w->shoot("reminders", language);
        w->bus().dispatch(NewsEvent(NewsEvent::GET_VIEWED_NEWS, item));
        QVERIFY(w->idle());
        w->shoot("viewed", language);
    }
};

LINTRA_TEST_MAIN(TestNewsWriting)
#include "TestNewsWriting.moc"
