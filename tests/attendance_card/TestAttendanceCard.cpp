/*
 * Checks the attendance card from the text a child's code is made of, through the drawn barcode or
 * QR picture, up to the widget that shows it. Drawn pictures are saved and read back by the
 * external zbarimg program, so these tests judge what a scanner would read and not how the bars
 * were painted. The clock is set to 5 March 2026 before the first test, and every check of "today"
 * against another day rests on that date. Each widget test builds its own card, while the clock,
 * the application set-up and the language are shared. The test that switches to Chinese stands
 * last, and nothing after it switches back.
 */
#include "attendance_card/AttendanceCardEvent.h"
#include "attendance_card/AttendanceParentView.h"
#include "attendance_card/CardCode.h"
#include "core/config/AppConfig.h"
#include "core/graphics/UIAtlas.h"
#include "core/util/Clock.h"
#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "support/Sandbox.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/SpriteButton.h"

#include <QLabel>
#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
// What zbarimg reads in the picture: the decoded texts, one per symbol; nullopt when the
// program did not run to its end.
std::optional<QStringList> decode(const QImage& image)
{
    // The folder is removed with the picture in it when this object goes out of scope, so none of
    // the return paths leaves a file behind.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("code.png"));
    if (!image.save(path))
        return std::nullopt;
    QProcess zbar;
    // With --raw the program prints the bare text without the symbology name in front, so a line
    // can be compared directly with the expected text.
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), path});
    // The wait also returns false when the program could not be started, so a machine without
    // zbarimg gives nullopt here. A hung one is killed after 20 seconds, and the second wait lets
    // it end before the QProcess is destroyed.
    if (!zbar.waitForFinished(20000)) {
        zbar.kill();
        zbar.waitForFinished(2000);
        return std::nullopt;
    }
    // A picture without a readable symbol gives no output and so an empty list, which is a
    // different answer from nullopt. The newline after the last text adds no entry, because empty
    // parts are dropped.
    QStringList texts = QString::fromUtf8(zbar.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return texts;
}

// Returns the optional and not a plain Child, because a value streamed into a test row must have
// exactly the type its column was declared with.
std::optional<CardCode::Child> child(qint64 id, const QString& username, bool useId)
{
    return CardCode::Child{id, username, useId};
}

QPixmap photo()
{
    QPixmap p(300, 300);
    p.fill(Qt::darkCyan);
    return p;
}
}  // namespace

// Lets the optional travel through the QVariant that holds a test row's values; addColumn and
// QFETCH need that. It has to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<CardCode::Child>)

