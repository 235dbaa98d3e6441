#include "attachments/AttachmentEvent.h"
#include "attachments/AttachmentTestSupport.h"
#include "attachments/rows/AttachmentContainer.h"
#include "attachments/rows/AttachmentDisplayCommonView.h"
#include "attachments/rows/AttachmentItem.h"
#include "attachments/rows/VideoPipeline.h"
#include "core/config/AppConfig.h"
#include "core/graphics/UIAtlas.h"
#include "core/util/ScreenManager.h"
#include "support/Sandbox.h"
#include "view/ui/custom/base/Ui.h"
#include "support/SuiteMain.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace attachmenttest;

namespace {
QString picture(const QString& name, const QColor& colour, const QSize& size = {120, 90})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = QDir::home().filePath(QStringLiteral("picked/") + name);
    QDir().mkpath(QFileInfo(path).path());
    return image.save(path) ? path : QString();
}

Attachment local(const QString& path, int id = -1)
{
    Attachment a = Attachment::fromDeviceFile(id, QFileInfo(path));
    // Shown read-only: a draft, so a local video starts nothing.
    a.isDraft = true;
    return a;
}

Attachment storedFile(int id, const QString& url, const QString& title)
{
    return Attachment::fromServer({{"id", id}, {"url", url}, {"fileTitle", title}});
}

bool waitForPictures(const QList<AttachmentItem*>& rows)
{
    return QTest::qWaitFor(
        [&] {
            return std::all_of(rows.begin(), rows.end(),
                               [](const AttachmentItem* r) { return !r->spinnerShown() || r->isProcessing(); });
        },
        10000);
}

void save(QWidget& widget, const QString& name)
{
    widget.adjustSize();
    widget.show();
    QCoreApplication::processEvents();
    const QString folder = testOutputFolder();
    QDir().mkpath(folder);
    QVERIFY(widget.grab().save(folder + QLatin1Char('/') + name));
}
}  // namespace

class TestAttachmentDisplay : public QObject {
    Q_OBJECT
    std::unique_ptr<RowWiring> w;

private slots:
    void init()
    {
        w = std::make_unique<RowWiring>();
        QVERIFY(w->start());
    }
    void cleanup() { w.reset(); }

    void anEmptyListAddsNoRow()
    {
        AttachmentDisplayCommonView view;
        view.setAttachmentList({});
        QCOMPARE(view.rows().size(), 0);
        QCOMPARE(view.findChildren<AttachmentItem*>().size(), 0);
    }

    // The settings in force when the list is written make the rows; writing again appends.
    void settingsApplyToTheRowsMadeAfterThem()
    {
        AttachmentDisplayCommonView view;
        view.setThumbSize(40);
        view.setFontSize(18);
        view.setHasBackground(false);
        view.setAttachmentList({storedFile(1, "http://127.0.0.1:1/a/one.mp3", "One")});
        view.setThumbSize(100);
        view.setFontSize(30);
        view.setHasBackground(true);
        view.setDisplayedLines(true);
        QCOMPARE(view.rows().size(), 1);
        AttachmentItem* first = view.rows().first();
        QCOMPARE(first->thumbSide(), 40);
        QCOMPARE(first->label()->font().pixelSize(), Ui::font(18).pixelSize());
        QVERIFY(!first->hasBackground());
        QVERIFY(first->label()->wordWrap());

        view.setAttachmentList({storedFile(2, "http://127.0.0.1:1/a/two.pdf", "Two")});
        QCOMPARE(view.rows().size(), 2);
        AttachmentItem* second = view.rows().last();
        QCOMPARE(second->thumbSide(), 100);
        QVERIFY(second->hasBackground());
        QVERIFY(!second->label()->wordWrap());
        QCOMPARE(first->thumbSide(), 40);
        for (const AttachmentItem* row : view.rows())
            QVERIFY(!row->hasDeleteButton());

        view.clear();
        QCOMPARE(view.rows().size(), 0);
    }

