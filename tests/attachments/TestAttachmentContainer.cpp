#include "attachments/AttachmentEvent.h"
#include "attachments/AttachmentTestSupport.h"
#include "attachments/rows/AttachmentContainer.h"
#include "attachments/rows/AttachmentItem.h"
#include "attachments/rows/VideoPipeline.h"
#include "core/config/AppConfig.h"
#include "core/files/AttachmentType.h"
#include "core/files/FileManager.h"
#include "inbox/InboxType.h"
#include "support/SuiteMain.h"

#include <QAbstractButton>
#include <QImage>
#include <QPointer>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace attachmenttest;

namespace {
// Every event of the container's own dispatcher and of its parent (where bubbling ones go).
struct ContainerEvents {
    QWidget host;
    AttachmentContainer* list = new AttachmentContainer(&host);
    QObject ctx;
    QList<AttachmentEvent> own;
    QList<AttachmentEvent> bubbled;

    ContainerEvents()
    {
        for (const QString& t : {AttachmentEvent::ATTACHMENT_ITEM_ADDED, AttachmentEvent::UPDATE_ATTACHMENT_CHECKING_PROCESS})
            EventDispatcher::of(list)->listen<AttachmentEvent>(t, &ctx, [this](const AttachmentEvent& e) { own << e; });
        for (const QString& t : {AttachmentEvent::DELETE_ATTACHMENT_ON_SERVER, AttachmentEvent::DELETE_COMMUNICATION_ATTACHMENT,
                                 AttachmentEvent::DELETE_LOG_ATTACHMENT, AttachmentEvent::DELETE_ATTACHMENT,
                                 AttachmentEvent::ATTACHMENT_ITEM_DELETED})
            EventDispatcher::of(&host)->listen<AttachmentEvent>(t, &ctx, [this](const AttachmentEvent& e) { bubbled << e; });
    }
    QStringList bubbledTypes() const
    {
        QStringList out;
        for (const AttachmentEvent& e : bubbled)
            out << e.type();
        return out;
    }
    int ownCount(const QString& type) const
    {
        return int(std::count_if(own.begin(), own.end(), [&](const AttachmentEvent& e) { return e.type() == type; }));
    }
};

Attachment stored(int id, const QString& name)
{
    return Attachment::fromServer({{"id", id},
                                   {"url", QStringLiteral("http://127.0.0.1:1/media/D1/") + name},
                                   {"fileTitle", name},
                                   {"filename", name},
                                   {"fileType", "PDF"}});
}

QList<int> ids(const QList<Attachment>& list)
{
    QList<int> out;
    for (const Attachment& a : list)
        out << a.id;
    return out;
}

QList<int> rowIds(const AttachmentContainer& c)
{
    QList<int> out;
    for (const AttachmentItem* r : c.rows())
        out << r->attachment().id;
    return out;
}

// Each picture of a long list in its own colour, 12 degrees of hue apart.
QColor colourOf(int i) { return QColor::fromHsv((i * 12) % 360, 255, 230); }

// n stored pictures (ids 200, 201 ...) whose device copies lie in the cache already, as after
// an earlier opening.
QList<Attachment> cachedPictures(int n)
{
    QList<Attachment> out;
    for (int i = 0; i < n; ++i) {
        const QString url = QStringLiteral("http://127.0.0.1:1/media/D1/colour%1.png").arg(i);
        const QString path = FileManager::getLocalFilePath(url);
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(colourOf(i));
        QDir().mkpath(QFileInfo(path).path());
        if (!picture.save(path, "PNG"))
            return {};
        out << Attachment::fromServer(
            {{"id", 200 + i}, {"url", url}, {"fileType", "Picture"}, {"fileTitle", QStringLiteral("Colour %1.png").arg(i)}});
    }
    return out;
}

int shownRows(const AttachmentContainer& c)
{
    const QList<AttachmentItem*> rows = c.rows();
    return int(std::count_if(rows.begin(), rows.end(), [](const AttachmentItem* r) { return !r->isHidden(); }));
}

bool allDrawn(const AttachmentContainer& c)
{
    const QList<AttachmentItem*> rows = c.rows();
    return std::all_of(rows.begin(), rows.end(), [](const AttachmentItem* r) { return !r->thumbnail().isNull(); });
}

// The list laid out on screen, as a composer shows it.
void showOnScreen(ContainerEvents& c)
{
    auto* box = new QVBoxLayout(&c.host);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(c.list);
    box->addStretch();
    c.host.resize(600, 900);
    c.host.show();
    QCoreApplication::processEvents();
}
}  // namespace

