/*
 * Pins down TextManager's fonts, markup and date search and StringManager's clean-up functions,
 * mostly with tables of input and exact expected output. The font tests go through process-wide
 * registration, so those that need a registration to start give it a new temporary folder, and
 * they run the event loop to receive callbacks. The markup tests take the steps one at a time and
 * then as the chain in markup(); the small helpers build the expected HTML. The date rows depend
 * on a fixed clock.
 */
#include "core/util/Clock.h"
#include "core/util/LogManager.h"
#include "core/util/StringManager.h"
#include "core/util/TextManager.h"
#include "support/SuiteMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QFontMetrics>

#include <memory>

namespace {
QString webLink(const QString& target, const QString& shown)
{
    return QStringLiteral("<font color=\"#0000dd\"><a href=\"%1\">%2</a></font>").arg(target, shown);
}
QString mailLink(const QString& address) { return webLink(QStringLiteral("mailto:") + address, address); }
// A bold run carries both the bold face's name and a <b> tag, and the expected strings must match
// to the character.
QString bold(const QString& t) { return QStringLiteral("<font face=\"Microsoft YaHei Bold\"><b>%1</b></font>").arg(t); }
QString regular(const QString& t) { return QStringLiteral("<font face=\"Microsoft YaHei\">%1</font>").arg(t); }
}  // namespace

class TestTextManager : public QObject {
    Q_OBJECT
private slots:
    void fontNamesAndFormats()
    {
        QCOMPARE(TextManager::getFontName(), QStringLiteral("Microsoft YaHei"));
        QCOMPARE(TextManager::getFontName(true), QStringLiteral("Microsoft YaHei Bold"));
        const TextFormat plain = TextManager::getTextFormat();
        QCOMPARE(plain.font, TextManager::YAHEI);
        QCOMPARE(plain.size, 29);
        QCOMPARE(plain.color, QColor(Qt::black));
        QCOMPARE(plain.align, Qt::AlignLeft);
        QVERIFY(!plain.bold);
        // The bytes of 0x545C69 are 0x54, 0x5C and 0x69, which the last check reads back from the
        // character format. The alignment goes in as the word "center" and comes out as
        // Qt::AlignHCenter.
        const TextFormat b =
            TextManager::getTextFormat(QColor(0x545C69), 24, TextManager::COMIC_SANS_BOLD, QStringLiteral("center"), true);
        QCOMPARE(b.font, TextManager::YAHEI_BOLD);  // bold replaces the face
        QVERIFY(b.bold && b.qfont().bold());
        QCOMPARE(b.qfont().pixelSize(), 24);
        QCOMPARE(b.align, Qt::AlignHCenter);
        QCOMPARE(b.charFormat().foreground().color(), QColor(0x54, 0x5C, 0x69));
    }

