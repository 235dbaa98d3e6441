// A label that keeps its measured sizes answers as a plain label would, at every width and
// after any change of what it measures with (text, font, format, wrapping, margins, indent,
// frame), and labels of one text share what was measured without mixing up others.

#include "support/SuiteMain.h"
#include "view/ui/custom/text/MeasuredLabel.h"

#include <QFont>
#include <QLabel>
#include <QMargins>
#include <QtTest>

#include <functional>

namespace {
using Change = std::function<void(QLabel*)>;

const QString LONG_TEXT = QStringLiteral("Outdoor play, a scraped knee at the sand pit, and a fever after lunch; parents told");

// The heights of both labels at the widths, one after another (a width again after others).
void compareAt(MeasuredLabel& kept, QLabel& plain, const QList<int>& widths)
{
    for (int w : widths)
        QCOMPARE(kept.heightForWidth(w), plain.heightForWidth(w));
}
}  // namespace

class TestMeasuredLabel : public QObject {
    Q_OBJECT

private slots:
    void followsChanges_data()
    {
        QTest::addColumn<bool>("rich");
        QTest::addColumn<Change>("change");
        const Change longer = [](QLabel* l) { l->setText(l->text() + QStringLiteral(" and again, and again, and again")); };
        const Change shorter = [](QLabel* l) { l->setText(QStringLiteral("Sand")); };
        const Change bigger = [](QLabel* l) {
            QFont f = l->font();
            f.setPixelSize(f.pixelSize() > 0 ? f.pixelSize() * 2 : 30);
            l->setFont(f);
        };
        const Change margins = [](QLabel* l) { l->setContentsMargins(40, 10, 40, 10); };
        const Change margin = [](QLabel* l) { l->setMargin(12); };
        const Change indent = [](QLabel* l) { l->setIndent(60); };
        const Change unwrapped = [](QLabel* l) { l->setWordWrap(false); };
        const Change format = [](QLabel* l) { l->setTextFormat(Qt::PlainText); };
        const Change framed = [](QLabel* l) {
            l->setFrameStyle(QFrame::Box | QFrame::Plain);
            l->setLineWidth(9);
        };
        for (bool rich : {false, true}) {
            const char* kind = rich ? "rich" : "plain";
            QTest::addRow("%s: longer text", kind) << rich << longer;
            QTest::addRow("%s: shorter text", kind) << rich << shorter;
            QTest::addRow("%s: bigger font", kind) << rich << bigger;
            QTest::addRow("%s: contents margins", kind) << rich << margins;
            QTest::addRow("%s: margin", kind) << rich << margin;
            QTest::addRow("%s: indent", kind) << rich << indent;
            QTest::addRow("%s: not wrapped", kind) << rich << unwrapped;
            QTest::addRow("%s: framed", kind) << rich << framed;
        }
        QTest::addRow("rich to plain") << true << format;
    }
    void followsChanges()
    {
        QFETCH(bool, rich);
        QFETCH(Change, change);
        MeasuredLabel kept;
        QLabel plain;
        const QString text = rich ? QStringLiteral("<b>Classes:</b> ") + LONG_TEXT : LONG_TEXT;
        for (QLabel* l : {static_cast<QLabel*>(&kept), &plain}) {
            l->setTextFormat(rich ? Qt::RichText : Qt::PlainText);
            l->setWordWrap(true);
            l->setText(text);
        }
        const QList<int> widths{120, 300, 640, 120, 900, 1200, 300, 120};
        compareAt(kept, plain, widths);
        QCOMPARE(kept.sizeHint(), plain.sizeHint());
        QCOMPARE(kept.minimumSizeHint(), plain.minimumSizeHint());
        QVERIFY(kept.heightForWidth(120) > kept.heightForWidth(1200));  // the text wraps
        change(&kept);
        change(&plain);
        compareAt(kept, plain, widths);
        QCOMPARE(kept.sizeHint(), plain.sizeHint());
        QCOMPARE(kept.minimumSizeHint(), plain.minimumSizeHint());
        // A label of the text as it was still gets the sizes of that text.
        MeasuredLabel before;
        before.setTextFormat(rich ? Qt::RichText : Qt::PlainText);
        before.setWordWrap(true);
        before.setText(text);
        QLabel plainBefore;
        plainBefore.setTextFormat(rich ? Qt::RichText : Qt::PlainText);
        plainBefore.setWordWrap(true);
        plainBefore.setText(text);
        compareAt(before, plainBefore, widths);
        QCOMPARE(before.sizeHint(), plainBefore.sizeHint());
    }

    // A font the label takes from its parent counts as a change of its own.
    void followsParentFont()
    {
        QWidget parent;
        auto* kept = new MeasuredLabel(&parent);
        kept->setWordWrap(true);
        kept->setText(LONG_TEXT);
        QLabel plain;
        plain.setWordWrap(true);
        plain.setText(LONG_TEXT);
        QFont f = parent.font();
        f.setPixelSize(12);
        parent.setFont(f);
        plain.setFont(f);
        compareAt(*kept, plain, {200, 500});
        f.setPixelSize(36);
        parent.setFont(f);
        plain.setFont(f);
        QVERIFY(kept->heightForWidth(200) > 0);
        compareAt(*kept, plain, {200, 500});
        QCOMPARE(kept->sizeHint(), plain.sizeHint());
    }
};

LINTRA_TEST_MAIN(TestMeasuredLabel)
#include "TestMeasuredLabel.moc"