    // A kept item's local video, new or still marked processing, is shown, never sent again
    // from a screen that only reads it; in a list and in an album alike.
    void aLocalVideoShownReadOnlyUploadsNothing_data()
    {
        QTest::addColumn<QString>("displayType");
        QTest::addColumn<bool>("processing");
        QTest::newRow("list, new") << AttachmentDisplayType::LIST << false;
        QTest::newRow("list, still processing") << AttachmentDisplayType::LIST << true;
        QTest::newRow("album, still processing") << AttachmentDisplayType::ALBUM << true;
    }
    void aLocalVideoShownReadOnlyUploadsNothing()
    {
        QFETCH(QString, displayType);
        QFETCH(bool, processing);
        w->server.on(QStringLiteral("uploadProcess"), TestResponse::ok());
        Attachment video = Attachment::fromDeviceFile(-1, QFileInfo(deviceFile("kept.mp4", "video bytes")));
        video.mode = QStringLiteral("message");
        video.dcodeId = QStringLiteral("D1");
        video.isProcessing = processing;
        AttachmentDisplayCommonView view;
        view.setAttachmentDisplayType(displayType);
        view.setAttachmentList({video});
        QCOMPARE(view.rows().size(), 1);
        AttachmentItem* row = view.rows().first();
        QVERIFY(!row->isProcessing());
        QVERIFY(!row->pipeline());
        QVERIFY(waitForPictures(view.rows()));
        QVERIFY(!row->spinnerShown());
        QVERIFY(w->server.requests(QStringLiteral("uploadProcess")).isEmpty());
    }

