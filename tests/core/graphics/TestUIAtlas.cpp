/*
 * Checks a store of vector drawings that are taken by name from one SVG sheet and rendered to
 * bitmaps at a given scale. Two sources feed the tests: the sheet built into the program, reached
 * mostly through the shared UIAtlas::assetBase(), and small hand-written sheets placed in a
 * sandboxed application folder or parsed straight from bytes. Each test loads or parses a sheet,
 * asks for symbols or button pairs, then inspects size, pixels, opacity, SVG text or the log. The
 * sandbox and its sheets must be in place before any test loads by name. The shared asset base and
 * the screen scale outlive a single test, so tests that depend on them set them up again.
 */
#include "core/graphics/AssetEvent.h"
#include "core/graphics/UIAtlas.h"
#include "core/util/LogManager.h"
#include "core/util/ScreenManager.h"
#include "support/SuiteMain.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QResource>
#include <QSvgRenderer>

namespace {
// The two-state buttons the screens ask for by name.
const QStringList kButtons{"Attach",
                           "Back",
                           "Browse",
                           "Close",
                           "Date_back",
                           "Date_forward",
                           "Delete",
                           "Download",
                           "Edit",
                           "FB",
                           "Instagram",
                           "Like",
                           "Liked",
                           "Nav_left",
                           "Nav_right",
                           "OK",
                           "PDF_attachment",
                           "Pause_button",
                           "Play_button",
                           "Record_button",
                           "Refresh",
                           "Refresh_Alert",
                           "Remarks",
                           "Reminder",
                           "Rotate",
                           "Search",
                           "Smiley_Absent",
                           "Smiley_Home",
                           "Smiley_NotDone",
                           "Smiley_Present",
                           "Starblank",
                           "Starred",
                           "Stop_button",
                           "SwitchClass",
                           "SwitchStudent",
                           "Tagged",
                           "Tagging",
                           "Temp_Check",
                           "Temp_CheckDone",
                           "Visual_Check",
                           "Visual_CheckAlert",
                           "Visual_CheckDone",
                           "Whatsapp"};
// Single pictures the screens show by name.
const QStringList kPictures{"Close_up",
                            "Close_down",
                            "Smiley_Home_down",
                            "Smiley_Home_up",
                            "Smiley_Present_up",
                            "Nav_left_down",
                            "Nav_right_down",
                            "OK_up",
                            "Save_up",
                            "Search_up",
                            "Delete_up",
                            "Edit_up",
                            "Download_up",
                            "Reload_up",
                            "Retry_up",
                            "Reminder_up",
                            "Rotate_up",
                            "View_up",
                            "Like_up",
                            "Liked_up",
                            "Tick",
                            "Tick2",
                            "Logout",
                            "SendMessage",
                            "NewMessage",
                            "Category",
                            "Month",
                            "review",
                            "Hint",
                            "Word_icon",
                            "Ear_icon",
                            "AllStudents",
                            "Teachers",
                            "ShareWithParent",
                            "ShareGreen",
                            "Good",
                            "Notes",
                            "Feeding",
                            "DrinkMilk",
                            "Water",
                            "Diapering",
                            "Nap",
                            "Bath",
                            "Consent",
                            "NoConsent",
                            "EmailSent",
                            "LintraParentIcon",
                            "SMS",
                            "CallButton",
                            "Capture_photo_attachment",
                            "PDF_attachment",
                            "Document_attachment",
                            "Audio_attachment",
                            "Video_attachment",
                            "Username_Icon",
                            "Password_Icon",
                            "Teacher_Login_Graphic",
                            "Talvenor_logo",
                            "Lintra_Teacher_QV_Logo",
                            "Attendance_logo",
                            "Announcement_logo",
                            "ClassNews_logo",
                            "Communication_logo",
                            "Events_logo",
                            "NoticeBoard_logo",
                            "Gallery_logo",
                            "AuthoriseList_logo",
                            "InfantCare_logo",
                            "RoutineCare_logo",
                            "Phonics_logo",
                            "MVTR_logo",
                            "DailyLog_logo",
                            "Account_logo",
                            "eProjects_logo",
                            "ePortfolio_logo",
                            "eLearning_logo",
                            "ProgressReport_logo",
                            "eBlog",
                            "eCanvas",
                            "eDraw",
                            "eStamp",
                            "eBook",
                            "eMusic",
                            "eStory",
                            "tessel",
                            "postelo",
                            "workshop",
                            "Tagged",
                            "Tagging",
                            "Smiley_Present",
                            "Smiley_NotDone",
                            "Search",
                            "Close",
                            "Delete",
                            "Starblank",
                            "Starred",
                            "Like",
                            "Liked",
                            "Nav_left",
                            "Nav_right",
                            "Edit",
                            "Download",
                            "OK",
                            "Lumpy_Poop_up",
                            "Block_Poop_up",
                            "Strip_Poop_up",
                            "Stretchy_Poop_up",
                            "Watery_Poop_up",
                            "Photo_attachment",
                            "Record_up",
                            "NoIncident",
                            "Incident",
                            "Accident",
                            "Illness",
                            "Leave",
                            "Event",
                            "Excursion",
                            "SchoolClosure",
                            "Visitor",
                            "TeacherProfessionalDay",
                            "SchoolMaintenance",
                            "Outbreak",
                            "Others"};

// Reads the whole log afresh on each call, so a caller sees the lines written so far. A log that
// can't be opened gives an empty string, so a check that some text is absent means something only
// beside a check that other text is present, as buttonStates() does.
QString logText()
{
    QFile f(LogManager::logFilePath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Stops at the first pixel that is not fully transparent. A null image has height 0, so the loops
// never run and the answer is false: an empty bitmap counts as having no ink.
bool hasInk(const QImage& img)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 0)
                return true;
    return false;
}

// The share of drawn pixels that are partly transparent (edges). Drawn from vectors, edges
// stay about one pixel wide at any scale, so the share falls as the scale grows; an enlarged
// small bitmap would keep it (or grow it).
double edgeShare(const QImage& img)
{
    int edge = 0, ink = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int a = qAlpha(img.pixel(x, y));
            if (a > 0)
                ++ink;
            // Alpha 255 is solid fill and counts as ink only; alpha 1 to 254 counts as both ink
            // and edge, so edge can never exceed ink and the share stays between 0 and 1.
            if (a > 0 && a < 255)
                ++edge;
        }
    // The cast comes before the division: 1 edge pixel in 4 gives 0.25, where integer division
    // would give 0. An image without ink gives 0 rather than dividing by zero.
    return ink ? double(edge) / ink : 0;
}