class TestAttachmentContainer : public QObject {
    Q_OBJECT
    std::unique_ptr<RowWiring> w;

private slots:
    void init()
    {
        w = std::make_unique<RowWiring>();
        QVERIFY(w->start());
    }
    void cleanup() { w.reset(); }

    // A new attachment takes -(n + 1), n counting every row shown, stored ones included.
    void newIdsCountEveryRow_data()
    {
        QTest::addColumn<int>("storedRows");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("new item") << 0 << QList<int>{-1, -2};
        QTest::newRow("two stored") << 2 << QList<int>{-3, -4};
    }
    void newIdsCountEveryRow()
    {
        QFETCH(int, storedRows);
        QFETCH(QList<int>, expected);
        ContainerEvents c;
        QList<Attachment> old;
        for (int i = 0; i < storedRows; ++i)
            old << stored(100 + i, QStringLiteral("old%1.pdf").arg(i));
        c.list->addExistingAttachments(old, true);
        QVERIFY(c.list->addAttachmentToList(deviceFile("a.pdf", "%PDF-1"), "classNews", "D1"));
        QVERIFY(c.list->addAttachmentToList(deviceFile("b b.jpg", "not really"), "classNews", "D1"));
        const QList<int> all = rowIds(*c.list);
        QCOMPARE(all.mid(storedRows), expected);
        const Attachment added = c.list->rows().last()->attachment();
        QCOMPARE(added.mode, QStringLiteral("classNews"));
        QCOMPARE(added.dcodeId, QStringLiteral("D1"));
        QCOMPARE(added.title, QStringLiteral("b b.jpg"));
        QVERIFY(added.isLocal());
        QVERIFY(!added.isDraft);
        QCOMPARE(c.ownCount(AttachmentEvent::ATTACHMENT_ITEM_ADDED), storedRows + 2);
        QVERIFY(c.list->hasAttachmentChanges());
    }

    // A path that is no readable file adds nothing and says so.
    void aMissingFileIsRefusedWithAText()
    {
        ContainerEvents c;
        QVERIFY(!c.list->addAttachmentToList(QDir::home().filePath("gone.jpg"), "message", "D1"));
        QVERIFY(c.list->notice().contains(QStringLiteral("gone.jpg")));
        QVERIFY(!c.list->addAttachmentToList(QDir::homePath(), "message", "D1"));
        QVERIFY(!c.list->addAttachmentToList(QString(), "message", "D1"));
        QCOMPARE(c.list->count(), 0);
        QVERIFY(c.own.isEmpty());
        QVERIFY(!c.list->notice().isEmpty());
    }