    // Album: only pictures and videos get a tile, three to a line, in order; a PDF or a song
    // between two pictures takes no place.
    void theAlbumGrid()
    {
        AttachmentDisplayCommonView view;
        view.setAttachmentDisplayType(AttachmentDisplayType::ALBUM);
        view.setThumbSize(60);
        const QList<Attachment> list{local(picture("a.png", Qt::red)),
                                     storedFile(2, "http://127.0.0.1:1/a/menu.pdf", "Menu"),
                                     storedFile(3, "http://127.0.0.1:1/a/song.mp3", "Song"),
                                     local(picture("b.jpg", Qt::green)),
                                     local(deviceFile("clip.mp4", "x")),
                                     local(picture("c.png", Qt::blue)),
                                     local(picture("d.png", Qt::yellow))};
        view.setAttachmentList(list);
        QStringList names;
        QList<QPoint> cells;
        for (const AttachmentItem* tile : view.rows()) {
            names << tile->attachment().title;
            cells << view.tileCell(tile);
            QVERIFY(!tile->label());
            QVERIFY(!tile->hasDeleteButton());
            QCOMPARE(tile->displayType(), AttachmentDisplayType::ALBUM);
        }
        QCOMPARE(names, (QStringList{"a.png", "b.jpg", "clip.mp4", "c.png", "d.png"}));
        QCOMPARE(cells, (QList<QPoint>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}));
        QVERIFY(waitForPictures(view.rows()));
        QCOMPARE(view.rows().at(2)->iconName(), QStringLiteral("Video_attachment"));
        QVERIFY(!view.rows().at(0)->thumbnail().isNull());
    }

    // A tap on a read-only row bubbles OPEN_ATTACHMENT to the screen that holds the block.
    void aTapReachesTheScreen()
    {
        QWidget screen;
        auto* view = new AttachmentDisplayCommonView(&screen);
        view->setAttachmentList({storedFile(8, "http://127.0.0.1:1/a/song.mp3", "Song")});
        QList<AttachmentEvent> heard;
        QObject ctx;
        EventDispatcher::of(&screen)->listen<AttachmentEvent>(AttachmentEvent::OPEN_ATTACHMENT, &ctx,
                                                              [&](const AttachmentEvent& e) { heard << e; });
        view->rows().first()->tap();
        QCOMPARE(heard.size(), 1);
        QCOMPARE(heard[0].attachment->id, 8);
    }

    // Pictures to look at: the composer list with each kind of row and a video in each
    // state of its way, and the read-only album, in both languages.
    void screenshots_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("prefix");  // of the titles
        QTest::newRow("english") << "english"
                                 << "";
        QTest::newRow("chinese") << "chinese" << QStringLiteral("班级旅行");
    }
    void screenshots()
    {
        QFETCH(QString, language);
        QFETCH(QString, prefix);
        ScreenManager::init(960, 640, 960, 640);
        QVERIFY(UIAtlas::assetBase().isLoaded() || UIAtlas::assetBase().loadSheetNow(UIAtlas::SHEET_NAME));
        if (language != AppConfig::selectedLanguage())
            AppConfig::changeLanguage(language);
        QCOMPARE(AppConfig::selectedLanguage(), language);

        // Each video's name says where the server holds it.
        w->server.on(QStringLiteral("uploadProcess"), [](const HttpRequest& r) {
            return r.field("fileName").contains("uploading") ? TestResponse::silence() : TestResponse::ok();
        });
        w->server.on(QStringLiteral("convertVideo"), [this](const HttpRequest& r) {
            const QString name = r.field("fileName");
            if (name.contains("converting"))
                return TestResponse::silence();
            if (name.contains("refused"))
                return TestResponse::failure("no", 0);
            const QString path = "public/assets/media/centre/D1/" + VideoPipeline::convertedName(name);
            if (name.contains("downloading"))
                w->server.serveFile(path, TestResponse::silence());
            else
                w->server.serveFile(path, QByteArray("mp4"), 200, "video/mp4");
            return TestResponse::ok();
        });

        QWidget page;
        page.setFixedWidth(640);
        Ui::setBackground(&page, 0xFFFFFF);
        auto* column = new QVBoxLayout(&page);
        auto* list = new AttachmentContainer(&page);
        column->addWidget(list);
        list->addExistingAttachments({storedFile(31, "http://127.0.0.1:1/a/menu.pdf", prefix + "Menu.pdf")}, true);
        list->addAttachmentToList(picture(prefix + "Hats.png", QColor(0x3F, 0x88, 0xC5), {160, 100}), "classNews", "D1");
        list->addAttachmentToList(deviceFile(prefix + "Notes.docx", "doc"), "classNews", "D1");
        list->addAttachmentToList(deviceFile(prefix + "Song.mp3", "mp3"), "classNews", "D1");
        for (const char* state : {"uploading", "converting", "downloading", "done", "refused"})
            list->addAttachmentToList(deviceFile(prefix + QString::fromLatin1(state) + ".mp4", "video"), "classNews", "D1");
        const QList<AttachmentItem*> rows = list->rows();
        QVERIFY(QTest::qWaitFor(
            [&] {
                return rows.at(4)->stage() == "uploading" && rows.at(5)->stage() == "converting" &&
                       rows.at(6)->stage() == "downloading" && !rows.at(7)->isProcessing() && rows.at(8)->errorAttachment() &&
                       !rows.at(1)->thumbnail().isNull();
            },
            20000));
        QCOMPARE(rows.at(8)->labelText(), VideoPipeline::CONVERSION_ERROR);
        for (int i = 4; i < 7; ++i)
            QVERIFY(rows.at(i)->spinnerShown());
        QVERIFY(list->checkProcessingAndErrorAttachments());
        save(page, QStringLiteral("attachments-composer-%1.png").arg(language));

        QWidget albumPage;
        albumPage.setFixedWidth(640);
        Ui::setBackground(&albumPage, 0xFFFFFF);
        auto* albumColumn = new QVBoxLayout(&albumPage);
        auto* album = new AttachmentDisplayCommonView(&albumPage);
        album->setAttachmentDisplayType(AttachmentDisplayType::ALBUM);
        album->setThumbSize(Ui::px(180));
        album->setAttachmentList({local(picture("r.png", QColor(0xE5, 0x39, 0x35))),
                                  local(picture("g.png", QColor(0x43, 0xA0, 0x47), {90, 160})),
                                  storedFile(2, "http://127.0.0.1:1/a/menu.pdf", "Menu"), local(deviceFile("clip.mp4", "x")),
                                  local(picture("b.png", QColor(0x1E, 0x88, 0xE5)))});
        auto* details = new AttachmentDisplayCommonView(&albumPage);
        details->setFontSize(24);
        details->setAttachmentList({storedFile(5, "http://127.0.0.1:1/a/menu.pdf", prefix + "Menu.pdf"),
                                    storedFile(6, "http://127.0.0.1:1/a/song.mp3", prefix + "Song.mp3")});
        albumColumn->addWidget(album);
        albumColumn->addWidget(details);
        QVERIFY(waitForPictures(album->rows()));
        save(albumPage, QStringLiteral("attachments-readonly-%1.png").arg(language));
    }
};

LINTRA_TEST_MAIN(TestAttachmentDisplay)
#include "TestAttachmentDisplay.moc"
