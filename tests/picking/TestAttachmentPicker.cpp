/*
 * Drives the attachment picker through its real menu, with the file pickers and the camera
 * replaced by fakes. A test sets a fake's answer, opens the picker over a plain application
 * widget, clicks a row and reads the picked and focusBack signals, the notice and whether the menu
 * is still open. The fake file picker answers later, from the event loop, so its answer must be
 * set before the click and the result waited for. The fakes and the widget are made anew for a
 * data row, while the sandbox folder lasts for the whole suite.
 */
#include "attachments/Attachment.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/files/AttachmentType.h"
#include "core/graphics/UIAtlas.h"
#include "core/util/ScreenManager.h"
#include "attachments/AttachmentEvent.h"
#include "picking/AttachmentPicker.h"
#include "picking/AttachmentPickingHandler.h"
#include "picking/AttachmentReceiver.h"
#include "upload/BackgroundProcessModel.h"
#include "upload/UploadStore.h"
#include "picking/PickerChoice.h"
#include "picking/SelectAttachmentTypePopup.h"
#include "platform/DeviceServices.h"
#include "support/Sandbox.h"
#include "support/SuiteMain.h"
#include "../attachments/ExifFixtures.h"
#include "core/util/LogManager.h"
#include "framework/EventDispatcher.h"
#include "picking/PickedFiles.h"
#include "recorder/RecordAudioView.h"
#include "recorder/VoiceRecorder.h"
#include "support/fakes/FakeAudio.h"
#include "support/fakes/FakeFilePicker.h"
#include "support/fakes/HeicFiles.h"
#include "support/fakes/FakePictureSource.h"
#include "support/fakes/SampleFiles.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/popups/MessagePopUp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QImageReader>
#include <QRegularExpression>
#include <QTest>
#include <QThreadPool>

// Lets the enum travel in the QVariants of the data tables; addColumn<DeviceOs> and QFETCH need
// it. The macro has to stand outside a namespace and before the first use.
Q_DECLARE_METATYPE(DeviceOs)

using namespace exiffixtures;

namespace {
// A composer screen of a module that takes picked files.
class FakeComposer : public QWidget, public AttachmentReceiver {
public:
    // The module is only a tag put in front of the recorded files; it tells which composer was
    // served.
    explicit FakeComposer(QString module, QWidget* parent = nullptr) : QWidget(parent), module(std::move(module))
    {
        // A QWidget takes no focus by Tab or click by default; this one does, as a screen with an
        // input field would.
        setFocusPolicy(Qt::StrongFocus);
    }
    // Records "module|path", so one string comparison shows both the receiving screen and the file
    // it got.
    void addAttachmentToList(const QString& file) override { files << module + QLatin1Char('|') + file; }
    QString module;
    QStringList files;
};

// Builds the expected text of a menu row, "type=label". The label comes through the menu's own
// labelKey(), so a comparison proves the right key per kind and the order, not the wording.
QString row(const QString& type) { return type + QLatin1Char('=') + AppConfig::ui(SelectAttachmentTypePopup::labelKey(type)); }
}  // namespace

// The class lives in a .cpp file, so the moc output is included at the end. Members are destroyed
// in reverse order: the sandbox, declared first, outlives the widget and the fakes.
class TestAttachmentPicker : public QObject {
    Q_OBJECT
    Sandbox box_;
    // Stands for the main screen: the menu is laid over it and takes its size.
    std::unique_ptr<QWidget> app_;
    // Tests write its answer and start flags, then read back asked, the calls in order, and
    // answered, the number of answers delivered.
    std::unique_ptr<FakeFilePicker> files_;
    std::unique_ptr<FakePictureSource> camera_;

    // A failed check in here returns from this helper only, not from its caller. It is the last
    // step of init(), so nothing after it works on a window that did not come up.
    void showApp()
    {
        app_ = std::make_unique<QWidget>();
        app_->resize(640, 960);
        app_->show();
        QVERIFY(QTest::qWaitForWindowExposed(app_.get()));
    }
    // Taps the kind's row of the open menu.
    static void tap(AttachmentPicker& picker, const QString& type)
    {
        // A failure here or below ends only tap(); the calling test goes on and then fails at its
        // own wait or count. The type in the message tells which row was missing, for example PDF
        // on iOS.
        QVERIFY(picker.menu());
        AttachmentTypeItem* item = picker.menu()->row(type);
        QVERIFY2(item, qPrintable(type));
        QTest::mouseClick(item, Qt::LeftButton);
    }
    // A file of that many bytes (sparse: nothing is written).
    QString fileOfSize(const QString& name, qint64 size)
    {
        // Gives an empty string when the file cannot be opened or resized, so callers can test for
        // that. An older file of the same name is cut to nothing first, and the file is closed on
        // return.
        const QString path = box_.path(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || !f.resize(size))
            return QString();
        return path;
    }

private slots:
    // Qt runs this before the data functions. They already read labels and messages from the
    // configuration, so it has to be loaded here and not in init().
    void initTestCase()
    {
        box_.makeApplicationFolder();
        QVERIFY(AppConfig::loadNow().ok);
        // The same 640 x 960 as the widget of showApp(), so sizes computed from the screen fit the
        // widget; the 480 of menuScreenshots() rests on it.
        ScreenManager::init(640, 960, 640, 960);
        // Loads the image sheet at once instead of in the background, and skips it when it is
        // already there.
        QVERIFY(UIAtlas::assetBase().isLoaded() || UIAtlas::assetBase().loadSheetNow(UIAtlas::SHEET_NAME));
    }
    // Runs before a data row, not just once per test function, so flags and recorded calls of one
    // row do not reach the next.
    void init()
    {
        files_ = std::make_unique<FakeFilePicker>();
        camera_ = std::make_unique<FakePictureSource>();
        showApp();
    }
    // The test's own picker is a local and already gone here. The widget then goes before the
    // fakes, the reverse of init().
    void cleanup()
    {
        app_.reset();
        camera_.reset();
        files_.reset();
    }

