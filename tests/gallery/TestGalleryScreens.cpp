// The gallery screens offscreen against the test server: the list pages at the end of its
// grid and makes cells only for the rows on screen; select-all ticks only the teacher's own
// stored items, once each; a confirmed deletion removes the ticked items and a failed one is
// told with the selection kept; the details number and step their items and put a failed
// caption back; the editor prefills what several items share, keeps tags of children the
// roster lacks, waits for the roster and is not sent twice while a save runs; the tagged
// children's popup pages; Browse queues the picked photos and videos into the uploads of
// the shown class and category, whose cells show their progress and then the registered item,
// and a failed upload dropped by the teacher leaves the grid and the store at once.

#include "GalleryTestSupport.h"
#include "classes/ClassEvent.h"
#include "attachments/FindUpload.h"
#include "attachments/UploadAttachment.h"
#include "core/config/AppConfig.h"
#include "core/graphics/UIAtlas.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include <QLabel>
#include "core/database/DbTestSupport.h"
#include "core/files/FileManager.h"
#include "core/util/ScreenManager.h"
#include "gallery/GalleryDetails.h"
#include "gallery/GalleryEdit.h"
#include "support/ImageChecks.h"
#include "classview/ChildItem.h"
#include "gallery/GalleryItem.h"
#include "gallery/GalleryList.h"
#include "gallery/GalleryPopups.h"
#include "gallery/GalleryUploads.h"
#include "gallery/GalleryView.h"
#include "support/SuiteMain.h"
#include "support/ServerUploads.h"
#include "support/fakes/FakeFilePicker.h"
#include "upload/BackgroundProcess.h"
#include "upload/UploadDriver.h"
#include "upload/UploadStore.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/buttons/MyButton.h"
#include "view/ui/custom/list/GroupedGrid.h"
#include "view/ui/custom/pickers/PersonPicker.h"
#include "view/ui/custom/popups/ConfirmationPopup.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QtTest>

using namespace gallerytest;

namespace {
struct Screen : moduletest::ScreenWiring<GalleryWiring> {
    bool start()
    {
        return startScreen([this] { return GalleryWiring::start(); });
    }
};

// A class gallery of `count` items in category 1, every seventh another teacher's.
TestServer::Handler pages(int count)
{
    return [count](const HttpRequest& r) {
        const int offset = r.field("offset").toInt();
        QJsonArray items;
        QStringList all;
        for (int i = 0; i < count; ++i) {
            all << QString::number(i + 1);
            if (i >= offset && i < offset + r.field("limit").toInt())
                items.append(
                    item(i + 1, QStringLiteral("2026-03-01 10:%1:00").arg(59 - i % 60, 2, 10, QChar('0')), 1,
                         {{"teacherId", i % 7 == 3 ? 777 : 501}, {"Description", QStringLiteral("caption %1").arg(i + 1)}}));
        }
        return TestResponse::ok(
            QJsonObject{{"GalleryList", items},
                        {"gallIds", all.join(',')},
                        {"filteredGallIds", all.join(',')},
                        {"categoryLists", QJsonArray{QJsonObject{{"categoryId", 1}, {"categoryName", "Play"}}}}});
    };
}

int storedRows()
{
    return runSql(DBConnection::conn(), QStringLiteral("SELECT COUNT(*) AS n FROM uploads")).result.first().value("n").toInt();
}

// A file of the device that the teacher picks.
QString pickedFile(const QString& name, const QByteArray& bytes = QByteArray(4096, 'x'))
{
    const QString dir = QDir::home().filePath(QStringLiteral("Pictures"));
    QDir().mkpath(dir);
    QFile f(dir + QLatin1Char('/') + name);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return f.fileName();
}

// The main screen's side of the uploads: the registration, the queues, the store and the
// driver, with the gallery module joined to it as the main screen joins it.
struct UploadSide {
    FakeFilePicker picker;
    std::unique_ptr<TestUploads> uploads;
    std::unique_ptr<UploadDriver> driver;