// Attributes in single quotes keep the C++ text readable.
const char* kSmallSheet =
    "<?xml version='1.0'?>\n"
    "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>\n"
    "  <svg id='Box' x='0' y='0' width='40' height='30' viewBox='0 0 40 30'><rect width='40' height='30' fill='#ff0000'/></svg>\n"
    "  <svg id='Faded' x='50' y='0' width='20' height='20' viewBox='0 0 20 20' opacity='0.5'><rect width='20' height='20' fill='#0000ff'/></svg>\n"
    "  <svg id='Corner' x='80' y='0' width='20' height='20' viewBox='0 0 20 20'><rect x='-10' y='-10' width='20' height='20' fill='#00ff00'/></svg>\n"
    "  <svg id='OnlyUp_up' x='0' y='40' width='10' height='10' viewBox='0 0 10 10'><rect width='10' height='10' fill='#000'/></svg>\n"
    "  <svg id='Pair_up' x='20' y='40' width='10' height='10'><rect width='10' height='10' fill='#000'/></svg>\n"
    "  <svg id='Pair_down' x='40' y='40' width='8' height='8'><rect width='8' height='8' fill='#444'/></svg>\n"
    "</svg>\n";
}  // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase() first, and
// runs a slot once per row when a slot of the same name ending in _data exists. Any slot can also
// be run alone from the command line, so each one should load the sheet it needs itself and not
// count on an earlier slot.
class TestUIAtlas : public QObject {
    Q_OBJECT
    std::unique_ptr<Sandbox> sandbox_;
    // Root of the sandboxed application. A sheet stored under its images folder is found by its
    // bare name, which is how loadSheetNow("small") reaches the text written by writeSheet().
    QString appFolder_;