    // The rows of the menu by system, in order, with their labels; iOS offers no audio file
    // and no PDF.
    void menuRows_data()
    {
        QTest::addColumn<DeviceOs>("os");
        QTest::addColumn<QStringList>("kinds");
        // The order matters: it is the order in which the menu has to show the rows.
        const QStringList all{AttachmentType::PHOTO_CAPTURE, AttachmentType::PICTURE, AttachmentType::VIDEO,
                              AttachmentType::RECORD,        AttachmentType::AUDIO,   AttachmentType::PDF};
        QTest::newRow("desktop") << DeviceOs::Desktop << all;
        QTest::newRow("android") << DeviceOs::Android << all;
        // mid(0, 4) keeps photo capture, picture, video and record, and cuts the last two entries,
        // audio and PDF.
        QTest::newRow("iphone") << DeviceOs::IOS << all.mid(0, 4);
    }
    void menuRows()
    {
        QFETCH(DeviceOs, os);
        QFETCH(QStringList, kinds);
        // Set before open(), because the rows offered depend on the system.
        DeviceServices::setOs(os);
        AttachmentPicker picker;
        picker.open(app_.get());
        QVERIFY(picker.isOpen());
        QCOMPARE(picker.menu()->geometry(), app_->rect());
        QStringList shown, expected;
        for (AttachmentTypeItem* item : picker.menu()->rows()) {
            shown << item->attachmentType().type + QLatin1Char('=') + item->label()->text();
            // An empty label would be empty in the expected text too and compare equal, so it is
            // ruled out separately.
            QVERIFY(!item->label()->text().isEmpty());
        }
        for (const QString& kind : kinds)
            expected << row(kind);
        // Comparing whole lists checks the number of rows, their order and their labels in one
        // step.
        QCOMPARE(shown, expected);
        // A second open while it is open makes no second menu.
        SelectAttachmentTypePopup* first = picker.menu();
        picker.open(app_.get());
        QCOMPARE(picker.menu(), first);
    }

