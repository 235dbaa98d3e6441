/*
 * Checks that AssetSheet::scan() and AssetSheet::read() build equal sheets from the same bytes,
 * and that parse() answers as read() does where scan() declines. The inputs fall into two tables:
 * sheets that scan() must accept, and sheets that it must refuse even when they are well formed.
 * Each test ends its comparison of sheets in differences(), whose empty result means equal and
 * whose text otherwise becomes the failure message. A result is dereferenced only after a check
 * that it holds a sheet, since a failed QVERIFY leaves the test function at once.
 */
#include "core/graphics/AssetBase.h"
#include "core/graphics/UIAtlas.h"
#include "support/SuiteMain.h"

#include <QFile>

// The quick scan of the graphics sheet against Qt's XML reader: the same sheet wherever the
// scan reads one, and every fault left to the reader.
namespace {
// Returns the first mismatch only, with the scanned side before the read side, or an empty string
// when the sheets agree.
QString differences(const AssetSheet& scanned, const AssetSheet& read)
{
    // Comparing whole lists makes order count as well as content. It also lets the loop below walk
    // one list, since a symbol found by just one side has already been reported here.
    if (scanned.names() != read.names())
        return QStringLiteral("names: %1 | %2").arg(scanned.names().join(','), read.names().join(','));
    for (const QString& name : read.names()) {
        const AssetSymbol* a = scanned.symbol(name);
        const AssetSymbol* b = read.symbol(name);
        if (!a || !b)
            return QStringLiteral("%1 not found").arg(name);
        // Exact, not fuzzy: the sizes and opacity come from the same text.
        if (a->name != b->name || a->size.width() != b->size.width() || a->size.height() != b->size.height() ||
            a->opacity != b->opacity)
            return QStringLiteral("%1: %2 %3x%4 %5 | %6 %7x%8 %9")
                .arg(name, a->name)
                .arg(a->size.width())
                .arg(a->size.height())
                .arg(a->opacity)
                .arg(b->name)
                .arg(b->size.width())
                .arg(b->size.height())
                .arg(b->opacity);
        // The markup has to match byte for byte, so a different quote or space inside a symbol
        // counts as a difference.
        if (a->svg() != b->svg())
            return QStringLiteral("%1:\n%2\n%3").arg(name, QString::fromUtf8(a->svg()), QString::fromUtf8(b->svg()));
    }
    return QString();
}

// Only the namespace attribute, to be spliced into an outer tag. A row supplies "<svg " before it
// and the closing bracket after it, so further attributes can follow.
const char* kSvg = "xmlns='http://www.w3.org/2000/svg'";
}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// slot named before the suffix. Each row is then a separate run of that body, so one failing row
// does not stop the others.
class TestAssetSheetScan : public QObject {
    Q_OBJECT
private slots:
    void theShippedSheetScansAsTheReaderReadsIt()
    {
        QFile f(AssetBase::sheetPath(UIAtlas::SHEET_NAME));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const auto scanned = AssetSheet::scan(bytes);
        QVERIFY(scanned);  // the shipped sheet never needs the reader
        const AssetSheet::Parsed read = AssetSheet::read(bytes);
        QVERIFY2(read, qPrintable(read.reason));
        // Two sheets without symbols would also compare as equal; the lower bound keeps the
        // comparison from passing on nothing.
        QVERIFY(read.sheet->size() > 150);
        const QString diff = differences(*scanned, *read.sheet);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // Each row needs at least one symbol that the reader accepts, because the test body refuses an
    // empty sheet.
    void plainSheetsScanAsTheReaderReadsThem_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray svg(kSvg);
        // Comments stand in each place they may: before the outer element, between symbols, inside
        // a symbol and after the end.
        QTest::newRow("declaration, comments, both quotes")
            << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- made by hand -->\n<svg " + svg +
                   " width='20' height='10'>\n  <!-- first -->\n  <svg id=\"A\" x='0' width=\"10\" height='10' "
                   "viewBox='0 0 10 10'><rect width='10' height='10'/><!-- inside --></svg>\n  <svg id='B' "
                   "width='2.5' height='0.125'><path d='M0 0L1 1' fill='#000'/></svg>\n</svg>\n<!-- after -->\n";
        // XML allows white space before the closing bracket of start and end tags, and a tab or
        // line break between attributes, but none between '<' and the name.
        QTest::newRow("closes itself, space before the ends")
            << "<svg " + svg +
                   "><svg id='E' width='4' height='4' /><svg id='F'\n width='3'\theight='3' ><g></g ></svg\n>"
                   "<svg id='G' width='1' height='1'/></svg>";
        // Prefixes are declared on the outer element here. A declaration on an inner element
        // belongs to the other table, where the scan must give up.
        QTest::newRow("prefixes declared before the default") << QByteArray(
            "<svg xmlns:xlink='http://www.w3.org/1999/xlink' xmlns='http://www.w3.org/2000/svg' "
            "xmlns:ex=\"urn:x'y\"><svg id='U' width='10' height='10'><defs><rect id='r' width='1' "
            "height='1'/></defs><use xlink:href='#r' ex:k='1'/><ex:note/></svg></svg>");
        QTest::newRow("no default namespace")
            << QByteArray("<svg><svg id='N' width='7' height='3' opacity='0.25'><circle r='1'/></svg></svg>");
        QTest::newRow("empty default namespace")
            << QByteArray("<svg xmlns=''><svg id='N' width='7' height='3'><circle r='1'/></svg></svg>");
        // Candidates for a symbol sit inside a group, inside another symbol, without an id and
        // with an empty id. The row does not say which of them count, only that scan and reader
        // choose the same ones.
        QTest::newRow("only some children are symbols")
            << "<svg " + svg +
                   "><g><svg id='Inner' width='1' height='1'/></g><svg width='1' height='1'/>"
                   "<svg id='Outer' width='5' height='6'><svg id='Nested' width='1' height='1'/></svg>"
                   "text between<svg id='' width='1' height='1'/></svg>";
        // A '>' may stand bare in a value or in text, so a tag does not end at the first one seen.
        // The sizes try a sign, an exponent, a leading space and a trailing zero: '+1e1' is 10 and
        // '1e-1' is 0.1.
        QTest::newRow("values with quotes, brackets and odd numbers")
            << "<svg " + svg +
                   "><svg id='Q' width='+1e1' height=' 2' opacity='' viewBox='0 0 \"4\" 4'><text "
                   "a=\"x>y\" b='\"'>1 > 0</text></svg><svg id='R' width='1.50' height='1e-1'/></svg>";
    }
    void plainSheetsScanAsTheReaderReadsThem()
    {
        QFETCH(QByteArray, bytes);
        const auto scanned = AssetSheet::scan(bytes);
        QVERIFY(scanned);
        const AssetSheet::Parsed read = AssetSheet::read(bytes);
        QVERIFY2(read, qPrintable(read.reason));
        QVERIFY(read.sheet->size() > 0);
        const QString diff = differences(*scanned, *read.sheet);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // Faults and forms beyond the plain one: the scan gives nothing, and what parse() gives is
    // the reader's, a fault's reason with its line.
    void theRestIsTheReaders_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("fault");  // how the reason ends; empty when the reader takes it
        const QByteArray svg(kSvg);
        // Both fragments leave their element open. A well-formed row that uses the two therefore
        // ends in two "</svg>", the first for the symbol and the second for the outer element.
        const QByteArray open = "<svg " + svg + ">";
        const QByteArray symbol = "<svg id='S' width='1' height='1'>";
        const QString atLine1 = QStringLiteral(" at line 1");
        QTest::newRow("wrong end tag") << open + symbol + "<g></h></svg></svg>" << atLine1;
        // The outer element is already closed when the extra end tag comes. The empty fault says
        // that the reader still takes the sheet, as it does with the second outer element further
        // down.
        QTest::newRow("end tag of no open element") << open + "</svg></svg>" << QString();
        // The single end tag closes the symbol, which leaves the outer element open at the end of
        // the input.
        QTest::newRow("outer svg not closed") << open + symbol + "</svg>" << atLine1;
        QTest::newRow("cut in a tag") << open + "<svg id='A' width='3'" << atLine1;
        QTest::newRow("cut in a value") << open + "<svg id='A" << atLine1;
        QTest::newRow("value without quotes") << open + "<svg id=A width='1' height='1'/></svg>" << atLine1;
        QTest::newRow("attribute twice") << open + "<svg id='A' id='B' width='1' height='1'/></svg>" << atLine1;
        QTest::newRow("no space between attributes") << open + "<svg id='A'width='1' height='1'/></svg>" << atLine1;
        QTest::newRow("attribute without value") << open + "<svg id width='1' height='1'/></svg>" << atLine1;
        QTest::newRow("'<' in a value") << open + "<svg id='A<' width='1' height='1'/></svg>" << atLine1;
        QTest::newRow("undeclared element prefix") << open + symbol + "<x:g/></svg></svg>" << atLine1;
        QTest::newRow("undeclared attribute prefix") << open + symbol + "<g x:a='1'/></svg></svg>" << atLine1;
        QTest::newRow("name starting with a digit") << open + symbol + "<1g/></svg></svg>" << atLine1;
        QTest::newRow("space after '<'") << open + symbol + "< g/></svg></svg>" << atLine1;
        QTest::newRow("'--' in a comment") << open + "<!-- a -- b --></svg>" << atLine1;
        QTest::newRow("comment not closed") << open + "<!-- a </svg>" << atLine1;
        QTest::newRow("second outer element") << open + "</svg><svg/>" << QString();
        QTest::newRow("fault on line 3") << "<svg " + svg + ">\n" + symbol + "\n<g a='1' a='2'/></svg></svg>"
                                         << QStringLiteral(" at line 3");
        // From here to the doubled name the XML itself is not at fault but the sheet is, or there
        // is none, so the reasons end without a line.
        QTest::newRow("empty") << QByteArray() << QStringLiteral("not a graphics sheet");
        QTest::newRow("not svg") << QByteArray("<html/>") << QStringLiteral("not a graphics sheet");
        QTest::newRow("no size") << open + "<svg id='A' width='1'/></svg>" << QStringLiteral("symbol A has no size");
        QTest::newRow("name twice") << open + "<svg id='A' width='1' height='1'/><svg id='A' width='1' height='1'/></svg>"
                                    << QStringLiteral("symbol A twice");
        // Well formed, but more than the scan reads.
        QTest::newRow("entity") << open + symbol + "<text>a &amp; b</text></svg></svg>" << QString();
        QTest::newRow("character reference") << open + "<svg id='&#65;' width='1' height='1'/></svg>" << QString();
        QTest::newRow("CDATA") << open + symbol + "<style><![CDATA[rect{}]]></style></svg></svg>" << QString();
        QTest::newRow("processing instruction") << open + "<?pi x?></svg>" << QString();
        QTest::newRow("DOCTYPE") << "<!DOCTYPE svg>" + open + "</svg>" << QString();
        // XML reads a CR LF pair as one line feed, and a line break in a value as a space, so in
        // these two rows the parsed content differs from the source bytes.
        QTest::newRow("carriage returns") << "<svg " + svg + ">\r\n" + symbol + "</svg>\r\n</svg>" << QString();
        QTest::newRow("line break in a value") << open + "<svg id='A\nB' width='1' height='1'/></svg>" << QString();
        // The two bytes are one character in UTF-8. A \x escape takes in every hex digit that
        // follows, so the next character must not be one; here it is a quote, a '<' or a space.
        QTest::newRow("beyond ASCII in a value") << open + "<svg id='\xc3\xa4' width='1' height='1'/></svg>" << QString();
        QTest::newRow("beyond ASCII in text") << open + symbol + "<title>\xc3\xa4</title></svg></svg>" << QString();
        QTest::newRow("beyond ASCII in a comment") << open + "<!-- \xc3\xa4 --></svg>" << QString();
        // XML 1.0 forbids this character outright, so the reader refuses it too, unlike the bytes
        // beyond ASCII above.
        QTest::newRow("control character in text") << open + symbol + "<title>\x01</title></svg></svg>" << atLine1;
        // XML bars this sequence from text but not from attribute values, hence a fault here and
        // none in the next row.
        QTest::newRow("']]>' in text") << open + symbol + "<title>a]]>b</title></svg></svg>" << atLine1;
        QTest::newRow("']]>' in a value") << open + "<svg id='a]]>b' width='1' height='1'/></svg>" << QString();
        QTest::newRow("declaration on an inner element")
            << open + symbol + "<g xmlns:x='urn:x' x:a='1'/></svg></svg>" << QString();
        QTest::newRow("prefixed symbol") << "<svg " + svg +
                                                " xmlns:s='http://www.w3.org/2000/svg'><s:svg id='A' width='1' height='1'/></svg>"
                                         << QString();
        // A sheet without symbols is still valid. Rows in this table may be empty of them, as the
        // test body has no check on the size.
        QTest::newRow("outer svg closes itself") << "<svg " + svg + "/>" << QString();
        QTest::newRow("standalone") << "<?xml version='1.0' standalone='yes'?>" + open + "</svg>" << QString();
    }
    // parse() is held to read() twice, on success and on the reason, before the row's own
    // expectation is looked at.
    void theRestIsTheReaders()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, fault);
        QVERIFY(!AssetSheet::scan(bytes));
        const AssetSheet::Parsed parsed = AssetSheet::parse(bytes);
        const AssetSheet::Parsed read = AssetSheet::read(bytes);
        QCOMPARE(bool(parsed), bool(read));
        QCOMPARE(parsed.reason, read.reason);
        if (!fault.isEmpty()) {
            QVERIFY(!parsed);
            // Only the end of the reason is fixed by the table; the words before it may vary as
            // long as parse() and read() give the same.
            QVERIFY2(parsed.reason.endsWith(fault), qPrintable(parsed.reason));
        } else {
            QVERIFY2(parsed, qPrintable(parsed.reason));
            const QString diff = differences(*parsed.sheet, *read.sheet);
            QVERIFY2(diff.isEmpty(), qPrintable(diff));
        }
    }
};

LINTRA_TEST_MAIN(TestAssetSheetScan)
#include "TestAssetSheetScan.moc"
