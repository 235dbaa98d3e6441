/*
 * Gives link texts to DeepLink::parse and checks both halves of its answer: a payload for a link
 * that is accepted, a non-empty failure text for one that is refused. The link() helper puts the
 * scheme, the domain and a question mark before a body, so a row made with it spells out just the
 * JSON part. A test takes its rows from the function of the same name ending in _data, which Qt
 * Test runs first. The last table leaves links aside and checks the date that
 * PushPayload::lastDayOfMonth makes from a year and a month.
 */
#include "push/PushPayload.h"
#include "support/SuiteMain.h"

#include <QtTest>

namespace {
const QString DOMAIN = QStringLiteral("app.lintra.demo");
// The body is joined as given, with no encoding, so the row itself decides which characters are
// percent-encoded and which stay plain.
QString link(const QString& body) { return DeepLink::SCHEME + DOMAIN + QLatin1Char('?') + body; }
}  // namespace

class TestDeepLink : public QObject {
    Q_OBJECT
private slots:
    void linksThatOpen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("source");
        QTest::newRow("news, encoded as sent") << link("%7B%22source%22:%22news%22,%22newsId%22:77%7D") << "news";
        QTest::newRow("ids as texts") << link(
                                             "%7B%22source%22:%22message%22,%22classId%22:%2212%22,%22messageId%22:%225001%22%7D")
                                      << "message";
        // Encoding is optional for braces and quotes; %20 decodes to a blank between JSON tokens,
        // which JSON allows.
        QTest::newRow("plain braces and blanks")
            << link("{\"source\":%20\"gallery\",%20\"fullYear\":2024,%20\"month\":2}") << "gallery";
        // %7C is a bar, so classIds decodes to the text 12|15.
        QTest::newRow("daily log with bars")
            << link("%7B%22source%22:%22dailylog%22,%22year%22:2024,%22month%22:5,%22date%22:8,%22classIds%22:%2212%7C15%22%7D")
            << "dailylog";
        // This source parses without an id, whereas "event" without one and the name "bank" are
        // refused in the next table.
        QTest::newRow("a source that opens nothing") << link("%7B%22source%22:%22eProject%22%7D") << "eProject";
        // %27 decodes to an apostrophe; the extra "note" field does not get the link refused
        // either.
        QTest::newRow("apostrophe in a value")
            << link("%7B%22source%22:%22news%22,%22newsId%22:1,%22note%22:%22O%27Neil%22%7D") << "news";
    }
    void linksThatOpen()
    {
        QFETCH(QString, text);
        QFETCH(QString, source);
        const DeepLink::Parsed parsed = DeepLink::parse(text, DOMAIN);
        // A failing check leaves the function here, so the payload is not dereferenced when it is
        // empty, and the parser's own reason is printed.
        QVERIFY2(parsed.payload.has_value(), qPrintable(parsed.failure));
        QCOMPARE(parsed.payload->value(QStringLiteral("source")).toString(), source);
    }

    // None of these may crash or open anything; each says why.
    void hostileLinksOpenNothing_data()
    {
        QTest::addColumn<QString>("text");
        // The same body as the first accepted row, so a refusal below comes from what is put
        // around it.
        const QString news = QStringLiteral("%7B%22source%22:%22news%22,%22newsId%22:77%7D");
        QTest::newRow("empty") << QString();
        QTest::newRow("scheme only") << DeepLink::SCHEME;
        QTest::newRow("scheme not at the start") << QStringLiteral("https://evil.test/") + link(news);
        QTest::newRow("other domain") << DeepLink::SCHEME + QStringLiteral("evil.test?") + news;
        // The text does begin with scheme and domain; it is refused because a dot, not the
        // question mark, follows the domain.
        QTest::newRow("domain as a prefix of another") << DeepLink::SCHEME + DOMAIN + QStringLiteral(".evil.test?") + news;
        QTest::newRow("no question mark") << DeepLink::SCHEME + DOMAIN + news;
        // The replacement has to hit the lower-case word inside the scheme. Were the scheme
        // renamed without this row, the link would stay a good one and the row would fail.
        QTest::newRow("upper-case scheme") << link(news).replace(QStringLiteral("zovazadudozurirezad"),
                                                                 QStringLiteral("ZOVAZADUDOZURIREZAD"));
        QTest::newRow("bad escape") << link("%7B%22source%22:%22news%22,%22newsId%22:7%G7%7D");
        QTest::newRow("truncated escape") << link("%7B%22source%22:%22news%22,%22newsId%22:77%7");
        // General percent-decoding reads %7b just like %7B, but here the lower-case form must be
        // refused.
        QTest::newRow("lower-case escapes") << link("%7b%22source%22:%22news%22,%22newsId%22:77%7d");
        // Decoded, this and the next row would be valid JSON; the refusal hangs on the colon or
        // comma having been encoded.
        QTest::newRow("encoded colon") << link("%7B%22source%22%3A%22news%22,%22newsId%22:77%7D");
        QTest::newRow("encoded comma") << link("%7B%22source%22:%22news%22%2C%22newsId%22:77%7D");
        // %25 decodes to a percent sign, so one decoding gives %7B%22source and so on, which is
        // still not JSON. A second decoding must not follow.
        QTest::newRow("double-encoded") << link("%257B%2522source%2522:%2522news%2522%257D");
        QTest::newRow("nested object") << link("%7B%22source%22:%22news%22,%22newsId%22:%7B%22a%22:1%7D%7D");
        QTest::newRow("nested array") << link("{\"source\":\"news\",\"newsId\":[77]}");
        QTest::newRow("nested scheme") << link(
            "%7B%22source%22:%22news%22,%22newsId%22:77,%22u%22:%22zovazadudozurirezad://x%22%7D");
        QTest::newRow("another scheme in a value")
            << link("%7B%22source%22:%22news%22,%22newsId%22:77,%22u%22:%22file:///etc/passwd%22%7D");
        QTest::newRow("dot dot") << link(
            "%7B%22source%22:%22gallery%22,%22fullYear%22:2024,%22month%22:2,%22p%22:%22../../x%22%7D");
        QTest::newRow("newline") << link("%7B%22source%22:%22news%22,\n%22newsId%22:77%7D");
        // A QString carries its length, so the zero character really is part of the text behind
        // the closing brace.
        QTest::newRow("nul") << link(QStringLiteral("%7B%22source%22:%22news%22,%22newsId%22:77%7D") + QChar(0));
        QTest::newRow("escape character") << link(QStringLiteral("%7B%22source%22:%22news%22,%22newsId%22:77,%22t%22:%22") +
                                                  QChar(0x1B) + QStringLiteral("[2J%22%7D"));
        QTest::newRow("right-to-left override") << link(QStringLiteral("%7B%22source%22:%22news%22,%22newsId%22:77,%22t%22:%22") +
                                                        QChar(0x202E) + QStringLiteral("%22%7D"));
        QTest::newRow("huge") << link(QStringLiteral("%7B%22source%22:%22news%22,%22newsId%22:77,%22pad%22:%22") +
                                      QString(5000, QLatin1Char('a')) + QStringLiteral("%22%7D"));
        QTest::newRow("not json") << link("hello");
        QTest::newRow("json array") << link("[1,2]");
        QTest::newRow("unknown source") << link("%7B%22source%22:%22bank%22,%22id%22:1%7D");
        QTest::newRow("no source") << link("%7B%22newsId%22:77%7D");
        QTest::newRow("id zero") << link("%7B%22source%22:%22news%22,%22newsId%22:0%7D");
        QTest::newRow("negative id") << link("%7B%22source%22:%22news%22,%22newsId%22:-3%7D");
        QTest::newRow("fractional id") << link("%7B%22source%22:%22news%22,%22newsId%22:7.5%7D");
        // 99999999999 lies above 2147483647, the largest 32-bit int.
        QTest::newRow("id too large") << link("%7B%22source%22:%22news%22,%22newsId%22:99999999999%7D");
        // QString::toInt would read "+7" as 7, so a plain conversion is not enough to refuse this
        // row.
        QTest::newRow("id with sign text") << link("%7B%22source%22:%22news%22,%22newsId%22:%22+7%22%7D");
        QTest::newRow("id as hex text") << link("%7B%22source%22:%22news%22,%22newsId%22:%220x1F%22%7D");
        QTest::newRow("id missing") << link("%7B%22source%22:%22event%22%7D");
        QTest::newRow("message without class") << link("%7B%22source%22:%22message%22,%22messageId%22:5%7D");
        QTest::newRow("month 13") << link("%7B%22source%22:%22gallery%22,%22fullYear%22:2024,%22month%22:13%7D");
        QTest::newRow("30 February") << link(
            "%7B%22source%22:%22dailylog%22,%22year%22:2024,%22month%22:2,%22date%22:30,%22classIds%22:%2212%22%7D");
        // The list decodes to 12||x: a good id, an empty entry and one that is no number. One good
        // entry does not save the list.
        QTest::newRow("bad class list") << link(
            "%7B%22source%22:%22dailylog%22,%22year%22:2024,%22month%22:2,%22date%22:3,%22classIds%22:%2212%7C%7Cx%22%7D");
        QTest::newRow("bare bytes") << QString::fromLatin1("\xff\xfe\xfd");
    }
    void hostileLinksOpenNothing()
    {
        QFETCH(QString, text);
        const DeepLink::Parsed parsed = DeepLink::parse(text, DOMAIN);
        QVERIFY(!parsed.payload.has_value());
        QVERIFY(!parsed.failure.isEmpty());
    }

    // The dates a gallery payload selects: the last day of its month.
    void galleryMonthIsItsLastDay_data()
    {
        // QJsonValue columns let one table hold numbers and texts, the two forms in which a
        // payload may carry them.
        QTest::addColumn<QJsonValue>("year");
        QTest::addColumn<QJsonValue>("month");
        QTest::addColumn<QDate>("last");
        QTest::newRow("December 2020") << QJsonValue(2020) << QJsonValue(12) << QDate(2020, 12, 31);
        QTest::newRow("February of a leap year, as texts") << QJsonValue("2024") << QJsonValue("2") << QDate(2024, 2, 29);
        QTest::newRow("February 2023") << QJsonValue(2023) << QJsonValue(2) << QDate(2023, 2, 28);
    }
    void galleryMonthIsItsLastDay()
    {
        QFETCH(QJsonValue, year);
        QFETCH(QJsonValue, month);
        QFETCH(QDate, last);
        // Comparing optionals makes an empty answer fail as well as a wrong date.
        QCOMPARE(PushPayload::lastDayOfMonth(year, month), std::optional<QDate>(last));
    }
};

LINTRA_TEST_MAIN(TestDeepLink)
#include "TestDeepLink.moc"