    // The refusal speaks the selected language and names the file as it was given.
    void aMissingFileIsRefusedInTheSelectedLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("English") << AppConfig::ENGLISH_LANGUAGE
                                 << "The file 50% [file].jpg cannot be attached: it is not a readable file.";
        QTest::newRow("Chinese") << AppConfig::CHINESE_LANGUAGE << "无法添加文件 50% [file].jpg：它不是可读取的文件。";
    }
    void aMissingFileIsRefusedInTheSelectedLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, expected);
        const auto english = qScopeGuard([] { AppConfig::changeLanguage(AppConfig::ENGLISH_LANGUAGE); });
        AppConfig::changeLanguage(language);
        QCOMPARE(AppConfig::selectedLanguage(), language);
        ContainerEvents c;
        QVERIFY(!c.list->addAttachmentToList(QDir::home().filePath("50% [file].jpg"), "message", "D1"));
        QCOMPARE(c.list->notice(), expected);
    }

    // A failure's text stays until the teacher goes on: the next file added or row removed
    // takes it away.
    void aNoticeGoesAtTheNextChange()
    {
        ContainerEvents c;
        c.list->setModule(InboxType::COMMUNICATION);
        c.list->addExistingAttachments({stored(1, "one.pdf"), stored(2, "two.pdf")}, true);
        QVERIFY(!c.list->addAttachmentToList(QDir::home().filePath("gone.jpg"), "message", "D1"));
        QVERIFY(!c.list->notice().isEmpty());
        QVERIFY(c.list->addAttachmentToList(deviceFile("here.pdf", "%PDF"), "message", "D1"));
        QCOMPARE(c.list->notice(), QString());

        c.list->rows().at(0)->deleteButton()->click();
        QVERIFY(c.list->deletionFailed(1, QStringLiteral("The file could not be deleted.")));
        QCOMPARE(c.list->notice(), QStringLiteral("The file could not be deleted."));
        c.list->rows().at(2)->deleteButton()->click();
        QCOMPARE(c.list->notice(), QString());
        QCOMPARE(rowIds(*c.list), (QList<int>{1, 2}));
    }

    // Removing a stored row asks its module's server deletion and marks the item changed;
    // removing a new one asks nothing.
    void removalByModule_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("expected");
        QTest::newRow("class news") << QString() << "deleteAttachmentOnServer";
        QTest::newRow("message") << InboxType::COMMUNICATION << "deleteCommunicationAttachment";
        QTest::newRow("daily log") << InboxType::DAILY_LOG << "deleteDailyLogAttachment";
    }
    void removalByModule()
    {
        QFETCH(QString, module);
        QFETCH(QString, expected);
        ContainerEvents c;
        c.list->setModule(module);
        c.list->addExistingAttachments({stored(7, "seven.pdf"), stored(8, "eight.pdf")}, true);
        QVERIFY(c.list->addAttachmentToList(deviceFile("new.pdf", "%PDF"), "message", "D1"));
        QCOMPARE(rowIds(*c.list), (QList<int>{7, 8, -3}));
        c.own.clear();

        // The new one first: no request, the item is not changed by it.
        c.list->rows().last()->deleteButton()->click();
        QCOMPARE(rowIds(*c.list), (QList<int>{7, 8}));
        QVERIFY(!c.list->isDirty());
        QCOMPARE(c.bubbledTypes(), QStringList{"attachmentItemDeleted"});
        QCOMPARE(c.ownCount(AttachmentEvent::ATTACHMENT_ITEM_ADDED), 1);
        QCOMPARE(c.own.last().attachment->id, -3);
        QVERIFY(!c.list->hasAttachmentChanges());

        c.bubbled.clear();
        QVERIFY(c.list->rows().first()->hasDeleteButton());
        c.list->rows().first()->deleteButton()->click();
        QCOMPARE(rowIds(*c.list), QList<int>{8});
        QCOMPARE(c.bubbledTypes(), (QStringList{expected, "attachmentItemDeleted"}));
        QCOMPARE(c.bubbled.first().attachment->id, 7);
        QVERIFY(c.list->isDirty());
        QVERIFY(!c.list->hasAttachmentChanges());
        QCOMPARE(c.own.last().type(), AttachmentEvent::ATTACHMENT_ITEM_ADDED);
        QCOMPARE(c.own.last().attachment->id, 7);
    }

    // A refused deletion puts the row back where it stood, with the text; a done one is
    // forgotten, so it cannot come back.
    void aRefusedDeletionRestoresTheRow()
    {
        ContainerEvents c;
        c.list->setModule(InboxType::COMMUNICATION);
        c.list->addExistingAttachments({stored(1, "one.pdf"), stored(2, "two.pdf"), stored(3, "three.pdf")}, true);
        c.list->setIsDirty(false);
        c.list->rows().at(1)->deleteButton()->click();
        c.list->rows().at(1)->deleteButton()->click();
        QCOMPARE(rowIds(*c.list), QList<int>{1});
        c.list->deletionDone(3);
        QVERIFY(!c.list->deletionFailed(3, QStringLiteral("late")));
        QVERIFY(!c.list->deletionFailed(99, QStringLiteral("never removed")));
        QCOMPARE(c.list->notice(), QString());

        QVERIFY(c.list->deletionFailed(2, QStringLiteral("The file could not be deleted.")));
        QCOMPARE(rowIds(*c.list), (QList<int>{1, 2}));
        QCOMPARE(c.list->notice(), QStringLiteral("The file could not be deleted."));
        QVERIFY2(c.list->isDirty(), "the deletion of 3 went through");
        QVERIFY(c.list->rows().at(1)->hasDeleteButton());
        QCOMPARE(c.list->rows().at(1)->attachment().title, QStringLiteral("two.pdf"));
        QCOMPARE(c.own.last().attachment->id, 2);
    }

    // The only removal refused: the item counts as unchanged again.
    void aRefusedOnlyDeletionLeavesTheItemUnchanged()
    {
        ContainerEvents c;
        c.list->addExistingAttachments({stored(1, "one.pdf"), stored(2, "two.pdf")}, true);
        c.list->rows().at(0)->deleteButton()->click();
        QVERIFY(c.list->isDirty());
        QVERIFY(c.list->deletionFailed(1, QStringLiteral("no")));
        QCOMPARE(rowIds(*c.list), (QList<int>{1, 2}));
        QVERIFY(!c.list->isDirty());
    }

    // A removal frees a place but not its id: the next file takes the next id no row holds.
    // Each delete button removes its own row, and a redraw leaves each row its own attachment.
    void idsStayUniqueAfterARemoval()
    {
        ContainerEvents c;
        QVERIFY(c.list->addAttachmentToList(deviceFile("a.pdf", "a"), "classNews", "D1"));
        QVERIFY(c.list->addAttachmentToList(deviceFile("b.pdf", "b"), "classNews", "D1"));
        c.list->rows().first()->deleteButton()->click();
        QVERIFY(c.list->addAttachmentToList(deviceFile("c.pdf", "c"), "classNews", "D1"));
        QCOMPARE(rowIds(*c.list), (QList<int>{-2, -3}));
        c.list->updateDisplayAttachments();
        QCOMPARE(c.list->rows().at(0)->attachment().title, QStringLiteral("b.pdf"));
        QCOMPARE(c.list->rows().at(1)->attachment().title, QStringLiteral("c.pdf"));
        c.list->rows().at(1)->deleteButton()->click();
        QCOMPARE(c.list->count(), 1);
        QCOMPARE(c.list->rows().at(0)->attachment().title, QStringLiteral("b.pdf"));
    }

    // What the host saves: copies in row order; a row in error left out; a video still
    // processing cancelled and kept, still marked processing; sending is held only by it.
    void whatTheHostSaves()
    {
        ContainerEvents c;
        QCOMPARE(c.list->attachments(), QList<Attachment>{});
        QVERIFY(!c.list->checkProcessingAndErrorAttachments());

        // An unreadable video gives up at its first upload: a row in error.
        QVERIFY(c.list->addAttachmentToList(deviceFile("broken.mp4", ""), "classNews", "D1"));
        AttachmentItem* broken = c.list->rows().last();
        QVERIFY(QTest::qWaitFor([&] { return broken->errorAttachment(); }, 5000));
        QCOMPARE(broken->labelText(), VideoPipeline::UPLOAD_ERROR);
        QVERIFY(!c.list->checkProcessingAndErrorAttachments());
        // The message limit leaves the failed row out of its count; the news limit counts rows.
        QCOMPARE(c.list->count(), 1);
        QCOMPARE(c.list->countWithoutFailed(), 0);

        // Offline: a video waits at the gate, processing.
        w->monitor.setAvailable(false);
        QVERIFY(c.list->addAttachmentToList(deviceFile("clip.mp4", "not yet a real video"), "classNews", "D1"));
        QVERIFY(c.list->addAttachmentToList(deviceFile("note.pdf", "%PDF"), "classNews", "D1"));
        QVERIFY(c.list->checkProcessingAndErrorAttachments());
        QVERIFY(c.ownCount(AttachmentEvent::UPDATE_ATTACHMENT_CHECKING_PROCESS) >= 2);
        QCOMPARE(c.list->countWithoutFailed(), 2);  // a row still processing counts

        const QList<Attachment> saved = c.list->attachments();
        QCOMPARE(ids(saved), (QList<int>{-2, -3}));
        QVERIFY(saved.at(0).isProcessing);
        QVERIFY(c.list->rows().at(1)->pipeline()->cancelled());
        QVERIFY(!saved.at(1).isProcessing);
        // A cancel leaves the row's mark as it was.
        QVERIFY(c.list->checkProcessingAndErrorAttachments());
        QVERIFY(w->server.requests(QStringLiteral("uploadProcess")).isEmpty());
    }

    // What a composer keeps while it stays open: the same copies the host saves, a row in
    // error left out, and a video still processing goes on (its copy marked processing).
    void whatTheComposerKeepsLeavesTheVideoGoing()
    {
        ContainerEvents c;
        QVERIFY(c.list->addAttachmentToList(deviceFile("broken.mp4", ""), "classNews", "D1"));
        AttachmentItem* broken = c.list->rows().last();
        QVERIFY(QTest::qWaitFor([&] { return broken->errorAttachment(); }, 5000));
        w->monitor.setAvailable(false);
        QVERIFY(c.list->addAttachmentToList(deviceFile("clip.mp4", "not yet a real video"), "classNews", "D1"));
        QVERIFY(c.list->addAttachmentToList(deviceFile("note.pdf", "%PDF"), "classNews", "D1"));
        const QList<Attachment> kept = c.list->currentAttachments();
        QCOMPARE(ids(kept), (QList<int>{-2, -3}));
        QVERIFY(kept.at(0).isProcessing);
        QCOMPARE(kept.at(0).file, c.list->rows().at(1)->attachment().file);
        QVERIFY(!c.list->rows().at(1)->pipeline()->cancelled());
        QVERIFY(c.list->rows().at(1)->isProcessing());
        QVERIFY(c.list->checkProcessingAndErrorAttachments());
    }

    // A copy of a video whose processing was cancelled starts again from the upload when it
    // is shown again; a stored video never starts.
    void aCancelledCopyStartsAgain()
    {
        ContainerEvents c;
        w->monitor.setAvailable(false);
        QVERIFY(c.list->addAttachmentToList(deviceFile("clip.mp4", "x"), "message", "D1"));
        const QList<Attachment> copies = c.list->attachments();
        Attachment storedVideo =
            Attachment::fromServer({{"id", 5}, {"url", "http://127.0.0.1:1/media/D1/v.mp4"}, {"fileType", "Video"}});

        ContainerEvents again;
        again.list->addExistingAttachments(copies + QList<Attachment>{storedVideo}, true);
        QVERIFY(again.list->rows().at(0)->isProcessing());
        QCOMPARE(again.list->rows().at(0)->stage(), QStringLiteral("uploading"));
        QVERIFY(!again.list->rows().at(0)->pipeline()->cancelled());
        QVERIFY(!again.list->rows().at(1)->isProcessing());
        QVERIFY(!again.list->rows().at(1)->pipeline());
    }

    // A video turned on the server: its row takes the new address and file name and becomes
    // a stored draft without its device copy.
    void aRotatedVideoTakesItsNewAddress()
    {
        ContainerEvents c;
        Attachment video =
            Attachment::fromServer({{"id", 9}, {"url", "http://127.0.0.1:1/media/D1/v_classNews_1.mp4"}, {"fileType", "Video"}});
        c.list->addExistingAttachments({stored(4, "four.pdf"), video}, false);
        Attachment rotated = video;
        rotated.url = QStringLiteral("http://127.0.0.1:1/media/D1/v_classNews_1_r90.mp4");
        c.list->updateDisplayAttachments(rotated, video.url);
        const Attachment shown = c.list->rows().at(1)->attachment();
        QCOMPARE(shown.url, rotated.url);
        QCOMPARE(shown.name, QStringLiteral("v_classNews_1_r90.mp4"));
        QVERIFY(shown.isDraft);
        QVERIFY(shown.file.isEmpty());
        QVERIFY(c.list->rows().at(1)->hasDeleteButton());
        QCOMPARE(c.list->rows().at(0)->attachment().url, stored(4, "four.pdf").url);
        QVERIFY(!c.list->rows().at(0)->attachment().isDraft);
    }

    // A composer's own video, converted and rotated on the server: its row takes the rotated
    // file's stored state, so the list to send holds it as the server's file (nothing left to
    // upload from an emptied path). Only the row of that id and earlier address changes: a
    // row handed back with the same id keeps its own file.
    void aRotatedComposerVideoIsTheServersFile()
    {
        ContainerEvents c;
        Attachment video = Attachment::fromDeviceFile(-1, QFileInfo(deviceFile("clip_classNews_1.mp4", "converted")));
        video.converted = true;
        video.mode = QStringLiteral("classNews");
        const Attachment other = Attachment::fromDeviceFile(-1, QFileInfo(deviceFile("b.jpg", "b")));
        c.list->addExistingAttachments({other, video}, false);
        QVERIFY(!c.list->rows().at(1)->isProcessing());
        Attachment rotated = video;
        rotated.file.clear();
        rotated.url = QStringLiteral("http://127.0.0.1:1/media/D1/rotated_clip_classNews_1.mp4");
        rotated.isDraft = true;
        rotated.origin = Attachment::Origin::Server;
        c.list->updateDisplayAttachments(rotated, video.url);

        const QList<Attachment> sent = c.list->attachments();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[0].url, other.url);
        QCOMPARE(sent[0].file, other.file);
        QVERIFY(sent[0].isLocal());
        QCOMPARE(sent[1].url, rotated.url);
        QCOMPARE(sent[1].name, QStringLiteral("rotated_clip_classNews_1.mp4"));
        QVERIFY(!sent[1].isLocal());
        QVERIFY(sent[1].isDraft);
        QVERIFY(sent[1].file.isEmpty());
        QVERIFY(!c.list->rows().at(1)->isProcessing());
    }

    // A picture turned in the viewer: the row with its id and address takes the new rotation
    // and keeps its device file, so the list to send carries the turn; a row that only shares
    // the id stays as it was.
    void aTurnedPictureKeepsItsRotation()
    {
        ContainerEvents c;
        QVERIFY(c.list->addAttachmentToList(deviceFile("a.jpg", "a"), "classNews", "D1"));
        QVERIFY(c.list->addAttachmentToList(deviceFile("b.jpg", "b"), "classNews", "D1"));
        c.list->rows().first()->deleteButton()->click();
        QVERIFY(c.list->addAttachmentToList(deviceFile("c.jpg", "c"), "classNews", "D1"));
        QCOMPARE(rowIds(*c.list), (QList<int>{-2, -3}));
        Attachment turned = c.list->rows().at(1)->attachment();
        QCOMPARE(turned.type, AttachmentType::PICTURE);
        turned.rotation = 270;
        c.list->updateDisplayAttachments(turned);
        const QList<Attachment> sent = c.list->attachments();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[0].rotation, 0);
        QCOMPARE(sent[0].title, QStringLiteral("b.jpg"));
        QCOMPARE(sent[1].rotation, 270);
        QCOMPARE(sent[1].url, turned.url);
        QCOMPARE(sent[1].file, turned.file);
        QVERIFY(!sent[1].file.isEmpty());
    }

    // A save came back: the stored rows and the new rows whose files it registered give way
    // to the saved list; a file added since and a file skipped on the way stay new, as they
    // were, after the saved ones.
    void takeSavedKeepsTheFilesItDidNotRegister()
    {
        ContainerEvents c;
        c.list->addExistingAttachments({stored(1, "kept.pdf")}, true);
        const QString taken = deviceFile("taken.pdf", "%PDF-1");
        const QString skipped = deviceFile("skipped.pdf", "%PDF-1");
        const QString late = deviceFile("late.pdf", "%PDF-1");
        for (const QString& f : {taken, skipped, late})
            QVERIFY(c.list->addAttachmentToList(f, "classNews", "D1"));
        QCOMPARE(rowIds(*c.list), (QList<int>{1, -2, -3, -4}));
        c.list->takeSaved({stored(1, "kept.pdf"), stored(70, "taken.pdf")}, {taken});
        QCOMPARE(rowIds(*c.list), (QList<int>{1, 70, -3, -4}));
        QCOMPARE(c.list->rows().at(2)->attachment().file, skipped);
        QCOMPARE(c.list->rows().at(3)->attachment().file, late);
        QVERIFY(c.list->rows().at(1)->attachment().isDraft);
        QVERIFY(c.list->hasAttachmentChanges());
        QVERIFY(QTest::qWaitFor([&] { return c.list->findChildren<AttachmentItem*>().size() == 4; }, 5000));
    }

    // Fifty stored pictures: every row, its attachment and its event are there when the call
    // returns, but the rows are shown (and their thumbnails asked for) a few at a time on the
    // following turns, in their order, each thumbnail landing in its own row.
    void aLongListIsShownInSlicesInItsOrder()
    {
        ContainerEvents c;
        showOnScreen(c);
        const QList<Attachment> pictures = cachedPictures(50);
        QCOMPARE(pictures.size(), 50);
        c.list->addExistingAttachments(pictures, true);
        QCOMPARE(rowIds(*c.list), ids(pictures));
        QCOMPARE(ids(c.list->currentAttachments()), ids(pictures));
        QCOMPARE(c.ownCount(AttachmentEvent::ATTACHMENT_ITEM_ADDED), 50);
        QVERIFY(c.list->rows().at(7)->hasDeleteButton());

        QCOMPARE(shownRows(*c.list), AttachmentContainer::FIRST_SLICE_ROWS);
        QCOMPARE(c.list->rowsPending(), 50 - AttachmentContainer::FIRST_SLICE_ROWS);
        for (int i = 0; i < 50; ++i) {
            const AttachmentItem* row = c.list->rows().at(i);
            const bool first = i < AttachmentContainer::FIRST_SLICE_ROWS;
            QCOMPARE(row->thumbnailHeld(), !first);
            QCOMPARE(row->isHidden(), !first);
        }
        QCoreApplication::processEvents();
        QVERIFY2(shownRows(*c.list) < 50, "one turn showed the whole list");

        QVERIFY(QTest::qWaitFor([&] { return c.list->rowsPending() == 0 && allDrawn(*c.list); }, 10000));
        QCOMPARE(shownRows(*c.list), 50);
        QCOMPARE(rowIds(*c.list), ids(pictures));
        QCoreApplication::processEvents();  // the last layout
        int above = -1;
        for (int i = 0; i < 50; ++i) {
            const AttachmentItem* row = c.list->rows().at(i);
            QVERIFY(!row->spinnerShown());
            QVERIFY(!row->thumbnailHeld());
            QVERIFY2(row->y() > above, qPrintable(QStringLiteral("row %1 is not below the one before").arg(i)));
            above = row->y();
            const QImage drawn = row->thumbnail().toImage();
            QCOMPARE(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2).hue(), colourOf(i).hue());
        }
    }

    // The list closed or emptied before all its rows are shown: the rows still waiting never
    // show, nothing of them comes later, and what is left behaves as before.
    void aListLeftMidwayDropsWhatWaits_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("reset") << "reset";
        QTest::newRow("container deleted") << "deleted";
        QTest::newRow("a waiting row removed") << "row removed";
    }
    void aListLeftMidwayDropsWhatWaits()
    {
        QFETCH(QString, how);
        ContainerEvents c;
        showOnScreen(c);
        const QList<Attachment> pictures = cachedPictures(30);
        QCOMPARE(pictures.size(), 30);
        c.list->addExistingAttachments(pictures, true);
        QVERIFY(c.list->rowsPending() > 0);
        QPointer<AttachmentItem> waiting = c.list->rows().at(20);
        QVERIFY(waiting->isHidden());
        if (how == QLatin1String("reset")) {
            c.list->reset();
            QCOMPARE(c.list->rowsPending(), 0);
            c.list->addExistingAttachments(pictures.mid(0, 2), true);
            QVERIFY(QTest::qWaitFor([&] { return allDrawn(*c.list); }, 10000));
            QCOMPARE(rowIds(*c.list), ids(pictures.mid(0, 2)));
            QVERIFY(!waiting || waiting->isHidden());
        } else if (how == QLatin1String("deleted")) {
            QPointer<AttachmentContainer> list = c.list;
            delete c.list;
            QTest::qWait(200);
            QVERIFY(!list);
            QVERIFY(!waiting);
            QVERIFY(c.host.findChildren<AttachmentItem*>().isEmpty());
        } else {
            QTest::mouseClick(waiting->deleteButton(), Qt::LeftButton);
            QCOMPARE(c.list->count(), 29);
            QVERIFY(QTest::qWaitFor([&] { return c.list->rowsPending() == 0 && allDrawn(*c.list); }, 10000));
            QList<Attachment> left = pictures;
            left.removeAt(20);
            QCOMPARE(rowIds(*c.list), ids(left));
            QCOMPARE(shownRows(*c.list), 29);
            QVERIFY(!waiting || waiting->isHidden());
        }
    }

    void resetEmptiesTheList()
    {
        ContainerEvents c;
        c.list->addExistingAttachments({stored(1, "one.pdf")}, true);
        c.list->rows().first()->deleteButton()->click();
        c.list->addExistingAttachments({stored(2, "two.pdf")}, true);
        c.list->reset();
        QCOMPARE(c.list->count(), 0);
        QVERIFY(c.list->attachments().isEmpty());
        QVERIFY(!c.list->deletionFailed(1, QStringLiteral("after a reset")));
        QVERIFY(c.list->addAttachmentToList(deviceFile("a.pdf", "a"), "classNews", "D1"));
        QCOMPARE(rowIds(*c.list), QList<int>{-1});
    }
};

LINTRA_TEST_MAIN(TestAttachmentContainer)
#include "TestAttachmentContainer.moc"