class TestAttendanceCard : public QObject {
    Q_OBJECT
    Sandbox box_;

private slots:
    void initTestCase()
    {
        ScreenManager::init(960, 640, 960, 640);
        box_.makeApplicationFolder();
        QVERIFY(AppConfig::loadNow().ok);
        // The sheet is loaded only when it is not there yet: the right-hand side is skipped once
        // isLoaded() is true.
        QVERIFY(UIAtlas::assetBase().isLoaded() || UIAtlas::assetBase().loadSheetNow(UIAtlas::SHEET_NAME));
        // From here on a card dated the 5th counts as today and one dated the 4th as a past day.
        Clock::setNow(QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
    }

    // Texts shorter than six characters are filled with zeros on the left, longer ones are kept
    // whole: 42 gives 000042, 1234567 stays as it is. The user name counts only when the flag is
    // true and it is neither empty nor the word "null"; otherwise the id is used. The record's id
    // is 7 wherever a child is given, so 000007 would betray the wrong source.
    void codeText_data()
    {
        QTest::addColumn<std::optional<CardCode::Child>>("child");
        QTest::addColumn<qint64>("recordChildId");
        QTest::addColumn<QString>("expected");
        QTest::newRow("short id padded") << child(42, "abc", false) << qint64(7) << "000042";
        QTest::newRow("seven digits as they are") << child(1234567, {}, false) << qint64(7) << "1234567";
        QTest::newRow("six digits as they are") << child(123456, {}, false) << qint64(7) << "123456";
        QTest::newRow("user name when the centre asks") << child(42, "abc", true) << qint64(7) << "000abc";
        QTest::newRow("user name null gives the id") << child(42, "null", true) << qint64(7) << "000042";
        QTest::newRow("empty user name gives the id") << child(42, "", true) << qint64(7) << "000042";
        QTest::newRow("long user name kept") << child(42, "kimberly.tan", true) << qint64(7) << "kimberly.tan";
        QTest::newRow("no child: the record's child") << std::optional<CardCode::Child>() << qint64(93) << "000093";
    }
    void codeText()
    {
        QFETCH(std::optional<CardCode::Child>, child);
        QFETCH(qint64, recordChildId);
        QFETCH(QString, expected);
        QCOMPARE(CardCode::codeText(child, recordChildId), expected);
    }

    // The expected reading has its own column because Code 39 has no lower-case letters: the
    // barcode of 000abc reads 000ABC, while the QR code gives 000abc back unchanged.
    void drawnCodesDecodeBack_data()
    {
        QTest::addColumn<bool>("qr");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("decoded");
        QTest::newRow("qr id") << true << "000042"
                               << "000042";
        QTest::newRow("qr user name keeps its case") << true << "000abc"
                                                     << "000abc";
        QTest::newRow("qr long text") << true << "kimberly.tan-2026/child#17"
                                      << "kimberly.tan-2026/child#17";
        QTest::newRow("barcode id") << false << "000042"
                                    << "000042";
        QTest::newRow("barcode seven digits") << false << "1234567"
                                              << "1234567";
        QTest::newRow("barcode lower case drawn upper case") << false << "000abc"
                                                             << "000ABC";
        // Holds each of the seven symbols, the space among them, that plain Code 39 has beside
        // digits and capitals.
        QTest::newRow("barcode symbols") << false << "A-1.2 $/+%"
                                         << "A-1.2 $/+%";
    }
    void drawnCodesDecodeBack()
    {
        QFETCH(bool, qr);
        QFETCH(QString, text);
        QFETCH(QString, decoded);
        const CardCode::Drawn drawn = qr ? CardCode::qrCode(text, 200) : CardCode::code39(text, 2, 120);
        QVERIFY2(drawn.ok(), qPrintable(drawn.error));
        const auto read = decode(drawn.image);
        // Tells a reader program that did not run apart from a picture that was misread; the
        // latter fails in the comparison below. That comparison is with a list of one, so a second
        // symbol found in the picture fails it too.
        QVERIFY(read);
        QCOMPARE(*read, QStringList{decoded});
    }

    void barcodeRefusesWhatCode39CannotHold()
    {
        // The underscore and the Chinese characters are outside the Code 39 set, and the empty
        // text has nothing to encode. Each must come back as not ok and with a reason.
        for (const QString& text : {QStringLiteral("tan_lee"), QStringLiteral("李小明"), QString()}) {
            const CardCode::Drawn drawn = CardCode::code39(text, 2, 120);
            QVERIFY2(!drawn.ok(), qPrintable(text));
            QVERIFY(!drawn.error.isEmpty());
        }
    }

    void todaysCardShowsTheChildsCodeInEitherMode()
    {
        AttendanceParentView card;
        card.resize(640, 960);
        card.setCurrentSelectedDate(QDate(2026, 3, 5));
        QVERIFY(card.isToday());
        QVERIFY(!card.nextArrow()->enabled());
        QCOMPARE(card.dateLabel()->text(), QStringLiteral("Today (05-Mar-26)"));
        // No child has been selected yet, so the code comes from the record's child id: 42 is
        // drawn as 000042.
        card.setAttendance(42, {});
        QCOMPARE(decode(card.codeImage()), QStringList{"000042"});

        // The child's own code replaces the record's.
        card.setSelectedChild(QStringLiteral("Lee <b>Mei</b>"), photo(), CardCode::Child{77, "mei", true});
        // The name must appear with its tags as typed. Under QLabel's automatic format the same
        // text would be taken for markup and the tags would vanish.
        QCOMPARE(card.nameLabel()->text(), QStringLiteral("Lee <b>Mei</b>"));
        QCOMPARE(card.nameLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(decode(card.codeImage()), QStringList{"000MEI"});

        // Only the mode changes; the card must redraw the code of the child it already holds, and
        // the lower case lost in the barcode is back.
        card.setQRCodeMode(true);
        QCOMPARE(decode(card.codeImage()), QStringList{"000mei"});
        QVERIFY(card.codeImage().height() <= card.codeArea()->height());
        card.show();
        card.grab().save(QDir(testOutputFolder()).filePath(QStringLiteral("attendance-card-qr.png")));
    }

    void anotherDaysCardShowsNoCode()
    {
        AttendanceParentView card;
        // The card starts on today with a code showing, so the checks below prove that the code is
        // taken away and not merely that none was drawn.
        card.setCurrentSelectedDate(QDate(2026, 3, 5));
        card.setSelectedChild(QStringLiteral("Mei"), photo(), CardCode::Child{77, {}, false});
        QVERIFY(!card.codeImage().isNull());

        card.setCurrentSelectedDate(QDate(2026, 3, 4));
        // The record's id matches the selected child, yet neither this call nor the later mode
        // change may bring a code back on a past day.
        card.setAttendance(77, {});
        QVERIFY(!card.isToday());
        QVERIFY(card.nextArrow()->enabled());
        QCOMPARE(card.dateLabel()->text(), QStringLiteral("04-Mar-26"));
        QVERIFY(card.codeImage().isNull());
        card.setQRCodeMode(true);
        QVERIFY(card.codeImage().isNull());
    }

    void longBarcodeIsNarrowedToTheScreen()
    {
        AttendanceParentView card;
        card.setCurrentSelectedDate(QDate(2026, 3, 5));
        // A barcode grows with each character, and this name has 26. It is all capitals, so the
        // text read back can equal the text put in.
        const QString longName = QStringLiteral("KIMBERLY-TAN-WEI-LING-2026");
        card.setSelectedChild(QStringLiteral("Kimberly"), {}, CardCode::Child{1, longName, true});
        QVERIFY2(!card.codeImage().isNull(), qPrintable(card.codeError()));
        QVERIFY(card.codeImage().width() <= int(ScreenManager::width() * 0.95));
        // Fitting the width is not enough: the narrowed bars must still be readable.
        QCOMPARE(decode(card.codeImage()), QStringList{longName});
    }

    void aCodeThatCannotBeDrawnLeavesTheAreaEmpty()
    {
        AttendanceParentView card;
        card.setCurrentSelectedDate(QDate(2026, 3, 5));
        card.setSelectedChild(QStringLiteral("Tan"), {}, CardCode::Child{1, QStringLiteral("tan_lee"), true});
        QVERIFY(card.codeImage().isNull());
        // The reason stays available on the card while the picture is empty. The QR mode then
        // draws the same text without the child being selected again.
        QVERIFY(!card.codeError().isEmpty());
        // The QR code holds any text.
        card.setQRCodeMode(true);
        QCOMPARE(decode(card.codeImage()), QStringList{"tan_lee"});
    }

    void logRowsKeepTheirOrderAndAreReplaced()
    {
        AttendanceParentView card;
        card.setCurrentSelectedDate(QDate(2026, 3, 5));
        QList<QWidget*> rows;
        // The times are out of order, so a card that sorted its rows would fail the comparison
        // below.
        for (const char* t : {"10:00 in", "08:00 in", "09:00 out"})
            rows << new QLabel(QString::fromLatin1(t));
        card.setAttendance(1, rows);
        QStringList shown;
        for (QWidget* w : card.logRows())
            shown << qobject_cast<QLabel*>(w)->text();
        QCOMPARE(shown, (QStringList{"10:00 in", "08:00 in", "09:00 out"}));

        // A QPointer becomes null when its widget is destroyed. The test runs no events before the
        // check, so the old rows must be gone when setAttendance returns, and the pointers in
        // "rows" may not be used after that.
        QPointer<QWidget> old = rows.first();
        card.setAttendance(1, {new QLabel(QStringLiteral("11:00 in"))});
        QVERIFY(old.isNull());
        QCOMPARE(card.logRows().size(), 1);
    }

    void tapsRaiseTheirEvents()
    {
        QWidget screen;
        auto* card = new AttendanceParentView(&screen);
        // A past day, because the next-day arrow takes taps only when the card is not on today.
        card->setCurrentSelectedDate(QDate(2026, 3, 4));
        const QPixmap picture = photo();
        card->setSelectedChild(QStringLiteral("Mei"), picture, CardCode::Child{77, {}, false});
        screen.resize(640, 960);
        card->resize(640, 960);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));

        QStringList own;
        QObject ctx;
        for (const QString& t : {AttendanceCardEvent::PREVIOUS_RECORD, AttendanceCardEvent::NEXT_RECORD})
            EventDispatcher::of(card)->listen<AttendanceCardEvent>(t, &ctx,
                                                                   [&own](const AttendanceCardEvent& e) { own << e.type(); });
        QList<qint64> bubbled;
        // The arrows are heard on the card itself, but this listener sits on the parent, so the
        // photo event has to bubble up to be counted.
        EventDispatcher::of(&screen)->listen<AttendanceCardEvent>(
            AttendanceCardEvent::VIEW_FULL_PHOTO, &ctx,
            [&bubbled](const AttendanceCardEvent& e) { bubbled << e.photo.cacheKey(); });

        // The clicks below go to the icons inside the arrows, so both icons must exist first.
        QVERIFY(card->previousArrow()->icon() && card->nextArrow()->icon());
        QTest::mouseClick(card->previousArrow()->icon(), Qt::LeftButton);
        QTest::mouseClick(card->nextArrow()->icon(), Qt::LeftButton);
        QTest::mouseClick(card->photoBox(), Qt::LeftButton);
        QCOMPARE(own, (QStringList{AttendanceCardEvent::PREVIOUS_RECORD, AttendanceCardEvent::NEXT_RECORD}));
        // Copies of a QPixmap share one cache key, so equal keys show that the event carries the
        // picture given to the card and not a scaled one.
        QCOMPARE(bubbled, QList<qint64>{picture.cacheKey()});

        // On today the next-day arrow takes no taps.
        own.clear();
        card->setCurrentSelectedDate(QDate(2026, 3, 5));
        QTest::mouseClick(card->nextArrow()->icon(), Qt::LeftButton);
        QVERIFY(own.isEmpty());
    }

    void chineseDateLabel()
    {
        // The language is set before the card is built. The Chinese label has no leading zero: the
        // 4th reads 4日, where the English one reads 04.
        AppConfig::changeLanguage(AppConfig::CHINESE_LANGUAGE);
        AttendanceParentView card;
        card.setCurrentSelectedDate(QDate(2026, 3, 4));
        QCOMPARE(card.dateLabel()->text(), QStringLiteral("4日3月26年"));
    }
};

LINTRA_TEST_MAIN(TestAttendanceCard)
#include "TestAttendanceCard.moc"