    // Replaces the sheet if it is already there, so it can run once per data row. The file is
    // closed when f goes out of scope, so its bytes are flushed before a caller starts a load. A
    // failing QVERIFY here marks the test as failed but returns only from this helper, not from
    // the slot that called it.
    void writeSheet(const QString& name, const QByteArray& bytes)
    {
        QDir(appFolder_).mkpath(QStringLiteral("images"));
        QFile f(appFolder_ + QStringLiteral("/images/") + name);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

private slots:
    void initTestCase()
    {
        // The sandbox comes first because the application folder is made by it, and the folder's
        // path must be known before any sheet can be written.
        sandbox_ = std::make_unique<Sandbox>();
        appFolder_ = sandbox_->makeApplicationFolder();
        writeSheet(QStringLiteral("small"), kSmallSheet);
        writeSheet(QStringLiteral("broken"), "<svg xmlns='http://www.w3.org/2000/svg'><svg id='A' width='3'");
    }
    void nothingBeforeLoading()
    {
        // A base of its own, since the shared one may already hold a sheet. With nothing loaded,
        // both getters must answer with an empty optional.
        AssetBase base;
        QVERIFY(!base.isLoaded());
        QVERIFY(!base.getAsset(QStringLiteral("Back_up")).has_value());
        QVERIFY(!base.getButtonAsset(QStringLiteral("Back")).has_value());
    }

    void loadsAsynchronously()
    {
        int complete = 0, errors = 0;
        // Declared after the counters and so destroyed before them; the listeners registered with
        // it capture those counters by reference.
        QObject context;
        UIAtlas::assetBase().listen<AssetEvent>(AssetEvent::COMPLETE, &context, [&](const AssetEvent& e) {
            ++complete;
            // Success carries no text, while for an ERROR event the same field holds the reason. A
            // failing check here leaves only the lambda, and the test goes on.
            QVERIFY(e.name.isEmpty());
        });
        UIAtlas::assetBase().listen<AssetEvent>(AssetEvent::ERROR, &context, [&](const AssetEvent&) { ++errors; });
        // Both listeners are registered before the load starts, so neither ending can be missed.
        UIAtlas::load();
        QCOMPARE(complete, 0);  // reported later, never inside the call
        // Keeps the event loop running until the count matches or the wait times out; a plain
        // comparison would never let the queued report arrive.
        QTRY_COMPARE(complete, 1);
        QCOMPARE(errors, 0);
        QVERIFY(UIAtlas::assetBase().isLoaded());
        // A lower bound instead of an exact count, so that adding a drawing to the sheet does not
        // break the test.
        QVERIFY(UIAtlas::assetBase().sheet()->size() > 150);
    }

    // The built-in sheet's drawings are read where they stand in the program, not copied.
    void theBuiltInSheetIsReadInPlace()
    {
        AssetBase base;
        QVERIFY(base.loadSheetNow(UIAtlas::SHEET_NAME));
        const QResource built(QStringLiteral(":/images/") + UIAtlas::SHEET_NAME);
        QVERIFY(built.isValid());
        const char* begin = reinterpret_cast<const char*>(built.data());
        // Refers to data held by base's sheet, so base must stay alive and keep this sheet until
        // the last check.
        const QByteArray& drawing = base.sheet()->symbol(QStringLiteral("Back"))->drawing;
        // An empty array would have no bytes to place, so the address check below would prove
        // nothing about it.
        QVERIFY(!drawing.isEmpty());
        // The drawing's first byte and its end must both lie inside the resource's own block of
        // memory; a copy would have an address elsewhere. The end may equal the block's end,
        // because it points one past the last byte.
        QVERIFY(drawing.constData() >= begin && drawing.constData() + drawing.size() <= begin + built.size());
    }

    // A sheet read from other bytes keeps them, whatever becomes of the caller's copy, by
    // either of its two reads.
    void aSheetKeepsItsDrawings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("plain: scanned") << QByteArray(kSmallSheet);
        QTest::newRow("ASCII with a reference: read") << QByteArray(
            "<svg xmlns='http://www.w3.org/2000/svg'><svg id='Box' width='4' height='4'><title>A &amp; B</title>"
            "<rect width='4' height='4'/></svg></svg>");
        QTest::newRow("beyond ASCII: read")
            << QStringLiteral(
                   "<svg xmlns='http://www.w3.org/2000/svg'><svg id='Box' width='4' height='4'><title>Schüler</title>"
                   "<rect width='4' height='4'/></svg></svg>")
                   .toUtf8();
    }
    void aSheetKeepsItsDrawings()
    {
        QFETCH(QByteArray, bytes);
        std::shared_ptr<const AssetSheet> sheet;
        QByteArray before;
        {
            QByteArray caller = bytes;
            // Gives caller a buffer that it shares with nobody. Without this, fill() would itself
            // detach from bytes and leave the original text intact, so a sheet that merely pointed
            // at the caller's buffer would still pass.
            caller.detach();
            sheet = AssetSheet::parse(caller).sheet;
            QVERIFY(sheet);
            // Taken while the caller's bytes are still intact; it is the reference for the
            // comparison made after they are overwritten and freed.
            before = sheet->symbol(QStringLiteral("Box"))->svg();
            caller.fill('x');  // the caller's copy changed, then gone
        }
        QCOMPARE(sheet->symbol(QStringLiteral("Box"))->svg(), before);
        // Guards the comparison above, which would also hold if both texts were empty or equally
        // wrong.
        QVERIFY(before.contains("<rect width="));
    }