    // Which picker a file kind opens on which system, what it asks for, and that the chosen
    // file comes out as a new local attachment with the menu closed.
    void pickerDecision_data()
    {
        // The column asked holds the calls expected at the fake, in order, each written as
        // "picker|arguments". A second entry is either a fallback or what follows the question for
        // the system version.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<DeviceOs>("os");
        QTest::addColumn<bool>("cameraRoll");
        QTest::addColumn<QString>("version");  // "-": cannot be asked
        QTest::addColumn<bool>("chooserStarts");
        QTest::addColumn<QStringList>("asked");
        // Expected text of a file dialog call: the title from the configuration, the filter's name
        // and the patterns, each closed by a semicolon.
        auto dlg = [](const char* patterns) {
            return QStringLiteral("dialog|%1|Media File|%2").arg(AppConfig::sys(msgkey::sys::Text14), QLatin1String(patterns));
        };
        const QString pictures = QStringLiteral("chooser|image/*|Image File");
        QTest::newRow("desktop picture") << "Picture" << DeviceOs::Desktop << false << "13" << true << QStringList{pictures};
        // The camera roll is present here and still not used; the flag counts on iOS only.
        QTest::newRow("desktop video") << "Video" << DeviceOs::Desktop << true << "13" << true
                                       << QStringList{"chooser|video/*|Video File"};
        QTest::newRow("desktop audio") << "Audio" << DeviceOs::Desktop << false << "13" << true
                                       << QStringList{"chooser|audio/*|Audio File"};
        QTest::newRow("desktop pdf") << "PDF" << DeviceOs::Desktop << false << "13" << true
                                     << QStringList{"chooser|application/pdf|PDF File"};
        // The chooser is tried and refuses to start, so the dialog follows in the same pick. Both
        // calls are recorded, and the user has tapped once.
        QTest::newRow("desktop chooser fails: dialog")
            << "Audio" << DeviceOs::Desktop << false << "13" << false
            << QStringList{"chooser|audio/*|Audio File", dlg("*.mp3;*.ogg;*.m4a;*.aac;*.wav;")};
        // Even on iOS with a camera roll a picture goes to the chooser; the next row shows that a
        // video takes the roll.
        QTest::newRow("iphone picture") << "Picture" << DeviceOs::IOS << true << "17" << true << QStringList{pictures};
        QTest::newRow("iphone video from the camera roll")
            << "Video" << DeviceOs::IOS << true << "17" << true << QStringList{"cameraRoll|video"};
        QTest::newRow("iphone video without camera roll")
            << "Video" << DeviceOs::IOS << false << "17" << true << QStringList{dlg("*.mp4;*.mov;*.avi;*.flv;*.3gp;*.wmv;")};
        // On Android the version is asked first. Major version 8, given as "8.1.0" here and as "8"
        // in the next row, leads to the dialog instead of the chooser.
        QTest::newRow("android 8.1.0 picture") << "Picture" << DeviceOs::Android << false << "8.1.0" << true
                                               << QStringList{"osVersion", dlg("*.png;*.jpg;*.jpeg;*.gif;*.bmp;")};
        QTest::newRow("android 8 pdf") << "PDF" << DeviceOs::Android << false << "8" << true
                                       << QStringList{"osVersion", dlg("*.pdf;")};
        QTest::newRow("android 7.1 picture")
            << "Picture" << DeviceOs::Android << false << "7.1" << true << QStringList{"osVersion", pictures};
        QTest::newRow("android 9 video") << "Video" << DeviceOs::Android << true << "9" << true
                                         << QStringList{"osVersion", "chooser|video/*|Video File"};
        // "18.0" contains an 8 but its major version is 18, so a plain search for the digit would
        // wrongly choose the dialog.
        QTest::newRow("android 18 is not 8")
            << "Picture" << DeviceOs::Android << false << "18.0" << true << QStringList{"osVersion", pictures};
        // Without a version the picker takes the chooser, as for a version other than 8.
        QTest::newRow("android version cannot be asked")
            << "Picture" << DeviceOs::Android << false << "-" << true << QStringList{"osVersion", pictures};
    }
    void pickerDecision()
    {
        QFETCH(QString, kind);
        QFETCH(DeviceOs, os);
        QFETCH(bool, cameraRoll);
        QFETCH(QString, version);
        QFETCH(bool, chooserStarts);
        QFETCH(QStringList, asked);
        DeviceServices::setOs(os);
        files_->cameraRoll = cameraRoll;
        files_->chooserStarts = chooserStarts;
        // The table's "-" becomes nullopt, which is different from an empty version text.
        files_->osVersion = version == QLatin1String("-") ? std::nullopt : std::optional<QString>(version);
        // The extension follows the kind: chosen.png for a picture, chosen.bin for the others.
        const QString chosen = fileOfSize(QStringLiteral("chosen.") + (kind == "Picture" ? "png" : "bin"), 0);
        // A picture is read after the pick and refused when it cannot be decoded, so it needs real
        // PNG bytes. The other kinds are attached with any content, here the four bytes "data".
        QVERIFY(writeBytes(chosen, kind == "Picture" ? encodedPicture(QSize(8, 8), "PNG") : QByteArray("data")));
        // The fields are the outcome, the single path, the error text and the list of paths that a
        // pick of several files uses.
        files_->answer = {FilePicker::Outcome::Chosen, chosen, QString(), {}};

        AttachmentPicker picker;
        QSignalSpy picked(&picker, &AttachmentPicker::picked);
        picker.open(app_.get());
        tap(picker, kind);
        // wait() counts only signals raised after it starts. That works here because the fake
        // answers from the event loop, after the click has returned.
        QVERIFY(picked.wait(5000));
        QCOMPARE(files_->asked, asked);
        const Attachment a = picked.first().first().value<Attachment>();
        QCOMPARE(a.file, chosen);
        QVERIFY(a.isLocal());
        // The menu may still be on its way out when the signal arrives, so its closing is waited
        // for.
        QTRY_VERIFY(!picker.isOpen());
    }

