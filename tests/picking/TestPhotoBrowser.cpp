#include "attachments/ImageManager.h"
#include "classes/ProfileEvent.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/graphics/UIAtlas.h"
#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "picking/PhotoBrowser.h"
#include "platform/DeviceServices.h"
#include "support/Sandbox.h"
#include "support/SuiteMain.h"
#include "support/fakes/FakeFilePicker.h"
#include "support/fakes/HeicFiles.h"
#include "support/fakes/SampleFiles.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/SpriteButton.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

Q_DECLARE_METATYPE(DeviceOs)

class TestPhotoBrowser : public QObject {
    Q_OBJECT
    Sandbox box_;
    std::unique_ptr<FakeFilePicker> files_;

    // The picture the file dialog or camera roll hands over, written on the spot.
    QString picked(const QString& name, const QByteArray& bytes)
    {
        const QString path = box_.path(name);
        return writeBytes(path, bytes) ? path : QString();
    }
    static QImage fromBase64Png(const QString& text) { return QImage::fromData(QByteArray::fromBase64(text.toLatin1()), "PNG"); }

private slots:
    void initTestCase()
    {
        box_.makeApplicationFolder();
        QVERIFY(AppConfig::loadNow().ok);
        QVERIFY(UIAtlas::assetBase().isLoaded() || UIAtlas::assetBase().loadSheetNow(UIAtlas::SHEET_NAME));
    }
    void init()
    {
        ScreenManager::init(1920, 1080, 960, 640);  // scale 1.6875: the box is 253.125 px square
        files_ = std::make_unique<FakeFilePicker>();
    }
    void cleanup() { files_.reset(); }

    // A chosen picture is fitted into the box at the screen scale and read back as the
    // Base64 PNG of that size; the rotation of the photo it replaced is not kept for it.
    void aChosenPictureIsFittedAndStartsUnturned()
    {
        QCOMPARE(PhotoBrowser::boxSide(), 253.125);
        PhotoBrowser browser;
        QSignalSpy changed(&browser, &PhotoBrowser::changed);
        browser.setPhoto(QPixmap::fromImage(QImage(QSize(40, 40), QImage::Format_RGB32)));
        browser.setImgRotation(90);
        files_->answer = {FilePicker::Outcome::Chosen,
                          picked(QStringLiteral("tall.jpg"), encodedPicture(QSize(3000, 4000), "JPG", Qt::red)),
                          QString(),
                          {}};
        browser.browse();
        QTRY_COMPARE(changed.size(), 1);
        QCOMPARE(browser.photo().size(), QSize(189, 253));
        QCOMPARE(browser.imgRotation(), 0);
        const QString text = browser.encodedImg();
        for (const QString& line : text.split(QLatin1Char('\n')))
            QVERIFY(line.size() <= 76);
        QCOMPARE(fromBase64Png(text).size(), QSize(189, 253));
        QCOMPARE(text, ImageManager::bitmapDataToString(browser.photo().toImage()));
    }

    // A stored photo is kept whole (not fitted); without a photo the box shows the
    // placeholder and the text is empty; clean() empties the box altogether; a rotation
    // written without a photo is only kept.
    void storedPhotoPlaceholderAndClean()
    {
        PhotoBrowser browser;
        QVERIFY(browser.empty());
        QCOMPARE(browser.encodedImg(), QString());
        QCOMPARE(browser.box()->text(), AppConfig::ui(msgkey::ui::Label229));
        browser.setImgRotation(270);
        QCOMPARE(browser.imgRotation(), 270);
        QCOMPARE(browser.box()->text(), AppConfig::ui(msgkey::ui::Label229));

        const QImage stored = QImage(QSize(1000, 750), QImage::Format_RGB32);
        browser.setPhoto(QPixmap::fromImage(stored));
        QVERIFY(!browser.empty());
        QCOMPARE(fromBase64Png(browser.encodedImg()).size(), QSize(1000, 750));
        QVERIFY(browser.box()->text().isEmpty());
        // Turned by the rotation: the shown picture is upright-tall.
        const QPixmap shown = browser.box()->pixmap();
        QVERIFY(shown.height() > shown.width());

        browser.clean();
        QVERIFY(browser.empty());
        QVERIFY(browser.box()->text().isEmpty());
        QVERIFY(browser.box()->pixmap().isNull());
    }