    explicit UploadSide(moduletest::ScreenWiring<GalleryWiring>& w)
    {
        uploads = std::make_unique<TestUploads>(w.server);
        w.teachers().teacher->centre->dcodeId = QStringLiteral("D1");
        w.context.commands().map<CommMediaEvent, UploadAttachment>(CommMediaEvent::PROCESS_UPLOAD);
        w.context.commands().map<CommMediaEvent, FindUpload>(CommMediaEvent::FIND_UPLOAD);
        w.injector().singleton<BackgroundProcessModel>();
        w.injector().singleton<UploadStore>();
        BackgroundProcess::setRetryPauseMs(0);
        driver =
            std::make_unique<UploadDriver>(w.bus(), w.injector().get<BackgroundProcessModel>(), w.injector().get<UploadStore>());
        GalleryModule().jobs()->joinDriver(*driver, {w.injector(), {}, {}, driver.get()});
    }
    ~UploadSide()
    {
        driver.reset();
        BackgroundProcess::setRetryPauseMs(-1);
    }
};

MediaTag tagOf(int id, const QString& name, bool shared = false)
{
    MediaTag t;
    t.id = id;
    t.name = name;
    t.shared = shared;
    return t;
}
}  // namespace

class TestGalleryScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<Screen> w;
    QStringList popups;
    QObject heard;

    GalleryView* view() { return qobject_cast<GalleryView*>(w->nav->activeView()); }
    GalleryList* list() { return view()->galleryList(); }

    // Opens the gallery on `count` items: the first page, then the first category's.
    void open(int count)
    {
        // The device copies of the first pictures, so that they show without a download.
        for (int id = 1; id <= std::min(count, 12); ++id) {
            QImage picture(120, 90, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(id * 25 % 360, 160, 220));
            const QString path = FileManager::getLocalFilePath(mediaUrl(id));
            QDir().mkpath(QFileInfo(path).absolutePath());
            QVERIFY(picture.save(path, "JPG"));
        }
        w->server.on("getGalleryList", pages(count));
        classtest::Heard<GalleryEvent> ended(w->bus(), {GalleryEvent::GET_LIST_COMPLETE, GalleryEvent::GET_LIST_FAILED});
        w->nav->pushView(new GalleryView);
        QVERIFY(ended.waitForCount(2));
        QCOMPARE(ended.types(), QStringList(2, GalleryEvent::GET_LIST_COMPLETE));
        QVERIFY(list()->shownCount() > 0);
        QCOMPARE(w->server.requests("getGalleryList").last().field("categoryId"), QStringLiteral("1"));
        QTest::qWait(50);
    }