    // The upload limit: a file of exactly the limit is attached, one byte more is not and
    // the size popup says why.
    void sizeLimit_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("attached");
        // The limit itself is still allowed; the two rows stand on either side of the comparison,
        // so a change from "greater" to "greater or equal" would show.
        QTest::newRow("at the limit") << qint64(MyConstants::MAX_UPLOAD_LIMIT) << true;
        QTest::newRow("one byte over") << qint64(MyConstants::MAX_UPLOAD_LIMIT + 1) << false;
    }
    void sizeLimit()
    {
        QFETCH(qint64, size);
        QFETCH(bool, attached);
        // A video and not a picture: the file is all zero bytes, and a picture would be refused
        // for its content before or besides its size.
        const QString path = fileOfSize(QStringLiteral("big.mp4"), size);
        QVERIFY(!path.isEmpty());
        // Makes sure the file system really gave the size asked for; otherwise the row would test
        // another size than it names.
        QCOMPARE(QFileInfo(path).size(), size);
        files_->answer = {FilePicker::Outcome::Chosen, path, QString(), {}};
        AttachmentPicker picker;
        QSignalSpy picked(&picker, &AttachmentPicker::picked);
        picker.open(app_.get());
        tap(picker, AttachmentType::VIDEO);
        // The menu closes in both rows, attached or refused, so this wait serves both and the
        // counts are read after it.
        QTRY_VERIFY(!picker.isOpen());
        QCOMPARE(picked.size(), attached ? 1 : 0);
        // Exactly one of the two must happen: a file attached without a notice, or a notice
        // without a file.
        QCOMPARE(bool(picker.notice()), !attached);
        if (!attached)
            QCOMPARE(picker.notice()->message(), AppConfig::sys(msgkey::sys::Text66));
        QFile::remove(path);
    }
    // A pick that was cancelled, failed, or could not start leaves the menu open for another
    // choice and gives the focus back; nothing is attached and nothing is said.
    void unansweredPicks_data()
    {
        // Passed as int and cast back in the test, since this outcome enum is not declared as a
        // metatype here.
        QTest::addColumn<int>("outcome");
        QTest::addColumn<bool>("chooserStarts");
        QTest::addColumn<bool>("dialogOpens");
        QTest::newRow("cancelled") << int(FilePicker::Outcome::Cancelled) << true << true;
        QTest::newRow("failed") << int(FilePicker::Outcome::Failed) << true << true;
        // A chosen outcome with an empty path counts as no answer, just like a cancel.
        QTest::newRow("chosen without a path") << int(FilePicker::Outcome::Chosen) << true << true;
        QTest::newRow("dialog after a chooser that cannot start, cancelled")
            << int(FilePicker::Outcome::Cancelled) << false << true;
        // Nothing opens, so the answer's outcome plays no part; the picker itself has to give the
        // focus back.
        QTest::newRow("neither can open") << int(FilePicker::Outcome::Chosen) << false << false;
    }
    void unansweredPicks()
    {
        QFETCH(int, outcome);
        QFETCH(bool, chooserStarts);
        QFETCH(bool, dialogOpens);
        // The path is empty in all rows. The error text is there to show that a failure is not put
        // before the user: the check for no notice below covers it.
        files_->answer = {FilePicker::Outcome(outcome), QString(), QStringLiteral("no access"), {}};
        files_->chooserStarts = chooserStarts;
        files_->dialogOpens = dialogOpens;
        AttachmentPicker picker;
        QSignalSpy picked(&picker, &AttachmentPicker::picked);
        QSignalSpy focus(&picker, &AttachmentPicker::focusBack);
        picker.open(app_.get());
        tap(picker, AttachmentType::PDF);
        // If focusBack was already raised during the click, which can be so when nothing opens,
        // wait() misses it and runs out after five seconds; the count then decides.
        QVERIFY(focus.wait(5000) || focus.size() == 1);
        // Exactly one: a fallback from chooser to dialog must not give the focus back twice.
        QCOMPARE(focus.size(), 1);
        QVERIFY(picker.isOpen());
        QCOMPARE(picked.size(), 0);
        QVERIFY(!picker.notice());
    }

    // A closed menu drops the answer of a picker still open.
    void anAnswerAfterTheMenuClosedIsDropped()
    {
        const QString path = box_.path(QStringLiteral("late.pdf"));
        QVERIFY(writeBytes(path, "%PDF-1.4"));
        files_->answer = {FilePicker::Outcome::Chosen, path, QString(), {}};
        AttachmentPicker picker;
        QSignalSpy picked(&picker, &AttachmentPicker::picked);
        picker.open(app_.get());
        tap(picker, AttachmentType::PDF);
        // Comes right after the click, before the event loop runs, so the picker has been asked
        // but has not answered yet.
        picker.closeTopmost();
        // Waits until the fake has delivered its answer. Without this, the count of zero below
        // would hold simply because nothing had arrived yet.
        QTRY_COMPARE(files_->answered, 1);
        QCOMPARE(picked.size(), 0);
    }

    // What a picked picture becomes: a turned JPEG is drawn upright into a new file of the
    // same name in a folder of its own under .tmp; an upright one, one without EXIF and a PNG
    // are attached where they were; a HEIC becomes a JPEG; bad files are not attached and the
    // teacher is told why.
    void pickedPictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expect");  // same, upright WxH, jpeg WxH, or the sysMsg key shown
        // Stored 4000 x 3000, upright 3000 x 4000.
        QTest::newRow("orientation 6, 4000 x 3000")
            << "IMG_0006.jpg" << jpegWithExif(storedFor(upright(3000, 4000), 6), exifSegment(6)) << "upright 3000x4000";
        // Orientation 3 is a half turn: width and height stay 40 x 20, so the size alone would not
        // show a missing turn.
        QTest::newRow("orientation 3") << "turned.jpeg" << jpegWithExif(storedFor(upright(40, 20), 3), exifSegment(3))
                                       << "upright 40x20";
        // Orientation 8 is a quarter turn: the pixels are stored as 20 x 40 and must come out as
        // 40 x 20.
        QTest::newRow("orientation 8") << "left.jpg" << jpegWithExif(storedFor(upright(40, 20), 8), exifSegment(8))
                                       << "upright 40x20";
        QTest::newRow("orientation 1") << "one.jpg" << jpegWithExif(upright(), exifSegment(1)) << "same";
        QTest::newRow("jpeg without exif") << "plain.jpg" << encoded(upright(), "JPG") << "same";
        // There is an EXIF block but no orientation tag in it; that counts as upright.
        QTest::newRow("exif without orientation") << "notag.jpg" << jpegWithExif(upright(), exifSegment(std::nullopt)) << "same";
        QTest::newRow("png") << "plain.png" << encoded(upright(), "PNG") << "same";
        // The bytes are only a mark: the test function sees them and writes a real HEIC file of 96
        // x 64 instead.
        QTest::newRow("heic") << "IMG_0001.HEIC" << QByteArray("heic") << "jpeg 96x64";
        QTest::newRow("not a picture") << "broken.jpg" << QByteArray("this is no picture at all") << "pickNotPicture";
        QTest::newRow("heic that is none") << "fake.heic" << QByteArray("no heic inside") << "pickNotPicture";
        // An empty file gets the message for unreadable files, not the one for files that are no
        // picture.
        QTest::newRow("empty file") << "empty.png" << QByteArray() << "pickUnreadable";
    }
    void pickedPictures()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expect);
        const QString path = box_.path(QStringLiteral("picked/") + name);
        if (bytes == "heic") {
            // The folder may not exist yet, for instance when this row is run alone.
            QDir().mkpath(QFileInfo(path).absolutePath());
            const Written heic = writeHeic(path, 96, 64, QColor(200, 40, 40));
            QVERIFY2(!heic.path.isEmpty(), qPrintable(heic.error));
        } else {
            QVERIFY(writeBytes(path, bytes));
        }
        files_->answer = {FilePicker::Outcome::Chosen, path, QString(), {}};
        AttachmentPicker picker;
        QSignalSpy picked(&picker, &AttachmentPicker::picked);
        picker.open(app_.get());
        tap(picker, AttachmentType::PICTURE);
        // The menu closes as soon as the file is accepted, before the picture is worked on, so
        // this says nothing about the result yet.
        QTRY_VERIFY(!picker.isOpen());
        // The fix runs off the UI thread: an answer or a notice ends it.
        QTRY_VERIFY_WITH_TIMEOUT(picked.size() == 1 || picker.notice(), 20000);
        // Tells the message keys from the other expectations: "pickNotPicture" has no space and is
        // not "same", while "jpeg 96x64" has a space and goes on below.
        if (!expect.contains(QLatin1Char(' ')) && expect != QLatin1String("same")) {
            QCOMPARE(picked.size(), 0);
            QVERIFY(picker.notice());
            QCOMPARE(picker.notice()->message(), AppConfig::sysMsg().text(expect));
            return;
        }
        QCOMPARE(picked.size(), 1);
        QVERIFY(!picker.notice());
        const QString file = picked.first().first().value<Attachment>().file;
        if (expect == QLatin1String("same")) {
            QCOMPARE(file, path);
            return;
        }
        QVERIFY(file != path);
        // The slash at the end demands a folder below the temporary one; a file lying directly in
        // it would fail here.
        QVERIFY(QFileInfo(file).absolutePath().startsWith(PickedFiles::temporaryFolder() + QLatin1Char('/')));
        // Takes what follows the first space: "upright 40x20" gives "40x20".
        const QString size = expect.section(QLatin1Char(' '), 1);
        // QImageReader does not apply the EXIF orientation unless told to, so the size and corners
        // below are those of the stored pixels. A file that merely kept its tag would fail.
        QImageReader reader(file);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage out = reader.read();
        QCOMPARE(QStringLiteral("%1x%2").arg(out.width()).arg(out.height()), size);
        if (expect.startsWith(QLatin1String("upright"))) {
            QCOMPARE(QFileInfo(file).fileName(), name);
            // Needed besides the size: a half turn leaves the size unchanged, and a quarter turn
            // the wrong way gives the right size too.
            QVERIFY(cornersUpright(out));
        } else {
            // The extension changes with the format, so the name is IMG_0001.jpg and not the
            // picked IMG_0001.HEIC.
            QCOMPARE(QFileInfo(file).fileName(), QStringLiteral("IMG_0001.jpg"));
            // The middle of 96 x 64. The colour is compared with some tolerance because JPEG is
            // lossy.
            QVERIFY(near(out.pixelColor(48, 32), QColor(200, 40, 40)));
        }
        const Attachment a = picked.first().first().value<Attachment>();
        QCOMPARE(a.type, AttachmentType::PICTURE);
        QCOMPARE(a.title, QFileInfo(file).fileName());
    }

    // A picture still being turned when everything is closed (the main screen going) is
    // not attached afterwards; a picker deleted meanwhile leaves nothing behind to crash.
    void closedWhileTurning()
    {
        // A picture of twelve million pixels, so that the turn takes long enough to be closed in
        // the middle of it.
        const QString path = box_.path(QStringLiteral("big/IMG_7.jpg"));
        QVERIFY(writeBytes(path, jpegWithExif(storedFor(upright(3000, 4000), 6), exifSegment(6))));
        files_->answer = {FilePicker::Outcome::Chosen, path, QString(), {}};
        auto picker = std::make_unique<AttachmentPicker>();
        QSignalSpy picked(picker.get(), &AttachmentPicker::picked);
        picker->open(app_.get());
        tap(*picker, AttachmentType::PICTURE);
        QTRY_VERIFY(!picker->isOpen());  // picked: the turn runs now
        picker->closeAll();
        // First the worker has to finish, then its result, queued for this thread, has to be
        // delivered. Without both steps the count below would be read before a late attachment
        // could show.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(picked.size(), 0);
        QVERIFY(!picker->notice());

        auto second = std::make_unique<AttachmentPicker>();
        second->open(app_.get());
        tap(*second, AttachmentType::PICTURE);
        QTRY_VERIFY(!second->isOpen());
        // Deletes the picker with its turn under way. The check is that the two lines below run
        // through: the result then finds no picker to go to.
        second.reset();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
    }

    // Two turned pictures of one name picked one after the other get a file each: the
    // first, still waiting to be sent, is not overwritten.
    void twoTurnedPicturesOfOneName()
    {
        const QString first = box_.path(QStringLiteral("a/IMG_1.jpg"));
        const QString second = box_.path(QStringLiteral("b/IMG_1.jpg"));
        QVERIFY(writeBytes(first, jpegWithExif(storedFor(upright(), 6), exifSegment(6))));
        // Another size and another orientation than the first, so that the two results can be told
        // apart.
        QVERIFY(writeBytes(second, jpegWithExif(storedFor(upright(40, 20), 8), exifSegment(8))));
        QStringList out;
        for (const QString& path : {first, second}) {
            files_->answer = {FilePicker::Outcome::Chosen, path, QString(), {}};
            // A new picker per round: the separate folders must not depend on something one picker
            // remembers.
            AttachmentPicker picker;
            QSignalSpy picked(&picker, &AttachmentPicker::picked);
            picker.open(app_.get());
            tap(picker, AttachmentType::PICTURE);
            QTRY_COMPARE(picked.size(), 1);
            out << picked.first().first().value<Attachment>().file;
        }
        QVERIFY(out[0] != out[1]);
        QCOMPARE(QFileInfo(out[0]).fileName(), QFileInfo(out[1]).fileName());
        // Read after both picks. Had the second file replaced the first, this would be 40 x 20 and
        // not 32 x 24.
        QCOMPARE(QImage(out[0]).size(), QSize(32, 24));
        QCOMPARE(QImage(out[1]).size(), QSize(40, 20));
    }

    // The camera: missing (the menu says so, a tap only writes the log), refused (the log
    // and a text), cancelled (the menu stays), and a photo, which becomes
    // photoCapture_<ms>.jpg in .tmp without a size test.
    void camera_data()
    {
        // log and notice hold the expected log text and message key; an empty log text leaves the
        // log unchecked, an empty notice key demands that there is no notice.
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<bool>("grantOnRequest");
        QTest::addColumn<bool>("photo");
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("attached");
        // Permission and a photo are both set, so it is the missing camera alone that stops the
        // pick.
        QTest::newRow("no camera") << false << true << true << true << "Camera UI Not Supported"
                                   << "" << false;
        QTest::newRow("refused") << true << false << false << true << "Camera UI Permission Denied"
                                 << "cameraDenied" << false;
        // Permission is missing at first and given when asked for; the pick then goes on without a
        // second tap.
        QTest::newRow("granted on request") << true << false << true << true << ""
                                            << "" << true;
        QTest::newRow("cancelled") << true << true << true << false << ""
                                   << "" << false;
        QTest::newRow("taken") << true << true << true << true << ""
                               << "" << true;
    }
    void camera()
    {
        QFETCH(bool, present);
        QFETCH(bool, granted);
        QFETCH(bool, grantOnRequest);
        QFETCH(bool, photo);
        QFETCH(QString, log);
        QFETCH(QString, notice);
        QFETCH(bool, attached);
        camera_->camera = present;
        camera_->permission = granted;
        camera_->grantOnRequest = grantOnRequest;
        camera_->picture = photo ? std::optional<QImage>(upright(64, 48)) : std::nullopt;
        AttachmentPicker picker;
        QSignalSpy picked(&picker, &AttachmentPicker::picked);
        // The camera flags are set before this, since the menu shows its note about a missing
        // camera from the start.
        picker.open(app_.get());
        AttachmentTypeItem* row = picker.menu()->row(AttachmentType::PHOTO_CAPTURE);
        QCOMPARE(row->note()->isVisibleTo(picker.menu()), !present);
        if (!present)
            QCOMPARE(row->note()->text(), AppConfig::sys(msgkey::sys::noCamera));
        tap(picker, AttachmentType::PHOTO_CAPTURE);
        if (!log.isEmpty())
            QVERIFY(logFileText().contains(log));
        // Nothing is waited for from here on: unlike the file picker, the fake camera answers
        // within the click.
        QCOMPARE(bool(picker.notice()), !notice.isEmpty());
        if (!notice.isEmpty())
            QCOMPARE(picker.notice()->message(), AppConfig::sysMsg().text(notice));
        QCOMPARE(picked.size(), attached ? 1 : 0);
        // Refused, missing and cancelled alike leave the menu open for another choice.
        QCOMPARE(picker.isOpen(), !attached);
        if (!attached)
            return;
        const QFileInfo file(picked.first().first().value<Attachment>().file);
        // Milliseconds since 1970 have 13 digits from 2001 until the year 2286.
        QVERIFY(QRegularExpression(QStringLiteral("^photoCapture_\\d{13}\\.jpg$")).match(file.fileName()).hasMatch());
        // A photo lies directly in the temporary folder, unlike a turned picture, because its time
        // stamp already keeps the names apart.
        QCOMPARE(file.absolutePath(), PickedFiles::temporaryFolder());
        QCOMPARE(QImage(file.filePath()).size(), QSize(64, 48));
    }

    // Record opens the recording popup over the menu; its attached file comes out like a
    // picked one and closes the menu. The back key closes the popup first, then the menu.
    void recording()
    {
        // The fakes are declared before the picker, so they are destroyed after it and outlive the
        // popup that uses them.
        FakeMicrophone mic;
        FakeSoundPlayer player;
        DeviceServices::set<Microphone>(&mic);
        DeviceServices::set<SoundPlayer>(&player);
        AttachmentPicker picker;
        QSignalSpy picked(&picker, &AttachmentPicker::picked);
        picker.open(app_.get());
        tap(picker, AttachmentType::RECORD);
        // A QPointer becomes null when the popup is deleted, which the last check of this test
        // waits for.
        QPointer<RecordAudioView> view = picker.recordingPopup();
        QVERIFY(view);
        QVERIFY(view->isOpen());
        QTest::mouseClick(view->recordButton()->icon(), Qt::LeftButton);
        // Samples must arrive between record and stop; they are what the MP3 is made from.
        QVERIFY(mic.feed(QList<float>(44100, 0.25f)));
        QTest::mouseClick(view->stopButton()->icon(), Qt::LeftButton);
        // Turning the samples into an MP3 goes on after stop, and only the Ready state means there
        // is a file to attach.
        QTRY_VERIFY_WITH_TIMEOUT(view->recorder()->state() == VoiceRecorder::State::Ready, 60000);
        // Read before the attach click, because the popup and its recorder are deleted afterwards.
        const QString mp3 = view->recorder()->mp3File();
        QTest::mouseClick(view->attachButton()->icon(), Qt::LeftButton);
        QCOMPARE(picked.size(), 1);
        const Attachment a = picked.first().first().value<Attachment>();
        QCOMPARE(a.file, mp3);
        // The menu row was RECORD, but what comes out is an ordinary audio attachment.
        QCOMPARE(a.type, AttachmentType::AUDIO);
        QTRY_VERIFY(!picker.isOpen());
        QTRY_VERIFY(view.isNull());
    }
    void backKeyOrder()
    {
        AttachmentPicker picker;
        picker.open(app_.get());
        tap(picker, AttachmentType::RECORD);
        QVERIFY(picker.recordingPopup());
        // closeTopmost() gives true when it closed something. With popup and menu open it takes
        // three calls: true for the popup, true for the menu, then false, so the key can be used
        // for something else.
        QVERIFY(picker.closeTopmost());
        QTRY_VERIFY(!picker.recordingPopup());
        QVERIFY(picker.isOpen());
        QVERIFY(picker.closeTopmost());
        QTRY_VERIFY(!picker.isOpen());
        QVERIFY(!picker.closeTopmost());
    }
    // The main screen's part: SELECT_ATTACHMENT on the bus opens the menu over the main
    // screen, and the picked file goes to the composer on top, whichever module it is; a
    // cancelled pick gives that screen the focus back; a screen that takes no files gets
    // none.
    void theScreenOnTopGetsThePick_data()
    {
        QTest::addColumn<QString>("module");
        QTest::newRow("class news") << MyConstants::MOD_CLASSNEWS;
        QTest::newRow("message") << MyConstants::MOD_MESSAGE;
        QTest::newRow("daily log") << MyConstants::MOD_DAILYLOG;
        // An empty module name makes the test put a plain QWidget on top, which is no receiver of
        // attachments.
        QTest::newRow("no composer") << QString();
    }
    void theScreenOnTopGetsThePick()
    {
        QFETCH(QString, module);
        const QString path = box_.path(QStringLiteral("voice.mp3"));
        QVERIFY(writeBytes(path, "ID3"));
        files_->answer = {FilePicker::Outcome::Chosen, path, QString(), {}};
        // These three are handed to the handler and declared before it, so they are still alive
        // while it is being destroyed.
        EventDispatcher bus;
        BackgroundProcessModel queues;
        UploadStore store;
        // Owned by the application widget and deleted with it in cleanup(), after the handler that
        // asks for it has gone.
        QWidget* top = module.isEmpty() ? new QWidget(app_.get()) : new FakeComposer(module, app_.get());
        top->show();
        // The handler gets a function and not a screen, so it can ask for the top screen when it
        // needs it; here the answer is fixed.
        AttachmentPickingHandler handler(
            bus, app_.get(), [top]() -> QWidget* { return top; }, queues, store);
        QSignalSpy picked(handler.picker(), &AttachmentPicker::picked);
        bus.dispatch(AttachmentEvent(AttachmentEvent::SELECT_ATTACHMENT));
        QVERIFY(handler.picker()->isOpen());
        tap(*handler.picker(), AttachmentType::AUDIO);
        QTRY_COMPARE(picked.size(), 1);
        // Null for the plain widget; that row then shows that the pick passes without a receiver.
        if (auto* composer = dynamic_cast<FakeComposer*>(top))
            QCOMPARE(composer->files, QStringList{module + QLatin1Char('|') + path});

        files_->answer = {FilePicker::Outcome::Cancelled, QString(), QString(), {}};
        bus.dispatch(AttachmentEvent(AttachmentEvent::SELECT_ATTACHMENT));
        // Moves the focus off the top screen. Otherwise the focus check at the end could pass
        // without anything having been given back.
        app_->setFocus();
        tap(*handler.picker(), AttachmentType::AUDIO);
        // Made after the click and still in time, since the cancel comes from the event loop.
        QSignalSpy focus(handler.picker(), &AttachmentPicker::focusBack);
        QVERIFY(focus.wait(5000));
        QCOMPARE(QApplication::focusWidget(), top);
        QVERIFY(handler.picker()->isOpen());
    }

    // The menu as the teacher sees it, with and without a camera, in both languages.
    void menuScreenshots_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("camera");
        QTest::newRow("english") << AppConfig::ENGLISH_LANGUAGE << true;
        QTest::newRow("chinese") << AppConfig::CHINESE_LANGUAGE << true;
        QTest::newRow("english, no camera") << AppConfig::ENGLISH_LANGUAGE << false;
        QTest::newRow("chinese, no camera") << AppConfig::CHINESE_LANGUAGE << false;
    }
    void menuScreenshots()
    {
        QFETCH(QString, language);
        QFETCH(bool, camera);
        // Has to come before open(), which builds the rows with their labels in the current
        // language.
        AppConfig::changeLanguage(language);
        camera_->camera = camera;
        AttachmentPicker picker;
        picker.open(app_.get());
        QVERIFY(picker.isOpen());
        // A missing camera takes no row away; the row stays and carries a note.
        QCOMPARE(picker.menu()->rows().size(), 6);
        // The part "-no-camera" goes in front of the language, so the four rows give four
        // pictures.
        const QString name = QStringLiteral("attachment-menu%1-%2.png").arg(camera ? "" : "-no-camera", language);
        QVERIFY(app_->grab().save(QDir(testOutputFolder()).filePath(name)));
        // Every row lies inside the screen.
        for (AttachmentTypeItem* item : picker.menu()->rows()) {
            QVERIFY(item->isVisible());
            // A row may sit in nested widgets, so its corner is mapped to the menu's coordinates
            // before comparing.
            const QRect r(item->mapTo(picker.menu(), QPoint(0, 0)), item->size());
            QVERIFY(picker.menu()->rect().contains(r));
            QCOMPARE(r.width(), 480);                                                 // three quarters of the screen
            QVERIFY(qAbs(r.center().x() - picker.menu()->rect().center().x()) <= 1);  // centred
        }
        // The size popup over it.
        const QString big = fileOfSize(QStringLiteral("big.mov"), MyConstants::MAX_UPLOAD_LIMIT + 1);
        files_->answer = {FilePicker::Outcome::Chosen, big, QString(), {}};
        tap(picker, AttachmentType::VIDEO);
        QTRY_VERIFY(picker.notice());
        // The menu must be gone before the second picture is taken, so that it shows the popup
        // alone over the screen.
        QTRY_VERIFY(!picker.menu());
        // The name carries only the language; the row without a camera writes the same picture
        // again.
        QVERIFY(
            app_->grab().save(QDir(testOutputFolder()).filePath(QStringLiteral("attachment-too-large-%1.png").arg(language))));
        QFile::remove(big);
    }

    // The gallery's pick of several photos and videos: the camera roll of both kinds when the
    // device has one and it starts, else the dialog for several files with the gallery's
    // patterns; the chosen files come once, a cancel gives nothing, a newer pick drops the
    // older answer.
    void browseMediaPicksSeveral_data()
    {
        QTest::addColumn<bool>("cameraRoll");
        QTest::addColumn<bool>("rollStarts");
        QTest::addColumn<int>("outcome");
        // All calls at the fake joined by commas, so a fallback reads "cameraRoll|all," followed
        // by the dialog's text.
        QTest::addColumn<QString>("asked");
        QTest::addColumn<int>("calls");
        const QString dialog = QStringLiteral("dialogSeveral|Pick|Media File|") + PickerChoice::GALLERY_PATTERNS;
        QTest::newRow("dialog") << false << true << int(FilePicker::Outcome::Chosen) << dialog << 1;
        QTest::newRow("camera roll") << true << true << int(FilePicker::Outcome::Chosen) << QStringLiteral("cameraRoll|all") << 1;
        // The roll is asked, does not start, and the dialog takes over; the caller still gets one
        // answer.
        QTest::newRow("roll fails to start")
            << true << false << int(FilePicker::Outcome::Chosen) << QStringLiteral("cameraRoll|all,") + dialog << 1;
        QTest::newRow("cancelled") << false << true << int(FilePicker::Outcome::Cancelled) << dialog << 0;
        QTest::newRow("failed") << false << true << int(FilePicker::Outcome::Failed) << dialog << 0;
    }
    void browseMediaPicksSeveral()
    {
        QFETCH(bool, cameraRoll);
        QFETCH(bool, rollStarts);
        QFETCH(int, outcome);
        QFETCH(QString, asked);
        QFETCH(int, calls);
        // Split into whole patterns, so that "*.jpeg" has to be an entry of its own.
        QVERIFY(PickerChoice::GALLERY_PATTERNS.split(QLatin1Char(';')).contains(QStringLiteral("*.jpeg")));
        files_->cameraRoll = cameraRoll;
        files_->cameraRollStarts = rollStarts;
        // Only names: these files are not created. browseMedia() hands the paths on without
        // opening or measuring them.
        const QStringList chosen{box_.path(QStringLiteral("a.jpg")), box_.path(QStringLiteral("b.mp4"))};
        files_->answer = {FilePicker::Outcome(outcome), chosen.first(), QString(), chosen};
        AttachmentPicker picker;
        QList<QStringList> got;
        picker.browseMedia(QStringLiteral("Pick"), [&](const QStringList& files) { got << files; });
        // Waited for in the rows without a result too, so that zero calls means the answer came
        // and was dropped.
        QTRY_COMPARE(files_->answered, 1);
        // Leaves a moment in which a second, unwanted call would still arrive and be counted.
        QTest::qWait(20);
        QCOMPARE(files_->asked.join(QLatin1Char(',')), asked);
        QCOMPARE(got.size(), calls);
        if (calls)
            QCOMPARE(got.first(), chosen);

        // A second pick before the first answers: only the second's answer counts.
        got.clear();
        files_->answer = {FilePicker::Outcome::Chosen, chosen.first(), QString(), chosen};
        // Writes a fixed word instead of the files, so a call of the older callback could not be
        // mistaken for the newer one.
        picker.browseMedia(QStringLiteral("Pick"), [&](const QStringList&) { got << QStringList{QStringLiteral("first")}; });
        picker.browseMedia(QStringLiteral("Pick"), [&](const QStringList& files) { got << files; });
        // One answer from the first part and two from here. Both pickers do answer, so it is the
        // picker that drops the older one.
        QTRY_COMPARE(files_->answered, 3);
        QTest::qWait(20);
        QCOMPARE(got, QList<QStringList>{chosen});
    }
};

// The moc output has to be included below, because the test class with Q_OBJECT is declared in
// this .cpp and not in a header.
LINTRA_TEST_MAIN(TestAttachmentPicker)
#include "TestAttachmentPicker.moc"