    // A tap on the shown photo asks for the full view (bubbling, with the editable flag and
    // the rotation); a tap on the placeholder asks for nothing.
    void tapAsksForTheFullPhoto()
    {
        QWidget form;
        auto* browser = new PhotoBrowser(&form);
        browser->setEditable(true);
        QList<ProfileEvent> raised;
        QObject ctx;
        EventDispatcher::of(&form)->listen<ProfileEvent>(ProfileEvent::VIEW_FULL_PHOTO, &ctx,
                                                         [&raised](const ProfileEvent& e) { raised << e; });
        QTest::mouseClick(browser->box(), Qt::LeftButton);
        QCOMPARE(raised.size(), 0);
        browser->setPhoto(QPixmap::fromImage(QImage(QSize(20, 10), QImage::Format_RGB32)));
        browser->setImgRotation(180);
        QTest::mouseClick(browser->box(), Qt::LeftButton);
        QCOMPARE(raised.size(), 1);
        QVERIFY(raised.first().editable);
        QCOMPARE(raised.first().rotation, 180);
        QCOMPARE(raised.first().photo.size(), QSize(20, 10));
    }

    // Where Browse looks and what it accepts: the file dialog on the desktop (no size test),
    // the camera roll on a phone (at most the upload limit); a file that is too large, cannot
    // be read or is no picture keeps the photo and says why.
    void browse_data()
    {
        QTest::addColumn<DeviceOs>("os");
        QTest::addColumn<bool>("debugRuntime");
        QTest::addColumn<qint64>("size");       // 0: a small picture; else a file of that size
        QTest::addColumn<QByteArray>("bytes");  // when size is 0
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("notice");  // "" when the photo changes
        const QByteArray png = encodedPicture(QSize(30, 20), "PNG");
        const QString dialog = QStringLiteral("dialog|Image File|Images|*.jpg;*.gif;*.png");
        const QString roll = QStringLiteral("cameraRoll|image");
        const qint64 limit = MyConstants::MAX_UPLOAD_LIMIT;
        QTest::newRow("desktop dialog") << DeviceOs::Desktop << false << qint64(0) << png << dialog << "";
        QTest::newRow("desktop: any size") << DeviceOs::Desktop << false << limit + 1 << QByteArray() << dialog
                                           << "pickNotPicture";
        QTest::newRow("phone camera roll") << DeviceOs::Android << false << qint64(0) << png << roll << "";
        QTest::newRow("phone, debugging build: dialog") << DeviceOs::IOS << true << qint64(0) << png << dialog << "";
        QTest::newRow("phone at the limit is read")
            << DeviceOs::IOS << false << limit << QByteArray() << roll << "pickNotPicture";
        QTest::newRow("phone one byte over")
            << DeviceOs::IOS << false << limit + 1 << QByteArray() << roll << msgkey::sys::Text66.toString();
        QTest::newRow("not a picture") << DeviceOs::Desktop << false << qint64(0) << QByteArray("nope") << dialog
                                       << "pickNotPicture";
    }
    void browse()
    {
        QFETCH(DeviceOs, os);
        QFETCH(bool, debugRuntime);
        QFETCH(qint64, size);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, asked);
        QFETCH(QString, notice);
        DeviceServices::setOs(os);
        DeviceServices::setDebugRuntime(debugRuntime);
        files_->cameraRoll = true;
        QString path = box_.path(QStringLiteral("chosen.png"));
        if (size == 0) {
            QVERIFY(writeBytes(path, bytes));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(size));
        }
        files_->answer = {FilePicker::Outcome::Chosen, path, QString(), {}};
        QWidget form;
        form.resize(640, 960);
        form.show();
        auto* browser = new PhotoBrowser(&form);
        const QPixmap before = QPixmap::fromImage(QImage(QSize(8, 8), QImage::Format_RGB32));
        browser->setPhoto(before);
        QSignalSpy changed(browser, &PhotoBrowser::changed);
        QTest::mouseClick(browser->browseButton()->icon(), Qt::LeftButton);
        QTRY_COMPARE(files_->answered, 1);
        QCOMPARE(files_->asked, QStringList{asked});
        QCOMPARE(changed.size(), notice.isEmpty() ? 1 : 0);
        QCOMPARE(bool(browser->notice()), !notice.isEmpty());
        if (notice.isEmpty()) {
            QCOMPARE(browser->photo().size(), QSize(253, 168));
            return;
        }
        QCOMPARE(browser->notice()->message(), AppConfig::sysMsg().text(notice));
        QCOMPARE(browser->photo().size(), before.size());
    }

    // A HEIC photo from a phone's camera roll is converted and shown.
    void heicFromTheCameraRoll()
    {
        DeviceServices::setOs(DeviceOs::IOS);
        files_->cameraRoll = true;
        const Written heic = writeHeic(box_.path(QStringLiteral("IMG_0002.HEIC")), 96, 64, QColor(30, 160, 60));
        QVERIFY2(!heic.path.isEmpty(), qPrintable(heic.error));
        files_->answer = {FilePicker::Outcome::Chosen, heic.path, QString(), {}};
        PhotoBrowser browser;
        QSignalSpy changed(&browser, &PhotoBrowser::changed);
        browser.browse();
        QTRY_COMPARE(changed.size(), 1);
        QCOMPARE(files_->asked, QStringList{QStringLiteral("cameraRoll|image")});
        QCOMPARE(browser.photo().size(), QSize(253, 168));
        const QColor middle = browser.photo().toImage().pixelColor(126, 84);
        QVERIFY(qAbs(middle.green() - 160) < 40 && middle.red() < 80);
    }

    // A cancelled choice changes nothing and says nothing.
    void cancelChangesNothing()
    {
        files_->answer = {FilePicker::Outcome::Cancelled, QString(), QString(), {}};
        PhotoBrowser browser;
        QSignalSpy changed(&browser, &PhotoBrowser::changed);
        browser.browse();
        QTRY_COMPARE(files_->answered, 1);
        QCOMPARE(changed.size(), 0);
        QVERIFY(!browser.notice());
        QVERIFY(browser.empty());
    }

    // The picker in the profile form's row, with and without a photo, in both languages.
    void screenshots_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("english") << AppConfig::ENGLISH_LANGUAGE;
        QTest::newRow("chinese") << AppConfig::CHINESE_LANGUAGE;
    }
    void screenshots()
    {
        QFETCH(QString, language);
        AppConfig::changeLanguage(language);
        ScreenManager::init(960, 640, 960, 640);
        QWidget form;
        form.resize(640, 400);
        Ui_setWhite(form);
        auto* column = new QVBoxLayout(&form);
        auto* empty = new PhotoBrowser(&form);
        auto* full = new PhotoBrowser(&form);
        column->addWidget(empty);
        column->addWidget(full);
        column->addStretch(1);
        QImage photo(QSize(300, 400), QImage::Format_RGB32);
        photo.fill(QColor(70, 130, 180));
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 300; ++x)
                photo.setPixelColor(x, y, QColor(240, 200, 60));  // a yellow top
        full->updatePhoto(photo);
        full->setImgRotation(90);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(empty->box()->text(), AppConfig::ui(msgkey::ui::Label229));
        QVERIFY(form.grab().save(QDir(testOutputFolder()).filePath(QStringLiteral("photo-picker-%1.png").arg(language))));
    }

private:
    static void Ui_setWhite(QWidget& w)
    {
        QPalette p = w.palette();
        p.setColor(QPalette::Window, Qt::white);
        w.setPalette(p);
        w.setAutoFillBackground(true);
    }
};

LINTRA_TEST_MAIN(TestPhotoBrowser)
#include "TestPhotoBrowser.moc"
