// What the composers of the content modules share: the attachment limit, the job of a Save or
// Send and its queueing, the files a save names, a hand-off's wait for its save's one ending,
// the writing kept while a picker covers a composer, and the Save, Send and Delete buttons.

#include "attachments/rows/AttachmentContainer.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "framework/Event.h"
#include "framework/EventBus.h"
#include "modules/ComposerSupport.h"
#include "support/Sandbox.h"
#include "support/SuiteMain.h"
#include "upload/BackgroundProcessEvent.h"
#include "upload/BackgroundProcessModel.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

#include <QtTest>

using namespace ComposerSupport;

namespace {
Attachment stored(int id)
{
    return Attachment::fromServer({{"id", id},
                                   {"url", QStringLiteral("http://127.0.0.1:1/media/D1/f%1.pdf").arg(id)},
                                   {"fileTitle", QStringLiteral("f%1.pdf").arg(id)},
                                   {"filename", QStringLiteral("f%1.pdf").arg(id)},
                                   {"fileType", "PDF"}});
}
// A file still on the device: its upload was given up, or never ended.
Attachment onDevice(int id, const QString& file)
{
    Attachment a = stored(0);
    a.origin = Attachment::Origin::Device;
    std::tie(a.id, a.file) = std::make_pair(id, file);
    return a;
}

// A save's ending as a module's event class carries it: the job it is about.
class SaveEvent : public Event {
public:
    static inline const QString DONE = QStringLiteral("saveDone");
    static inline const QString FAILED = QStringLiteral("saveFailed");
    SaveEvent(const QString& type, int job) : Event(type), job(job) {}
    int job = 0;
};
}  // namespace