    // Pairs the font name that a format carries with the family that serves it. Both YaHei names
    // are served by one family. The samples are characters that the face must contain.
    void shippedFontsServeTheFourNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("sample");
        QTest::newRow("yahei") << TextManager::YAHEI << "WenQuanYi Micro Hei" << QStringLiteral("中文");
        QTest::newRow("yahei bold") << TextManager::YAHEI_BOLD << "WenQuanYi Micro Hei" << QStringLiteral("班级");
        QTest::newRow("kaiti") << TextManager::ORVU_CHINESE_FONT << "AR PL UKai CN" << QStringLiteral("读写");
        QTest::newRow("comic") << TextManager::COMIC_SANS_BOLD << "Comic Neue" << QStringLiteral("phonics");
    }
    void shippedFontsServeTheFourNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QFETCH(QString, sample);
        QVERIFY(TextManager::loadFonts());
        QVERIFY(TextManager::loadFonts());  // a second call is harmless
        // A face the screens do not use is registered when a format first asks for it.
        const QFont f = TextFormat{QColor(Qt::black), 30, name}.qfont();
        // The substitution shows that the name was mapped, and QFontInfo shows the family Qt
        // really matched, which would be another one if the font file had not been registered.
        QVERIFY(QFont::substitutes(name).contains(family, Qt::CaseInsensitive));
        QCOMPARE(QFontInfo(f).family(), family);
        QVERIFY(QFileInfo(QDir(TextManager::fontFolder()).filePath(QStringLiteral("wqy-microhei.ttc"))).isFile());
        for (QChar c : sample)
            QVERIFY2(QFontMetrics(f).inFont(c), qPrintable(QString(c)));
    }

    // Both the family and the file count. Upper and lower case in the family do not matter, but an
    // installed family paired with a different or missing file gives false.
    void systemHasFace_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("installed");
        // The build copies the shipped faces from the installed font packages.
        QTest::newRow("installed, same file") << "WenQuanYi Micro Hei"
                                              << "wqy-microhei.ttc" << true;
        QTest::newRow("case of the family") << "wenquanyi micro hei"
                                            << "wqy-microhei.ttc" << true;
        QTest::newRow("installed family, another file") << "WenQuanYi Micro Hei"
                                                        << "ComicNeue-Bold.otf" << false;
        QTest::newRow("family not installed") << "No Such Face Anywhere"
                                              << "wqy-microhei.ttc" << false;
        QTest::newRow("file missing") << "WenQuanYi Micro Hei"
                                      << "missing.ttc" << false;
    }
    void systemHasFace()
    {
        QFETCH(QString, family);
        QFETCH(QString, file);
        QFETCH(bool, installed);
        QCOMPARE(TextManager::systemHasFace(family, QDir(TextManager::fontFolder()).filePath(file)), installed);
    }

    // A folder of its own for each registration in the background, so that each starts one.
    static bool linkScreensFace(const QTemporaryDir& dir)
    {
        // The link keeps the file name that loadFonts() looks for, in a temporary folder not used
        // before.
        const QString face = QStringLiteral("wqy-microhei.ttc");
        return QFile::link(QDir(TextManager::fontFolder()).filePath(face), QDir(dir.path()).filePath(face));
    }

    // Searches the raw bytes of the log, hence the UTF-8 form of the text. A log that cannot be
    // opened counts as not containing it.
    static bool logHas(const QString& text)
    {
        QFile logFile(LogManager::logFilePath());
        return logFile.open(QIODevice::ReadOnly) && logFile.readAll().contains(text.toUtf8());
    }

    // withFace decides the result, and registeredBefore decides whether that result is known
    // before the background call. In all four combinations the callback must come later, once, and
    // with the value of withFace.
    void backgroundRegistrationReportsOnce_data()
    {
        QTest::addColumn<bool>("withFace");
        QTest::addColumn<bool>("registeredBefore");
        QTest::newRow("face under way") << true << false;
        QTest::newRow("face registered already") << true << true;
        QTest::newRow("file missing") << false << false;
        QTest::newRow("file missing, known already") << false << true;
    }
    void backgroundRegistrationReportsOnce()
    {
        QFETCH(bool, withFace);
        QFETCH(bool, registeredBefore);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        if (withFace)
            QVERIFY(linkScreensFace(dir));
        // Settles the folder's result beforehand, which for a missing file is false.
        if (registeredBefore)
            QCOMPARE(TextManager::loadFonts(dir.path()), withFace);
        QObject context;
        QList<bool> reports;
        // The callback writes to a local list by reference, so it has to arrive before this
        // function returns; the wait below sees to that.
        TextManager::loadFontsInBackground(dir.path(), &context, [&reports](bool ok) { reports << ok; });
        QVERIFY(reports.isEmpty());  // never from inside the call
        // QTRY_COMPARE processes events while it waits, which lets a callback queued for this
        // thread arrive.
        QTRY_COMPARE(reports.size(), 1);
        QCOMPARE(reports.first(), withFace);
        // Delivers what is still queued, so that a second report would be counted by the next
        // check.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(reports.size(), 1);
        if (withFace) {
            QVERIFY(QFont::substitutes(TextManager::YAHEI).contains(QStringLiteral("WenQuanYi Micro Hei"), Qt::CaseInsensitive));
            QCOMPARE(QFontInfo(TextFormat{QColor(Qt::black), 30, TextManager::YAHEI}.qfont()).family(),
                     QStringLiteral("WenQuanYi Micro Hei"));
        } else {
            // Logged here, on the application's thread, with the file it looked for.
            QVERIFY(logHas(QDir(dir.path()).filePath(QStringLiteral("wqy-microhei.ttc"))));
        }
    }

    void loadFontsWaitsForTheRegistrationUnderWay_data()
    {
        QTest::addColumn<bool>("withFace");
        QTest::newRow("face") << true;
        QTest::newRow("file missing") << false;
    }
    void loadFontsWaitsForTheRegistrationUnderWay()
    {
        QFETCH(bool, withFace);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        if (withFace)
            QVERIFY(linkScreensFace(dir));
        QObject context;
        QList<bool> reports;
        // Starts the registration and leaves it under way, because no events are processed before
        // the blocking call on the same folder.
        TextManager::loadFontsInBackground(dir.path(), &context, [&reports](bool ok) { reports << ok; });
        // The face a screen is about to use is there when the call returns, with its result.
        QCOMPARE(TextManager::loadFonts(dir.path()), withFace);
        // Compared directly after loadFonts(), with no event loop run by the test in between: the
        // background caller's callback must have been made by the time the blocking call returned.
        QCOMPARE(reports, QList<bool>{withFace});  // the waiter is answered by the same ending
        QCoreApplication::sendPostedEvents();
        QCOMPARE(reports.size(), 1);
    }

    void aGoneContextIsNotCalled_data()
    {
        QTest::addColumn<bool>("registeredBefore");
        QTest::newRow("under way") << false;
        QTest::newRow("registered already") << true;
    }
    // The first context is destroyed before events are processed, so its callback is still
    // outstanding and has to be dropped. This must hold both while the registration runs and when
    // the result was known beforehand.
    void aGoneContextIsNotCalled()
    {
        QFETCH(bool, registeredBefore);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(linkScreensFace(dir));
        if (registeredBefore)
            QVERIFY(TextManager::loadFonts(dir.path()));
        int goneCalls = 0;
        auto gone = std::make_unique<QObject>();
        TextManager::loadFontsInBackground(dir.path(), gone.get(), [&goneCalls](bool) { ++goneCalls; });
        gone.reset();
        QObject living;
        int livingCalls = 0;
        // Serves as the control: it asks for the same folder after the first request, so once its
        // callback has come, the first one would have had its chance too.
        TextManager::loadFontsInBackground(dir.path(), &living, [&livingCalls](bool) { ++livingCalls; });
        QTRY_COMPARE(livingCalls, 1);
        // Flushes the queue before counting, so that a late call for the destroyed context would
        // not slip past the check.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(goneCalls, 0);
    }

    void missingFontFilesAreLoggedAndLeaveTheFallback()
    {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        // A folder without the font files makes the call return false, and the log names the full
        // path that was looked for.
        QVERIFY(!TextManager::loadFonts(empty.path()));
        QFile logFile(LogManager::logFilePath());
        QVERIFY(logFile.open(QIODevice::ReadOnly));
        QVERIFY(logFile.readAll().contains(QDir(empty.path()).filePath(QStringLiteral("wqy-microhei.ttc")).toUtf8()));
        // Text is still set, in the platform's fallback face when nothing was registered.
        const QFont f = TextFormat{QColor(Qt::black), 30, TextManager::YAHEI}.qfont();
        QVERIFY(QFontMetrics(f).horizontalAdvance(QStringLiteral("phonics")) > 0);
        // The shipped folder still serves, also the faces left for later.
        QVERIFY(TextManager::loadFonts());
        (void)TextFormat{QColor(Qt::black), 30, TextManager::ORVU_CHINESE_FONT}.qfont();
        // The discarded qfont() call above matters: asking for the format is what registers a face
        // that loadFonts() leaves for later, and this check relies on it.
        QVERIFY(
            QFont::substitutes(TextManager::ORVU_CHINESE_FONT).contains(QStringLiteral("AR PL UKai CN"), Qt::CaseInsensitive));
    }

    // Only "<" is escaped and ">" stays as it is. The semicolon in "&lt;" matters later, because
    // addBoldTexts() ends a run at a semicolon.
    void replaceGenericTags()
    {
        QCOMPARE(TextManager::replaceGenericTags(QStringLiteral("<b>x</b> < 3")), QStringLiteral("&lt;b>x&lt;/b> &lt; 3"));
    }

    // Rows of plain text and the exact HTML expected. They fix where an address starts and ends,
    // which schemes are linked, and that text outside a link comes through unchanged.
    void addAnchors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no address") << "Nothing to link here: a.b, 3.5 and @ alone."
                                    << "Nothing to link here: a.b, 3.5 and @ alone.";
        QTest::newRow("www with full stop") << "Visit www.example.com."
                                            << "Visit " + webLink("http://www.example.com", "www.example.com") + ".";
        // The first "Https" becomes lower case, in the target and the shown text alike. The second
        // address keeps its capital and is still linked.
        QTest::newRow("capital Https once") << "Https://a.com/x?y=1, Https://b.com"
                                            << webLink("https://a.com/x?y=1", "https://a.com/x?y=1") + ", " +
                                                   webLink("Https://b.com", "Https://b.com");
        // "(b)" belongs to the address because its opening bracket is inside it. The last bracket
        // has no partner there and stays behind the link.
        QTest::newRow("brackets kept, closing bracket outside")
            << "(see http://x.com/wiki/A_(b))"
            << "(see " + webLink("http://x.com/wiki/A_(b)", "http://x.com/wiki/A_(b)") + ")";
        QTest::newRow("trailing punctuation") << "http://x.com/a?!:" << webLink("http://x.com/a", "http://x.com/a") + "?!:";
        QTest::newRow("upper-case WWW gets a scheme")
            << "WWW.EXAMPLE.COM" << webLink("http://WWW.EXAMPLE.COM", "WWW.EXAMPLE.COM");
        QTest::newRow("ftp stays plain") << "get ftp://www.files.com/a and ftp.files.com"
                                         << "get ftp://www.files.com/a and ftp.files.com";
        QTest::newRow("file stays plain") << "file:///etc/passwd"
                                          << "file:///etc/passwd";
        QTest::newRow("other scheme stays plain") << "javascript:alert(1) data:text/html,x"
                                                  << "javascript:alert(1) data:text/html,x";
        // A double quote ends the address. Otherwise it would close the href attribute early and
        // the rest would be read as further attributes.
        QTest::newRow("no quote can leave the link")
            << "http://x.com/\"onclick=\"y" << webLink("http://x.com/", "http://x.com/") + "\"onclick=\"y";
        QTest::newRow("email") << "Mail john.doe@example.com!"
                               << "Mail " + mailLink("john.doe@example.com") + "!";
        // The part before the at sign takes no capitals, so the match begins one letter later, at
        // "ohn". In the next row the capital directly after the at sign leaves nothing to match.
        QTest::newRow("capital local part stays outside") << "John@example.com"
                                                          << "J" + mailLink("ohn@example.com");
        QTest::newRow("capitals after the at sign") << "a@Example.com"
                                                    << "a@Example.com";
        // At most four letters are taken for the last part: "museum" is cut to "muse" and "um"
        // follows as plain text.
        QTest::newRow("long top-level part") << "a@b.museum" << mailLink("a@b.muse") + "um";
        // The underscore cannot continue ".com", so the first address ends there and the
        // underscore begins the second.
        QTest::newRow("two addresses back to back") << "a@b.com_x@d.com" << mailLink("a@b.com") + mailLink("_x@d.com");
        QTest::newRow("email inside a web link is not linked again")
            << "http://x.com/u@y.com" << webLink("http://x.com/u@y.com", "http://x.com/u@y.com");
        QTest::newRow("email inside an ftp address is not linked") << "ftp://u@y.com/f"
                                                                   << "ftp://u@y.com/f";
        // The ">" directly before www does not keep the address from being linked, as it may
        // follow a tag that replaceGenericTags() has escaped.
        QTest::newRow("escaped tag") << "&lt;a href=x>www.a.com"
                                     << "&lt;a href=x>" + webLink("http://www.a.com", "www.a.com");
    }
    void addAnchors()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(TextManager::addAnchors(text), expected);
    }

    void addBulletTexts()
    {
        // One "#" at the very start of a line becomes a bullet. The second "#" of "##b" stays, so
        // does the one after "c", and a last line holding nothing but "#" is changed too.
        QCOMPARE(TextManager::addBulletTexts(QStringLiteral("a\n##b\n c#\n#")), QStringLiteral("a\n\u2022#b\n c#\n\u2022"));
        QCOMPARE(TextManager::addBulletTexts(QString()), QString());
    }

    // Each line is judged by itself. A line without a bold run is wrapped whole in the regular
    // face; a line with one keeps its other text unwrapped, as " and " in the first row shows.
    void addBoldTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two runs") << "x *a* and *b*"
                                  << "x " + bold("a") + " and " + bold("b");
        QTest::newRow("no run") << "plain" << regular("plain");
        QTest::newRow("empty") << "" << regular("");
        // Surplus opening asterisks are swallowed: "**a*" gives the same as "*a*".
        QTest::newRow("several opening asterisks") << "**a* z" << bold("a") + " z";
        QTest::newRow("semicolon stops a run") << "*a;b*" << regular("*a;b*");
        QTest::newRow("dollar stops a run") << "*a$b*" << regular("*a$b*");
        QTest::newRow("adjacent runs") << "*a**b*" << bold("a") + bold("b");
        QTest::newRow("unclosed") << "*a" << regular("*a");
        QTest::newRow("lines alone") << "*a*\nplain\n*b" << bold("a") + "\n" + regular("plain") + "\n" + regular("*b");
        // The run is stopped by the semicolon that ends "&lt;", the same rule as in the row
        // "*a;b*".
        QTest::newRow("never spans an escaped tag") << "*x &lt;y*" << regular("*x &lt;y*");
    }
    void addBoldTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(TextManager::addBoldTexts(text), expected);
    }

    // Shows what the order of the steps does. The doubled quote becomes one, \r\n becomes \n, "<"
    // is escaped, "#" becomes a bullet, and then links and faces are added. The first line has a
    // bold run, so the rest of it stays unwrapped. The second has none, so the regular face
    // encloses the whole line, links included.
    void wholeChainInOrder()
    {
        const QString in = QStringLiteral("It''s *big* <b>\r\n# see www.x.com, mail a@b.com");
        const QString out = TextManager::markup(in);
        QCOMPARE(out, QStringLiteral("It's ") + bold("big") + " &lt;b>\n" +
                          regular("\u2022 see " + webLink("http://www.x.com", "www.x.com") + ", mail " + mailLink("a@b.com")));
    }

    // Texts built to make naive patterns backtrack for ever (nested or adjacent quantifiers,
    // retries at every position of a long run). Each must give the right answer; the test
    // would run into its time limit, or get a wrong answer from an exhausted match limit,
    // with the plain patterns.
    void craftedLongTexts()
    {
        // At 50,000 characters a scan that starts again at each position and runs to the end takes
        // on the order of n * n / 2, or 1.25 billion, steps.
        const int n = 50000;
        const QString dots = QStringLiteral("www.") + QString(n, QLatin1Char('.'));
        QCOMPARE(TextManager::addAnchors(dots), dots);
        const QString longUrl = QStringLiteral("http://") + QString(n, QLatin1Char('a')) + QStringLiteral("!");
        QCOMPARE(TextManager::addAnchors(longUrl), webLink(longUrl.chopped(1), longUrl.chopped(1)) + "!");
        const QString openBrackets = QStringLiteral("www.x") + QString(n, QLatin1Char('('));
        QCOMPARE(TextManager::addAnchors(openBrackets), webLink("http://www.x", "www.x") + QString(n, QLatin1Char('(')));
        const QString manyStarts = QStringLiteral("www.").repeated(n / 4);
        QCOMPARE(TextManager::addAnchors(manyStarts), webLink("http://" + manyStarts.chopped(1), manyStarts.chopped(1)) + ".");

        const QString noAt = QString(n, QLatin1Char('a')) + QStringLiteral("@");
        QCOMPARE(TextManager::addAnchors(noAt), noAt);
        // 25,000 letters, an at sign and 12,500 times "b.": single letters between dots do not
        // make a last part, so there is no address.
        const QString noTld = QString(n / 2, QLatin1Char('a')) + QStringLiteral("@") + QStringLiteral("b.").repeated(n / 4);
        QCOMPARE(TextManager::addAnchors(noTld), noTld);
        // The address after the long stretch must still be found, so giving up on the stretch must
        // not end the search.
        QCOMPARE(TextManager::addAnchors(noTld + QStringLiteral(" x@y.org")), noTld + " " + mailLink("x@y.org"));

        const QString unclosed = QStringLiteral("*") + QString(n, QLatin1Char('a'));
        QCOMPARE(TextManager::addBoldTexts(unclosed), regular(unclosed));
        // 25,000 asterisks followed by 25,000 letters: each asterisk could open a run, but none
        // closes it, so the line counts as having no run.
        const QString stars = QString(n / 2, QLatin1Char('*')) + QString(n / 2, QLatin1Char('a'));
        QCOMPARE(TextManager::addBoldTexts(stars), regular(stars));
        // The plain pattern gives up on the first run (match limit) and misses the real one.
        const QString blocked = QStringLiteral("*") + QString(n, QLatin1Char('a')) + QStringLiteral("; *b*");
        // chopped(3) cuts off the final "*b*". What comes before it stays unwrapped, because the
        // line does contain a bold run.
        QCOMPARE(TextManager::addBoldTexts(blocked), blocked.chopped(3) + bold("b"));
        // 16,666 runs, where the closing asterisk of one touches the opening one of the next. Each
        // gets its own markup and none is merged.
        const QString runs = QStringLiteral("*a*").repeated(n / 3);
        QCOMPARE(TextManager::addBoldTexts(runs), bold("a").repeated(n / 3));

        // A long gap of blanks, placed after a different part of a date in the lines below, with
        // no complete date behind it.
        const QString blanks(n, QLatin1Char(' '));
        QVERIFY(TextManager::getDateStrings(QStringLiteral("1") + blanks + QStringLiteral("x")).isEmpty());
        QVERIFY(TextManager::getDateStrings(QStringLiteral("5") + blanks + QStringLiteral("April x")).isEmpty());
        QVERIFY(TextManager::getDateStrings(QStringLiteral("April 6") + blanks + QStringLiteral("x")).isEmpty());
        // The failed attempt at "April 6" must not hide the real date further on.
        const auto later = TextManager::getDateStrings(QStringLiteral("April 6") + blanks + QStringLiteral("x, May 7 2021"));
        QCOMPARE(later.size(), 1);
        QCOMPARE(later.first().title, QStringLiteral("May 7 2021"));
        QVERIFY(TextManager::getDateStrings(QStringLiteral("Monday") + blanks + QStringLiteral("5")).isEmpty());
        // 7,142 copies of the same date yield one entry, since a text already found is not
        // reported again.
        QCOMPARE(TextManager::getDateStrings(QStringLiteral("1 2 21 ").repeated(n / 7)).size(), 1);
    }

    void getDateStrings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");  // title|DD|MM|YYYY each
        // Results are grouped by kind, not by position: numeric dates first, then day before
        // month, then month before day. "April 6 2021" comes first in the text but last in the
        // list. Numeric dates are read day first, so 3/4/21 is 3 April.
        QTest::newRow("three kinds, in pass order")
            << "On April 6 2021 and 3/4/21, then Monday 5th April 2021."
            << QStringList{"3/4/21|03|04|2021", "Monday 5th April 2021|05|04|2021", "April 6 2021|06|04|2021"};
        QTest::newRow("same text twice gives it once") << "3.4.2021 or 3.4.2021" << QStringList{"3.4.2021|03|04|2021"};
        // With the clock set to 2026, a two-digit year above 26 belongs to the last century, so 27
        // gives 1927. The next row shows that 26 itself still gives 2026.
        QTest::newRow("year after this one is last century") << "1-2-27" << QStringList{"1-2-27|01|02|1927"};
        QTest::newRow("this year") << "1-2-26" << QStringList{"1-2-26|01|02|2026"};
        QTest::newRow("early year") << "01 02 05" << QStringList{"01 02 05|01|02|2005"};
        QTest::newRow("three-digit year as written") << "9/9/999" << QStringList{"9/9/999|09|09|999"};
        // Day and month are taken by position without a range check, so 19 passes as a month.
        QTest::newRow("calendar not checked") << "31/19/2021" << QStringList{"31/19/2021|31|19|2021"};
        QTest::newRow("short names and case")
            << "1ST sep, 2021 and DEC 25th, 2022" << QStringList{"1ST sep, 2021|01|09|2021", "DEC 25th, 2022|25|12|2022"};
        QTest::newRow("may") << "May 1 2021" << QStringList{"May 1 2021|01|05|2021"};
        // A letter directly after the year does no harm, so "2021x" still gives 2021. In "62021"
        // nothing separates day and year, and no date is found.
        QTest::newRow("no blank before the year") << "April 6 2021x April 62021" << QStringList{"April 6 2021|06|04|2021"};
        // "sep" is accepted two kinds of row above, but the four-letter "Sept" is not.
        QTest::newRow("Sept is no month") << "Sept 5 2021" << QStringList{};
        QTest::newRow("none") << "no dates here" << QStringList{};
    }
    void getDateStrings()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        // Has to come before the search: the rows with two-digit years are worked out for 2026 and
        // would change with the real date.
        Clock::setNow(QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
        QStringList got;
        // The field named date holds the two-digit day, not the whole date; title is the text as
        // it was found.
        for (const FoundDate& d : TextManager::getDateStrings(text))
            got << QStringList{d.title, d.date, d.month, d.year}.join(QLatin1Char('|'));
        QCOMPARE(got, expected);
    }

    void removeUnsafeCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("expected");
        // Each character is replaced by itself and neighbours are not merged: the blank and the
        // "#" give two underscores. The dot of the file name stays.
        QTest::newRow("photo") << "my photo #1.jpg"
                               << "_"
                               << "my_photo__1.jpg";
        // Fifteen different characters, tab and line feed among them, give fifteen underscores.
        QTest::newRow("every character") << "a~%&\\;:',<>?#\"\t\nb"
                                         << "_"
                                         << "a_______________b";
        QTest::newRow("removed") << "a b?c"
                                 << ""
                                 << "abc";
        QTest::newRow("empty") << ""
                               << "_"
                               << "";
    }
    void removeUnsafeCharacters()
    {
        QFETCH(QString, text);
        QFETCH(QString, replacement);
        QFETCH(QString, expected);
        QCOMPARE(StringManager::removeUnsafeCharacters(text, replacement), expected);
        // isNull() is stricter than isEmpty(): a null string must come back null, not merely
        // empty.
        QVERIFY(StringManager::removeUnsafeCharacters(QString()).isNull());
    }

    void removeMultipleSingleQoutes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two") << "It''s"
                             << "It's";
        QTest::newRow("many") << "a''''b"
                              << "a'b";
        QTest::newRow("right quote") << "It\u2019s"
                                     << "It's";
        QTest::newRow("left quotes") << "\u2018\u2018x"
                                     << "'x";
        // Runs fold by kind: the two straight, the two right and the single left quote each become
        // one straight quote. The three that result are not folded again.
        QTest::newRow("mixed kinds") << "a''\u2019\u2019\u2018b"
                                     << "a'''b";
        QTest::newRow("apart") << "'a'"
                               << "'a'";
        QTest::newRow("empty") << ""
                               << "";
    }
    void removeMultipleSingleQoutes()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(StringManager::removeMultipleSingleQoutes(text), expected);
    }

    void stripSlashesAndKeywords()
    {
        // By default the backslash goes when a quote follows it, while the one before "n" stays.
        QCOMPARE(StringManager::stripSlashes(QStringLiteral("say \\\"hi\\\" \\n")), QStringLiteral("say \"hi\" \\n"));
        // The second argument names the characters whose backslash is removed. With the single
        // quote alone, the backslash before the double quote stays.
        QCOMPARE(StringManager::stripSlashes(QStringLiteral("a\\'b\\\"c"), QStringLiteral("'")), QStringLiteral("a'b\\\"c"));
        QCOMPARE(StringManager::stripSlashes(QStringLiteral("a\\\"b"), QString()), QStringLiteral("a\\\"b"));
        // A backslash at the very end has no character after it and is kept.
        QCOMPARE(StringManager::stripSlashes(QStringLiteral("end\\")), QStringLiteral("end\\"));
        // The search ignores case and finds the keyword inside a longer word. A null text or a
        // null keyword counts as not found.
        QVERIFY(StringManager::keywordExists(QStringLiteral("xabcx"), QStringLiteral("ABC")));
        QVERIFY(StringManager::keywordExists(QStringLiteral("x"), QStringLiteral("")));
        QVERIFY(!StringManager::keywordExists(QStringLiteral("xabx"), QStringLiteral("abc")));
        QVERIFY(!StringManager::keywordExists(QString(), QStringLiteral("a")));
        QVERIFY(!StringManager::keywordExists(QStringLiteral("a"), QString()));
    }
};

LINTRA_TEST_MAIN(TestTextManager)
#include "TestTextManager.moc"