private slots:
    void init()
    {
        w = std::make_unique<Screen>();
        QVERIFY(w->start());
        popups.clear();
        w->bus().listen<MessagePopUpEvent>(MessagePopUpEvent::FAILED, &heard,
                                           [this](const MessagePopUpEvent& e) { popups << e.text(); });
    }
    void cleanup() { w.reset(); }

    // A month without items says so over the whole grid, in the app's words for an empty
    // list, and keeps saying so over the grid when the window is laid out again at another
    // size.
    void emptyMonthSaysSo()
    {
        w->server.on("getGalleryList", pages(0));
        classtest::Heard<GalleryEvent> ended(w->bus(), {GalleryEvent::GET_LIST_COMPLETE, GalleryEvent::GET_LIST_FAILED});
        w->nav->pushView(new GalleryView);
        QVERIFY(ended.waitForCount(1));
        QCOMPARE(ended.types().first(), GalleryEvent::GET_LIST_COMPLETE);
        QTest::qWait(100);
        QCOMPARE(list()->shownCount(), 0);
        QLabel* empty = list()->emptyLabel();
        QCOMPARE(empty->text(), AppConfig::sys(msgkey::sys::Text106));
        QVERIFY(!empty->text().isEmpty());
        QCOMPARE(empty->textFormat(), Qt::PlainText);
        QTRY_VERIFY(empty->isVisible());
        QWidget* viewport = list()->grid()->viewport();
        QVERIFY(!viewport->geometry().isEmpty());
        QTRY_COMPARE(empty->geometry(), viewport->geometry());
        QWidget* window = list()->window();
        window->resize(window->width() + 100, window->height() + 120);
        QTRY_COMPARE(empty->geometry(), viewport->geometry());
        QVERIFY(empty->height() > window->height() / 2);
    }

    // Several hundred items: thirty a page, asked again only at the end of the grid, with
    // cell widgets for the rows on screen only.
    void gridPagesAtItsEnd()
    {
        open(300);
        QCOMPARE(list()->shownCount(), 30);
        QVERIFY(list()->grid()->cellWidgetCount() < 30);
        QVERIFY(list()->grid()->paging().armed());
        QCOMPARE(w->after([&] { list()->grid()->scrollToEnd(); }, {GalleryEvent::GET_LIST_COMPLETE}),
                 GalleryEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->server.requests("getGalleryList").last().field("offset"), QStringLiteral("30"));
        QTRY_COMPARE(list()->shownCount(), 60);
        QCOMPARE(list()->shownIds().mid(28, 4), (QList<int>{29, 30, 31, 32}));
    }

    // Select-all ticks the teacher's own stored items only, each once, however it was ticked
    // before; an item unticked after it is not deleted.
    void selectAllTicksOwnStoredItemsOnce()
    {
        open(12);
        Media local;
        local.id = -4;
        local.url = "file:///tmp/picked.jpg";
        local.createdDate = "null";
        w->model().galleryList.prepend(local);
        list()->showMedia(w->model().galleryList, 13);
        list()->setAllTicked(true);
        QCOMPARE(list()->mode(), GalleryList::EDIT_MODE);
        const QList<int> ticked = list()->tickedIds();
        QVERIFY(!ticked.contains(-4));
        QVERIFY(!ticked.contains(4) && !ticked.contains(11));  // another teacher's
        QCOMPARE(ticked.size(), 10);
        list()->toggle(2);
        list()->setAllTicked(true);
        QCOMPARE(list()->tickedIds().count(2), 1);
        list()->toggle(2);
        QVERIFY(!list()->tickedIds().contains(2));
        QVERIFY(list()->editButton()->isEnabled());

        // Edit with one item ticked edits that item itself, starting from its own caption.
        list()->setAllTicked(false);
        list()->toggle(5);
        list()->editButton()->click();
        QTRY_COMPARE(view()->selectedState(), GalleryStates::EDIT);
        QCOMPARE(view()->galleryEdit()->edited().id, 5);
        QVERIFY(view()->galleryEdit()->edited().ids.isEmpty());
        QCOMPARE(view()->galleryEdit()->caption()->input()->text(), QStringLiteral("caption 5"));
    }

    // Delete asks first; OK deletes the ticked items and goes back to browsing. A refused
    // deletion is told and keeps the selection; closing the question deletes nothing.
    void deleteAfterTheQuestion()
    {
        open(12);
        w->server.on("deleteGallery", TestResponse::failure("Locked by the centre"));
        list()->setAllTicked(false);
        list()->setMode(GalleryList::EDIT_MODE);
        list()->toggle(1);
        list()->toggle(2);
        list()->deleteButton()->click();
        DeleteMediaPopup* popup = w->nav->window()->findChild<DeleteMediaPopup*>();
        QVERIFY(popup && popup->isOpen());
        popup->close();  // the back key: no answer, nothing sent
        QTest::qWait(20);
        QVERIFY(w->server.requests("deleteGallery").isEmpty());

        list()->deleteButton()->click();
        QTRY_VERIFY((popup = w->nav->window()->findChild<DeleteMediaPopup*>()) && popup->isOpen());
        QCOMPARE(w->after([&] { emit popup->okButton()->clicked(); }, {GalleryEvent::DELETE_FAILED}),
                 GalleryEvent::DELETE_FAILED);
        QCOMPARE(popups, QStringList{"Locked by the centre"});
        QCOMPARE(list()->tickedIds(), (QList<int>{1, 2}));

        w->server.on("deleteGallery", TestResponse::ok());
        list()->deleteButton()->click();
        QTRY_VERIFY((popup = w->nav->window()->findChild<DeleteMediaPopup*>()) && popup->isOpen() && !popup->answered());
        QCOMPARE(w->after([&] { emit popup->okButton()->clicked(); }, {GalleryEvent::DELETE_DONE}), GalleryEvent::DELETE_DONE);
        QCOMPARE(w->server.requests("deleteGallery").last().field("galleryIds"), QStringLiteral("[{\"id\":1},{\"id\":2}]"));
        QCOMPARE(list()->mode(), GalleryList::BROWSE_MODE);
        QVERIFY(!list()->shownIds().contains(1) && !list()->shownIds().contains(2));
        QCOMPARE(list()->shownCount(), 10);
        QVERIFY(w->model().toDeleteList.isEmpty());
    }

    // The delete question answers with the sheet's OK picture: no English word stands in
    // a Chinese question.
    void deleteQuestionHasNoEnglishWordInChinese()
    {
        QVERIFY(UIAtlas::assetBase().isLoaded() || UIAtlas::assetBase().loadSheetNow(UIAtlas::SHEET_NAME));
        AppConfig::changeLanguage(AppConfig::CHINESE_LANGUAGE);
        DeleteMediaPopup popup;
        AppConfig::changeLanguage(AppConfig::ENGLISH_LANGUAGE);
        QVERIFY(popup.okButton());
        for (const QLabel* label : popup.findChildren<QLabel*>())
            QVERIFY2(label->text().compare(QStringLiteral("OK"), Qt::CaseInsensitive) != 0, "an English OK in the question");
    }

    // The third of twelve reads 3/12 and steps without wrapping; a caption saved on leaving
    // the box that the server refuses is put back, the failure told.
    void detailsStepAndPutAFailedCaptionBack()
    {
        open(12);
        w->server.on("updateGallery", TestResponse::failure("No"));
        GalleryItem* third = list()->cellOf(3);
        QVERIFY(third);
        QTest::mouseClick(list()->grid()->viewport(), Qt::LeftButton, {}, third->geometry().center());
        QTRY_VERIFY(view()->galleryDetails() && view()->selectedState() == GalleryStates::DETAIL);
        GalleryDetails* details = view()->galleryDetails();
        QTRY_VERIFY(details->pictureLoaded() || details->loadFailed());
        QCOMPARE(details->numberLabel()->text(), QStringLiteral("3/12"));
        details->step(1);
        QTRY_COMPARE(details->numberLabel()->text(), QStringLiteral("4/12"));
        QTRY_VERIFY(details->pictureLoaded());
        details->step(-1);
        QTRY_COMPARE(details->numberLabel()->text(), QStringLiteral("3/12"));
        QTRY_VERIFY(details->pictureLoaded());

        details->caption()->input()->setText("  A new caption ");
        QCOMPARE(w->after([&] { details->saveCaption(); }, {GalleryEvent::EDIT_FAILED}), GalleryEvent::EDIT_FAILED);
        QCOMPARE(w->server.requests("updateGallery").last().field("caption"), QStringLiteral("A new caption"));
        QCOMPARE(details->caption()->input()->text(), QStringLiteral("caption 3"));
        QCOMPARE(w->model().list.find(3)->description, QStringLiteral("caption 3"));
        QCOMPARE(popups, QStringList{"No"});
        QVERIFY(details->controlsEnabled());

        // The tag mark opens the editor on this item.
        details->tagButton()->click();
        QTRY_COMPARE(view()->selectedState(), GalleryStates::EDIT);
        QCOMPARE(view()->galleryEdit()->edited().id, 3);
    }

    // Typing a caption, then tapping the tag mark: the tap takes the focus from the box, which
    // sends the caption; the same tap opens the editor once the caption is saved.
    void tagTapRightAfterTypingACaption()
    {
        open(12);
        w->server.on("updateGallery", TestResponse::ok());
        GalleryItem* third = list()->cellOf(3);
        QVERIFY(third);
        QTest::mouseClick(list()->grid()->viewport(), Qt::LeftButton, {}, third->geometry().center());
        QTRY_VERIFY(view()->galleryDetails() && view()->selectedState() == GalleryStates::DETAIL);
        GalleryDetails* details = view()->galleryDetails();
        QTRY_VERIFY(details->pictureLoaded() || details->loadFailed());
        QVERIFY(details->controlsEnabled());
        QApplication::setActiveWindow(details->window());
        details->caption()->input()->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(details->caption()->input()->hasFocus());
        details->caption()->input()->selectAll();
        QTest::keyClicks(details->caption()->input(), "At the pond");

        QTest::mouseClick(details->tagButton(), Qt::LeftButton);
        QTRY_COMPARE(view()->selectedState(), GalleryStates::EDIT);
        QCOMPARE(w->server.requests("updateGallery").size(), 1);
        QCOMPARE(w->server.requests("updateGallery").last().field("caption"), QStringLiteral("At the pond"));
        QCOMPARE(view()->galleryEdit()->edited().id, 3);
    }

    // The editor of several items starts from the caption and tags they all share; a tag of
    // a child the roster lacks stays; Tick waits for the roster and for the save under way.
    void editorPrefillsWaitsAndKeepsTags()
    {
        open(12);
        Media& a = w->model().galleryList[0];
        Media& b = w->model().galleryList[1];
        a.tags = {tagOf(1, "Amy", true), tagOf(99, "Left the class", true)};
        b.tags = {tagOf(1, "Amy", true), tagOf(99, "Left the class", false), tagOf(2, "Ben")};
        a.description = b.description = "Same";
        const Media common = GalleryList::commonRecord({a, b});
        QCOMPARE(common.ids, QStringLiteral("1,2"));
        QCOMPARE(common.description, QStringLiteral("Same"));
        QCOMPARE(common.tags.size(), 2);
        QCOMPARE(common.tags.at(0).shared, true);
        QCOMPARE(common.tags.at(1).shared, false);

        // One item edits that item; the roster first fails to load.
        w->model().openAs(a);
        w->classes().selectedClass->children.reset();
        view()->setSelectedState(GalleryStates::EDIT);
        GalleryEdit* edit = view()->galleryEdit();
        QVERIFY(edit);
        // The share box is drawn 50 design pixels high in its black band, its label white.
        {
            QCheckBox* share = edit->shareBox();
            QStyleOptionButton opt;
            opt.initFrom(share);
            const QRect tick = share->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, share);
            QCOMPARE(tick.height(), ScreenManager::px(50));
            QVERIFY(share->sizeHint().height() >= ScreenManager::px(50));
            QCOMPARE(share->palette().color(QPalette::WindowText), QColor(Qt::white));
        }
        w->bus().dispatch(ClassEvent(ClassEvent::CLASS_LIST_NOT_LOADED));
        QVERIFY(!edit->tickButton()->isEnabled());
        edit->submit();
        QTest::qWait(20);
        QVERIFY(w->server.requests("updateGallery").isEmpty());
        QCOMPARE(popups.size(), 1);

        w->server.serveFile(QStringLiteral("kids/amy.png"), pngOf(QSize(60, 80), Qt::darkCyan), 200, "image/png");
        auto amy = std::make_shared<Child>();
        amy->id = 1;
        amy->name = "Amy";
        amy->img = w->server.baseUrl() + QStringLiteral("kids/amy.png");
        auto ben = std::make_shared<Child>();
        ben->id = 2;
        ben->name = "Ben";
        w->classes().selectedClass->children = ChildList{ben, amy};
        w->bus().dispatch(ClassEvent(ClassEvent::CLASS_LIST_LOADED));
        QVERIFY(edit->tickButton()->isEnabled());
        QCOMPARE(edit->caption()->input()->text(), QStringLiteral("Same"));
        QCOMPARE(edit->taggedIds(), (QList<int>{1}));
        // The child tiles of the care modules: the group picture on the all-children tile,
        // each child's photo once loaded, the tagged child marked.
        QCOMPARE(edit->tiles()->tiles().size(), 3);
        auto* allTile = qobject_cast<ChildItem*>(edit->tiles()->tileAt(0));
        auto* amyTile = qobject_cast<ChildItem*>(edit->tiles()->tileAt(1));
        QVERIFY(allTile && amyTile);
        QVERIFY(allTile->child() && !allTile->child()->photo.isNull());
        QCOMPARE(amyTile->child()->name, QStringLiteral("Amy"));
        QTRY_VERIFY_WITH_TIMEOUT(!amyTile->child()->photo.isNull(), 10000);
        QCOMPARE(amyTile->isSelected(), 1);
        edit->tapTile(2);  // Ben, after the all-children tile and Amy
        QCOMPARE(edit->taggedIds().size(), 2);
        const Media sent = edit->edited();
        QCOMPARE(sent.id, a.id);
        QStringList names;
        for (const MediaTag& t : sent.tags)
            names << t.name;
        QCOMPARE(names, (QStringList{"Amy", "Ben", "Left the class"}));

        w->server.on("updateGallery", TestResponse::silence());
        IdleLimitForTest quick(300);
        edit->submit();
        QVERIFY(!edit->tickButton()->isEnabled());
        edit->submit();
        QCOMPARE(w->after([] {}, {GalleryEvent::EDIT_DONE, GalleryEvent::EDIT_FAILED}), GalleryEvent::EDIT_FAILED);
        QCOMPARE(w->server.requests("updateGallery").size(), 1);
        QVERIFY(edit->tickButton()->isEnabled());
    }

    // The tagged children page ten at a time in two columns of five.
    void tagPopupPages_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("page");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("arrows");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");
        QTest::newRow("5") << 5 << 1 << QList<int>{550} << 0 << 5 << false << false << false;
        QTest::newRow("7") << 7 << 1 << QList<int>{275, 275} << 0 << 7 << false << false << false;
        QTest::newRow("25, page 1") << 25 << 1 << QList<int>{275, 275} << 0 << 10 << true << false << true;
        QTest::newRow("25, page 2") << 25 << 2 << QList<int>{275, 275} << 10 << 20 << true << true << true;
        QTest::newRow("25, page 3") << 25 << 3 << QList<int>{550} << 20 << 25 << true << true << false;
        QTest::newRow("20, page 2") << 20 << 2 << QList<int>{275, 275} << 10 << 20 << true << true << false;
    }
    void tagPopupPages()
    {
        QFETCH(int, count);
        QFETCH(int, page);
        QFETCH(QList<int>, widths);
        QFETCH(int, first);
        QFETCH(int, end);
        QFETCH(bool, arrows);
        QFETCH(bool, previous);
        QFETCH(bool, next);
        const MediaSharedListPopup::Page p = MediaSharedListPopup::pageOf(count, page);
        QCOMPARE(p.columnWidths, widths);
        QCOMPARE(p.first, first);
        QCOMPARE(p.end, end);
        QCOMPARE(p.arrowsShown, arrows);
        QCOMPARE(p.previousEnabled, previous);
        QCOMPARE(p.nextEnabled, next);

        QList<MediaTag> tags;
        for (int i = 0; i < count; ++i)
            tags << tagOf(i + 1, QStringLiteral("Child %1").arg(i + 1));
        MediaSharedListPopup popup;
        popup.setValues(tags);
        popup.showPage(page);
        const QStringList rows = popup.rowTexts();
        QCOMPARE(rows.size(), end - first);
        QCOMPARE(rows.first(), QStringLiteral("%1.)  Child %1").arg(first + 1));
    }

    // Browse opens the dialog for several files with the gallery's patterns; the photos and
    // videos picked become pending items in front of the grid, stored and queued for the shown
    // class and category (a file of another kind is refused with its popup); each cell shows
    // its upload's progress and then the registered item, in the same place.
    void browseUploadsPickedFilesIntoTheirCells()
    {
        UploadSide side(*w);
        QVERIFY(side.driver);
        QStringList errors;
        w->bus().listen<MessagePopUpEvent>(MessagePopUpEvent::ERROR, &heard,
                                           [&](const MessagePopUpEvent& e) { errors << e.text(); });
        bool held = true;
        w->server.on(QStringLiteral("uploadProcess"), [&](const HttpRequest& r) {
            TestResponse answer = TestResponse::talvenor(side.uploads->registry.answer(r).value_or(QJsonObject{{"result", -1}}));
            if (held)
                answer.delayed(600);
            return answer;
        });
        w->model().selectedMonthYear = QDateTime::currentDateTime();
        open(12);
        QVERIFY(list()->browseButton()->isEnabled());

        const QString photo = pickedFile(QStringLiteral("sandpit.jpeg"));
        const QString clip = pickedFile(QStringLiteral("slide.mp4"));
        const QString notes = pickedFile(QStringLiteral("notes.txt"));
        side.picker.answer = {FilePicker::Outcome::Chosen, photo, QString(), {photo, clip, notes}};
        list()->browseButton()->click();
        QCOMPARE(side.picker.asked.size(), 1);
        const QStringList dialog = side.picker.asked.first().split(QLatin1Char('|'));
        QCOMPARE(dialog.value(0), QStringLiteral("dialogSeveral"));
        QCOMPARE(dialog.value(1), AppConfig::ui(msgkey::ui::Label156));
        QVERIFY(dialog.value(3).split(QLatin1Char(';')).contains(QStringLiteral("*.jpeg")));

        // Pending in front, in the order picked, stored under one group of the shown class.
        QTRY_COMPARE(list()->shownCount(), 14);
        const QList<int> pending = list()->shownIds().mid(0, 2);
        QVERIFY(pending.at(0) < 0 && pending.at(1) < 0);
        QCOMPARE(list()->shownIds().at(2), 1);
        QCOMPARE(errors, QStringList{AppConfig::sys(msgkey::sys::Text50)});
        QCOMPARE(storedRows(), 2);
        const QList<QVariantMap> group =
            runSql(DBConnection::conn(), QStringLiteral("SELECT class_id, category_id FROM upload_group")).result.rows;
        QCOMPARE(group.size(), 1);
        QCOMPARE(group.first().value("class_id").toInt(), 12);
        QCOMPARE(group.first().value("category_id").toInt(), 1);

        // The first file on its way: its cell shows the bar.
        QTRY_VERIFY(list()->cellOf(pending.at(0)) && list()->cellOf(pending.at(0))->progress() >= 0);
        QCOMPARE(list()->cellOf(pending.at(0))->mode(), GalleryItem::Mode::Upload);
        held = false;

        // Registered: the server's items in the same cells, no cell added, no row left.
        QTRY_VERIFY_WITH_TIMEOUT(list()->shownIds().at(0) > 0 && list()->shownIds().at(1) > 0, 20000);
        QCOMPARE(list()->shownCount(), 14);
        QCOMPARE(list()->shownIds().at(2), 1);
        QTRY_COMPARE(storedRows(), 0);
        QStringList titles;
        for (const auto& r : side.uploads->registry.registrations())
            titles << r.fileTitle;
        titles.sort();
        QCOMPARE(titles, (QStringList{"sandpit.jpeg", "slide.mp4"}));
        auto* first = static_cast<GalleryItem*>(list()->grid()->cellAt(0));
        QVERIFY(first);
        QVERIFY(!first->media().isLocal());
        QCOMPARE(first->progress(), -1);
        QVERIFY(!first->converting());
        QVERIFY(!w->model().galleryList.first().isLocal());
    }

    // A list of another month than the current one takes no uploads.
    void browseOnlyInTheCurrentMonth()
    {
        UploadSide side(*w);
        open(3);
        QVERIFY(!list()->browseButton()->isEnabled());
        list()->browseButton()->click();
        QVERIFY(side.picker.asked.isEmpty());
    }

    // An upload the server keeps refusing keeps its row and asks on a tap; the teacher's drop
    // (any close of the question but Retry) takes its cell and its row away at once, also
    // when the gallery has left meanwhile and another screen shows as the question closes.
    void failedUploadKeepsItsRowUntilDropped_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("over the gallery") << false;
        QTest::newRow("the gallery taken away (the back key)") << true;
    }
    void failedUploadKeepsItsRowUntilDropped()
    {
        QFETCH(bool, leave);
        UploadSide side(*w);
        w->server.on(QStringLiteral("uploadProcess"), [](const HttpRequest&) {
            return TestResponse::talvenor(QJsonObject{{"result", 0}});
        });
        w->model().selectedMonthYear = QDateTime::currentDateTime();
        open(4);
        const QString photo = pickedFile(QStringLiteral("swing.jpg"));
        side.picker.answer = {FilePicker::Outcome::Chosen, photo, QString(), {photo}};
        QSignalSpy idle(side.driver.get(), &UploadDriver::idle);
        list()->browseButton()->click();
        QTRY_COMPARE(list()->shownCount(), 5);
        const int id = list()->shownIds().first();
        QVERIFY(id < 0);
        QTRY_VERIFY_WITH_TIMEOUT(list()->cellOf(id) && list()->cellOf(id)->mode() == GalleryItem::Mode::Retry, 20000);
        QCOMPARE(storedRows(), 1);

        list()->onCellTapped(0, int(GalleryItem::Hit::Thumbnail));
        QPointer<ConfirmationPopup> question;
        QTRY_VERIFY((question = list()->window()->findChild<ConfirmationPopup*>()) != nullptr);
        QCOMPARE(question->message(), AppConfig::sys(msgkey::sys::Text16));
        if (leave) {
            // As the back key does: the screen's back button takes the gallery away, and the
            // question with it.
            w->nav->popView();
            QTRY_VERIFY(!qobject_cast<GalleryView*>(w->nav->activeView()));
            QTRY_VERIFY(!question || !question->isOpen());
        } else {
            question->close();
        }
        QTRY_COMPARE(storedRows(), 0);
        if (!leave) {
            QCOMPARE(list()->shownCount(), 4);
            QVERIFY(!list()->shownIds().contains(id));
        }
        QVERIFY(std::none_of(w->model().galleryList.begin(), w->model().galleryList.end(),
                             [](const Media& m) { return m.isLocal(); }));
    }
};

LINTRA_TEST_MAIN(TestGalleryScreens)
#include "TestGalleryScreens.moc"