class TestComposerSupport : public QObject {
    Q_OBJECT

private slots:
    // Nine rows refuse a tenth with the limit's popup; eight take a ninth. Both counts agree
    // when no row failed (the failed rows' part is the container's countWithoutFailed).
    void attachmentLimit_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("8 every row") << 8 << int(LimitCount::EveryRow) << true;
        QTest::newRow("9 every row") << 9 << int(LimitCount::EveryRow) << false;
        QTest::newRow("8 without failed") << 8 << int(LimitCount::WithoutFailed) << true;
        QTest::newRow("9 without failed") << 9 << int(LimitCount::WithoutFailed) << false;
        QTest::newRow("10 every row") << 10 << int(LimitCount::EveryRow) << false;
    }
    void attachmentLimit()
    {
        QFETCH(int, rows);
        QFETCH(int, how);
        QFETCH(bool, accepted);
        Sandbox box;  // the popup's text
        box.makeApplicationFolder();
        QVERIFY(AppConfig::loadNow());
        AttachmentContainer files;
        QList<Attachment> list;
        for (int i = 1; i <= rows; ++i)
            list << stored(i);
        files.addExistingAttachments(list, true);
        QCOMPARE(files.count(), rows);
        EventBus bus;
        QObject ctx;
        QStringList popups;
        bus.listen<MessagePopUpEvent>(MessagePopUpEvent::FAILED, &ctx,
                                      [&](const MessagePopUpEvent& e) { popups << e.data.toString(); });
        QCOMPARE(mayAttach(files, LimitCount(how), bus), accepted);
        if (accepted) {
            QVERIFY(popups.isEmpty());
            return;
        }
        QCOMPARE(popups.size(), 1);
        QVERIFY(!popups.first().contains("[count]"));
        QCOMPARE(popups.first(), AppConfig::sys(msgkey::sys::Text77).replace("[count]", "9"));
    }

    // A save names only what the server registered: a file whose upload was given up (a
    // device path with a negative id) and a device file that never got an id stay out.
    void onlyRegisteredFilesGoIntoASave()
    {
        const AttachmentList files{stored(4), onDevice(-1, "/home/t/picked/a.jpg"), stored(9),
                                   onDevice(0, "/home/t/picked/b.jpg")};
        const QJsonArray entries = registeredEntries(
            files,
            [](const Attachment& a) {
                return QJsonObject{{"id", a.id}, {"url", a.url}};
            },
            "save");
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.at(0).toObject().value("id").toInt(), 4);
        QCOMPARE(entries.at(1).toObject().value("id").toInt(), 9);
        for (const QJsonValue& e : entries)
            QVERIFY(!e.toObject().value("url").toString().startsWith("file:"));
        QVERIFY(registeredEntries(
                    {onDevice(-2, "/x.pdf")}, [](const Attachment&) { return QJsonObject{}; }, "save")
                    .isEmpty());
    }

    // The job keeps what it was written with, and its queueing says whether it waits.
    void jobIsBuiltAndQueued()
    {
        const AttachmentList files{stored(3), onDevice(-1, "/home/t/picked/a.jpg")};
        const BackgroundProcessPtr job =
            makeJob({MyConstants::MOD_MESSAGE, QVariant(QStringLiteral("item")), "Subject", MyConstants::DRAFT, files, 12, "D1"});
        QCOMPARE(job->mode, MyConstants::MOD_MESSAGE);
        QCOMPARE(job->data.toString(), QStringLiteral("item"));
        QCOMPARE(job->progressLabel, QStringLiteral("Subject"));
        QCOMPARE(job->vars.value("mode").toString(), MyConstants::DRAFT);
        QCOMPARE(job->uploadLists, files);
        QCOMPARE(job->otherParams.selectedClassId, 12);
        QCOMPARE(job->otherParams.dcodeId, QStringLiteral("D1"));

        BackgroundProcessModel queues;
        EventBus bus;
        QObject ctx;
        QStringList triggered;
        bus.listen<BackgroundProcessEvent>(BackgroundProcessEvent::TRIGGER_PROCESS, &ctx,
                                           [&](const BackgroundProcessEvent& e) { triggered << e.mode; });
        QVERIFY(!queueJob(queues, bus, job));
        QCOMPARE(queues.current(MyConstants::MOD_MESSAGE), job);
        queues.setBusy(MyConstants::MOD_MESSAGE, true);
        const BackgroundProcessPtr next = makeJob({MyConstants::MOD_MESSAGE, {}, "Next", MyConstants::SEND, {}, 12, "D1"});
        QVERIFY(queueJob(queues, bus, next));  // waits behind the running one
        QCOMPARE(queues.queue(MyConstants::MOD_MESSAGE)->jobs.size(), 2);
        QCOMPARE(triggered, (QStringList{MyConstants::MOD_MESSAGE, MyConstants::MOD_MESSAGE}));
    }

    // A hand-off hears its own job's ending once: another job's ending passes it by, a second
    // ending of its job finds no listener, and an owner that goes takes the wait with it.
    void handOffHearsItsOneEnding_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("done");
        QTest::newRow("done") << SaveEvent::DONE << true;
        QTest::newRow("failed") << SaveEvent::FAILED << false;
    }
    void handOffHearsItsOneEnding()
    {
        QFETCH(QString, ending);
        QFETCH(bool, done);
        EventBus bus;
        QObject owner;
        QList<bool> heard;
        awaitEnding<SaveEvent>(
            bus, &owner, SaveEvent::DONE, SaveEvent::FAILED, [](const SaveEvent& e) { return e.job == 1; },
            [&](const SaveEvent& e, bool d) {
                QCOMPARE(e.job, 1);
                heard << d;
            });
        bus.dispatch(SaveEvent(ending, 2));
        QVERIFY(heard.isEmpty());
        bus.dispatch(SaveEvent(ending, 1));
        bus.dispatch(SaveEvent(SaveEvent::DONE, 1));
        bus.dispatch(SaveEvent(SaveEvent::FAILED, 1));
        QCOMPARE(heard, QList<bool>{done});

        auto gone = std::make_unique<QObject>();
        bool late = false;
        awaitEnding<SaveEvent>(bus, gone.get(), SaveEvent::DONE, SaveEvent::FAILED, {},
                               [&](const SaveEvent&, bool) { late = true; });
        gone.reset();
        bus.dispatch(SaveEvent(ending, 1));
        QVERIFY(!late);
    }

    // Back keeps the writing whether or not a job of the module runs, and says which: the
    // module marks an entry kept while its job runs as newer than that job.
    void backKeepsTheWritingAlways()
    {
        struct Writing {
            int id = 0;
            QString text;
        };
        DraftCache<Writing> kept;
        BackgroundProcessModel queues;
        QVERIFY(!keepOnBack(kept, Writing{7, "first"}, queues, MyConstants::MOD_MESSAGE));
        queues.setBusy(MyConstants::MOD_MESSAGE, true);
        QVERIFY(keepOnBack(kept, Writing{7, "while sending"}, queues, MyConstants::MOD_MESSAGE));
        QVERIFY(!keepOnBack(kept, Writing{0, "new"}, queues, MyConstants::MOD_CLASSNEWS));  // another queue
        QCOMPARE(kept.size(), 2);
        QCOMPARE(kept.find(7)->text, QStringLiteral("while sending"));
    }

    // The end of an item's save drops its kept writing, except one Back kept while a job ran
    // holding another text, or another writing; the mark goes either way.
    void aSavesEndDropsOnlyWhatItSuperseded_data()
    {
        QTest::addColumn<bool>("whileRunning");
        QTest::addColumn<QString>("keptText");
        QTest::addColumn<bool>("sameWriting");
        QTest::addColumn<bool>("stays");
        QTest::newRow("kept before the save") << false << "older" << true << false;
        QTest::newRow("kept while it ran, another text") << true << "newer" << true << true;
        QTest::newRow("kept while it ran, as saved") << true << "saved" << true << false;
        QTest::newRow("another writing") << false << "other" << false << true;
    }
    void aSavesEndDropsOnlyWhatItSuperseded()
    {
        QFETCH(bool, whileRunning);
        QFETCH(QString, keptText);
        QFETCH(bool, sameWriting);
        QFETCH(bool, stays);
        struct Writing {
            int id = 0;
            QString text;
        };
        DraftCache<Writing> kept;
        BackgroundProcessModel queues;
        KeptWhileSaving order;
        queues.setBusy(MyConstants::MOD_MESSAGE, whileRunning);
        order.keepOnBack(kept, Writing{7, keptText}, queues, MyConstants::MOD_MESSAGE);
        QCOMPARE(order.items.contains(7), whileRunning);
        const bool dropped = order.saved<Writing>(
            kept, 7, [&](const Writing&) { return sameWriting; }, [](const Writing& k) { return k.text == "saved"; });
        QCOMPARE(dropped, !stays);
        QCOMPARE(kept.contains(7), stays);
        QVERIFY(order.items.isEmpty());
        QVERIFY(!order.saved<Writing>(kept, 8, {}, [](const Writing&) { return true; }));  // nothing kept for it
    }

    // The kept writing gives its texts back once, both or none, and its files once.
    void keptWritingIsTakenOnce()
    {
        KeptWriting kept;
        QVERIFY(!kept.takeTexts());
        kept.keep("Title", "Text", {stored(5)});
        QVERIFY(kept.holdsTexts());
        const auto texts = kept.takeTexts();
        QVERIFY(texts);
        QCOMPARE(texts->first, QStringLiteral("Title"));
        QCOMPARE(texts->second, QStringLiteral("Text"));
        QVERIFY(!kept.takeTexts());
        QVERIFY(!kept.holdsTexts());
        QCOMPARE(kept.takeAttachments().value_or(AttachmentList{}), AttachmentList{stored(5)});
        QVERIFY(!kept.takeAttachments());

        kept.content = QStringLiteral("only a text");
        QVERIFY(!kept.takeTexts());  // half a writing gives nothing back
        QVERIFY(!kept.holdsTexts());
        kept.keep("T", "C", {});
        kept.clear();
        QVERIFY(!kept.holdsTexts() && !kept.attachments);
    }

    // The three buttons are made once, hidden, owned by the composer: a composer that goes
    // before the action bar took them takes them along.
    void actionsAreMadeOnceAndOwned()
    {
        auto composer = std::make_unique<QWidget>();
        Actions actions;
        QVERIFY(actions.make(composer.get()));
        QCOMPARE(actions.save->iconName(), QStringLiteral("Save_up"));
        QCOMPARE(actions.send->iconName(), QStringLiteral("SendMessage"));
        QCOMPARE(actions.remove->iconName(), QStringLiteral("Delete_up"));
        const QList<QPointer<ImageButton>> made{actions.save, actions.send, actions.remove};
        for (ImageButton* b : made) {
            QCOMPARE(b->parentWidget(), composer.get());
            QVERIFY(b->isHidden());
        }
        QVERIFY(!actions.make(composer.get()));
        QCOMPARE((QList<ImageButton*>{actions.save, actions.send, actions.remove}),
                 (QList<ImageButton*>{made[0], made[1], made[2]}));
        composer.reset();
        for (const QPointer<ImageButton>& b : made)
            QVERIFY(b.isNull());
    }
};

LINTRA_TEST_MAIN(TestComposerSupport)
#include "TestComposerSupport.moc"