    void readErrorsAreReported_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("missing file") << "no_such_sheet"
                                      << "images/no_such_sheet";
        QTest::newRow("malformed file") << "broken"
                                        << "line 1";
        // This one is well-formed XML with the wrong root element, so it must pass the XML reader
        // and be refused for what it contains, unlike the malformed row.
        QTest::newRow("not a sheet") << "plain"
                                     << "not a graphics sheet";
    }
    void readErrorsAreReported()
    {
        QFETCH(QString, name);
        QFETCH(QString, mentions);
        // Written for every row, though only the last one loads it.
        writeSheet(QStringLiteral("plain"), "<html/>");
        AssetBase base;
        QString error;
        QObject context;
        bool complete = false;
        base.listen<AssetEvent>(AssetEvent::ERROR, &context, [&](const AssetEvent& e) { error = e.name; });
        base.listen<AssetEvent>(AssetEvent::COMPLETE, &context, [&](const AssetEvent&) { complete = true; });
        base.loadSheet(name);
        // The event's name field carries the reason, so a non-empty string shows that the ERROR
        // event has arrived.
        QTRY_VERIFY(!error.isEmpty());
        QVERIFY2(error.contains(mentions), qPrintable(error));
        QVERIFY(!complete);
        QVERIFY(!base.isLoaded());

        // The synchronous form gives the same reason and keeps the sheet it had.
        QVERIFY(base.loadSheetNow(QStringLiteral("small")));
        // base now holds the small sheet. This load must fail without replacing it, which the
        // request for Box afterwards confirms.
        const LoadResult failed = base.loadSheetNow(name);
        QVERIFY(!failed);
        QCOMPARE(failed.reason, error);
        QVERIFY(base.getAsset(QStringLiteral("Box"), 1).has_value());
        QVERIFY2(logText().contains(QStringLiteral("loadSheet: ") + error), qPrintable(logText()));
    }

    void everyButtonHasBothStates()
    {
        QVERIFY(UIAtlas::assetBase().loadSheetNow(UIAtlas::SHEET_NAME));
        for (const QString& name : kButtons) {
            // A factor other than 1 is taken as it stands, so the result does not depend on the
            // screen scale another test may have set.
            const auto button = UIAtlas::assetBase().getButtonAsset(name, 1.5);
            QVERIFY2(button.has_value(), qPrintable(name));
            QVERIFY2(!button->up.isNull() && !button->down.isNull(), qPrintable(name));
            // Both states need the same size, or a button would change its extent while it is
            // pressed.
            QVERIFY2(button->up.size() == button->down.size(), qPrintable(name));
            QVERIFY2(hasInk(button->up.toImage()) && hasInk(button->down.toImage()), qPrintable(name));
            QVERIFY2(button->up.toImage() != button->down.toImage(), qPrintable(name));  // pressing shows
        }
        for (const QString& name : kPictures) {
            const auto bitmap = UIAtlas::assetBase().getAsset(name, 1.5);
            QVERIFY2(bitmap.has_value() && hasInk(bitmap->toImage()), qPrintable(name));
        }
        // The sheet's symbol is Back_up; the lower-case spelling must find nothing.
        QVERIFY(!UIAtlas::assetBase().getAsset(QStringLiteral("back_up")).has_value());  // names are exact
    }

    void sizesAreCutToWholePixels()
    {
        AssetBase base;
        QVERIFY(base.loadSheetNow(QStringLiteral("small")));  // from the application folder
        const auto box = base.getAsset(QStringLiteral("Box"), 1.6875);
        QVERIFY(box.has_value());
        QCOMPARE(box->size(), QSize(67, 50));  // 67.5 and 50.625 truncated
        // The last column and row of a 67 by 50 bitmap. Solid red there shows that the drawing
        // reaches the edge of the cut size and leaves no transparent or half-covered border.
        QCOMPARE(box->toImage().pixelColor(66, 49), QColor(255, 0, 0));
        // 40 * 0.01 is 0.4 and 30 * 0.01 is 0.3, and both are cut to 0. The optional still has a
        // value because the symbol exists; only an unknown name gives an empty optional.
        const auto tiny = base.getAsset(QStringLiteral("Box"), 0.01);
        QVERIFY(tiny.has_value() && tiny->isNull());  // no pixels: an empty bitmap
    }

    void scaleOneMeansTheScreenScale()
    {
        AssetBase base;
        QVERIFY(base.loadSheetNow(QStringLiteral("small")));
        // The ratios are 1920 / 960 = 2 and 1080 / 640 = 1.6875, and the sizes below follow the
        // smaller one. The setting is global and stays in force after this test.
        ScreenManager::init(1920, 1080, 960, 640);
        QCOMPARE(base.getAsset(QStringLiteral("Box"))->size(), QSize(67, 50));
        QCOMPARE(base.getAsset(QStringLiteral("Box"), 1)->toImage(), base.getAsset(QStringLiteral("Box"), 1.6875)->toImage());
        // The factor is 0.84375, giving 33.75 by 25.3125, cut to 33 by 25. Had the screen scale
        // been applied on top, the width would be 56.
        QCOMPARE(base.getAsset(QStringLiteral("Box"), 0.5 * 1.6875)->size(), QSize(33, 25));  // other factors as given
    }

    void opacityAndOrigin()
    {
        AssetBase base;
        QVERIFY(base.loadSheetNow(QStringLiteral("small")));
        const auto faded = base.getAsset(QStringLiteral("Faded"), 2);
        QCOMPARE(faded->opacity(), 0.5);
        // The pixel is the middle of a 40 by 40 bitmap. Its alpha stays 255 because the 0.5 is
        // reported separately; if it were also drawn into the pixels, a caller that paints with
        // opacity() would fade the picture twice.
        QCOMPARE(qAlpha(faded->toImage().pixel(20, 20)), 255);  // kept as the bitmap's opacity
        QCOMPARE(base.getAsset(QStringLiteral("Box"), 2)->opacity(), 1.0);
        // Corner's rectangle runs from -10 to 10 in a view box from 0 to 20, so only the top left
        // quarter is covered: (5, 5) is green and (15, 15) is untouched. A drawing shifted to
        // start at its own corner would fill the whole bitmap.
        const QImage corner = base.getAsset(QStringLiteral("Corner"), 1)->toImage();
        QCOMPARE(corner.pixelColor(5, 5), QColor(0, 255, 0));
        QCOMPARE(qAlpha(corner.pixel(15, 15)), 0);  // transparent where nothing is drawn
    }

    void buttonStates()
    {
        AssetBase base;
        QVERIFY(base.loadSheetNow(QStringLiteral("small")));
        // Box exists under its plain name, but a button is looked up with _up added, so it is no
        // button.
        QVERIFY(!base.getButtonAsset(QStringLiteral("Box")).has_value());  // no Box_up
        const auto onlyUp = base.getButtonAsset(QStringLiteral("OnlyUp"), 2);
        QVERIFY(onlyUp.has_value());
        QCOMPARE(onlyUp->up.size(), QSize(20, 20));
        QVERIFY(onlyUp->down.isNull());
        const auto pair = base.getButtonAsset(QStringLiteral("Pair"), 2);
        // Pair_down is 8 wide and Pair_up is 10, so at factor 2 the pressed state must come out at
        // 16 and not at the 20 of the other state.
        QCOMPARE(pair->down.size(), QSize(16, 16));
        QCOMPARE(pair->down.toImage().pixelColor(8, 8), QColor(0x44, 0x44, 0x44));
        // A missing symbol is a log line; a missing pressed state is not.
        const QString log = logText();
        // Finding this line also shows that the log could be read, which gives the absence check
        // after it its meaning.
        QVERIFY2(log.contains(QStringLiteral("getSheetItem: no symbol Box_up")), qPrintable(log));
        QVERIFY2(!log.contains(QStringLiteral("OnlyUp_down")), qPrintable(log));
    }

    void crispAtEveryScale()
    {
        QVERIFY(UIAtlas::assetBase().loadSheetNow(UIAtlas::SHEET_NAME));
        for (const QString& name : {QStringLiteral("Search_up"), QStringLiteral("Attendance_logo"), QStringLiteral("Tick")}) {
            // From 0.75 to 3 the scale grows fourfold. For a square of side n the edge is about 4n
            // pixels out of n * n, so its share should fall to about a quarter; asking for less
            // than half leaves room for thin shapes and rounding.
            const double small = edgeShare(UIAtlas::assetBase().getAsset(name, 0.75)->toImage());
            const double large = edgeShare(UIAtlas::assetBase().getAsset(name, 3)->toImage());
            QVERIFY2(large < small * 0.5, qPrintable(QStringLiteral("%1: %2 vs %3").arg(name).arg(large).arg(small)));
        }
    }

    // A drawing that uses a prefix the sheet declares, and one that closes itself.
    void symbolsKeepTheSheetsNamespaces()
    {
        const QByteArray bytes =
            "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'>"
            "<svg id='Used' width='10' height='10' viewBox='0 0 10 10'>"
            "<defs><rect id='r' width='10' height='10' fill='#ff0000'/></defs>"
            "<use xlink:href='#r'/></svg>"
            "<svg id='Empty' width='4' height='4'/></svg>";
        // Used relies on the xlink prefix that only the outer element declares, so its text can't
        // stand alone unless the declaration comes along. Empty has no closing tag of its own, so
        // its end has to be found at the self-closing start tag.
        const AssetSheet::Parsed parsed = AssetSheet::parse(bytes);
        QVERIFY2(parsed, qPrintable(parsed.reason));
        QCOMPARE(parsed.sheet->names(), (QStringList{QStringLiteral("Used"), QStringLiteral("Empty")}));
        QImage used(10, 10, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, so it is cleared before the drawing is painted over
        // it.
        used.fill(Qt::transparent);
        {
            // The painter lives in its own block so that it has finished with the image before a
            // pixel is read.
            QPainter p(&used);
            parsed.sheet->symbol(QStringLiteral("Used"))->paint(p, QSizeF(10, 10));
        }
        QCOMPARE(used.pixelColor(5, 5), QColor(Qt::red));
        QVERIFY(QSvgRenderer(parsed.sheet->symbol(QStringLiteral("Empty"))->svg()).isValid());

        // Text beyond ASCII comes out as it went in.
        const QString title = QStringLiteral("Schüler 學生");
        // In UTF-8 the title takes more bytes than it has characters: ü takes two, and each of the
        // two Chinese characters takes three. A symbol cut out by character positions from a byte
        // array would therefore be misplaced, both here and in the symbol After that follows.
        const AssetSheet::Parsed named = AssetSheet::parse(
            (QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg'><svg id='Named' width='2' height='2'><title>") + title +
             QStringLiteral("</title><rect width='2' height='2'/></svg><svg id='After' width='1' height='1'><rect width='1' "
                            "height='1'/></svg></svg>"))
                .toUtf8());
        QVERIFY2(named, qPrintable(named.reason));
        const QByteArray svg = named.sheet->symbol(QStringLiteral("Named"))->svg();
        QVERIFY2(svg.contains(("<title>" + title + "</title><rect width='2' height='2'/></svg>").toUtf8()), svg.constData());
        QVERIFY(QSvgRenderer(svg).isValid());
        // Every byte of the long title lies before this symbol, so a wrong offset would show here
        // as a cut or shifted ending.
        QVERIFY(named.sheet->symbol(QStringLiteral("After"))->svg().endsWith("<rect width='1' height='1'/></svg>"));
    }

    // The whole sheet at a phone's scale, each symbol with its name under it, to look at.
    void renderWholeSheet()
    {
        QVERIFY(UIAtlas::assetBase().loadSheetNow(UIAtlas::SHEET_NAME));
        // Needed because the assets below are requested without a factor and so come out at the
        // screen scale.
        ScreenManager::init(1920, 1080, 960, 640);
        const AssetSheet* sheet = UIAtlas::assetBase().sheet();
        QVERIFY(sheet);
        QVERIFY(sheet->size() > 0);  // the checks below run once per symbol
        const int cell = 190, columns = 12;
        // Rounds up so that a partly filled last row gets its space: 24 symbols give 35 / 12 = 2
        // rows, 25 give 36 / 12 = 3.
        const int rows = (sheet->size() + columns - 1) / columns;
        QImage out(columns * cell, rows * cell, QImage::Format_ARGB32);
        out.fill(QColor(0xF4, 0xF4, 0xF4));
        QPainter p(&out);
        QFont f;
        f.setPixelSize(13);
        p.setFont(f);
        int i = 0;
        for (const QString& name : sheet->names()) {
            const auto bmp = UIAtlas::assetBase().getAsset(name);
            QVERIFY2(bmp && !bmp->isNull() && hasInk(bmp->toImage()), qPrintable(name));
            // Cells fill row by row: i = 13 is column 1 of row 1, so its corner is at (190, 190).
            const QRect box((i % columns) * cell, (i / columns) * cell, cell, cell);
            // Fits the picture into 174 by 154 and never enlarges it. A 300 by 100 bitmap becomes
            // 174 by 58, while one of 67 by 50 would be scaled up and is held at its own size.
            const QSize size = bmp->size().scaled(cell - 16, cell - 36, Qt::KeepAspectRatio).boundedTo(bmp->size());
            // The symbol's opacity is not in its pixels, so it must be set on the painter, then
            // put back to 1 before the name is written, or the name would fade as well.
            p.setOpacity(bmp->opacity());
            // Centred across the cell, 8 pixels from its top. The tallest picture ends at 8 + 154
            // = 162, which leaves 28 pixels for the name below.
            p.drawPixmap(QRect(box.x() + (cell - size.width()) / 2, box.y() + 8, size.width(), size.height()), bmp->pixmap());
            p.setOpacity(1);
            p.setPen(Qt::black);
            p.drawText(box.adjusted(2, 0, -2, -6), Qt::AlignBottom | Qt::AlignHCenter, name);
            ++i;
        }
        // Ends the painting before the image is saved, while p is still in scope.
        p.end();
        // The file name is fixed, so each run replaces the picture of the one before.
        QVERIFY(out.save(testOutputFolder() + QStringLiteral("/ui_atlas.png")));
    }
};

// The moc include has to follow because a class with Q_OBJECT defined in a .cpp file needs its
// generated code in the same translation unit.
LINTRA_TEST_MAIN(TestUIAtlas)
#include "TestUIAtlas.moc"
