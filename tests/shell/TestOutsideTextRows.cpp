/*
 * Builds list rows of several modules with overlong texts, shows each in a list of fixed width and
 * measures it and its parts. A data row carries a function instead of a widget: the test calls it
 * with the long text and the list, and gets back the row and the parts that have to be visible.
 * The sandbox and the configuration are set up anew before each run and dropped after it. The
 * remaining tests need no list and check the shortening and breaking of text directly, on strings
 * and on one label.
 */
#include "attachments/Attachment.h"
#include "attachments/rows/AttachmentItem.h"
#include "checklists/ChecklistUi.h"
#include "classes/Child.h"
#include "core/config/MyConstants.h"
#include "dailylog/DailyLog.h"
#include "dailylog/DailyLogItem.h"
#include "infantcare/InfantCare.h"
#include "infantcare/InfantCareLists.h"
#include "news/News.h"
#include "news/NewsItem.h"
#include "routinecare/Routine.h"
#include "routinecare/RoutineCareLists.h"
#include "support/ScreenTests.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/base/ElidedLabel.h"
#include "view/ui/custom/text/OutsideText.h"

#include <QAbstractButton>
#include <QDate>
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

// Outside text (remarks, titles, names, captions, file names) of any length, and one word of
// thousands of characters, never widens a list row: every row of the table, its texts 5,000
// characters without a blank, stays within the list's width, and its labels and buttons stand
// inside it, visible. Also: the toolkit's cut and break chances themselves.
namespace {
constexpr int LIST_WIDTH = 640;

// What a maker hands back. The widget ends up owned by the list; mustShow only points at parts
// inside it. An entry may be null when a maker did not find its label, and the test then fails on
// that entry.
struct Row {
    QWidget* widget = nullptr;
    QList<QWidget*> mustShow;  // its author line, buttons: each visible inside the row
};
using RowMaker = std::function<Row(const QString& longText, QWidget* list)>;

QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

ChildPtr childNamed(const QString& name)
{
    auto child = std::make_shared<Child>();
    child->id = 21;
    child->name = name;
    return child;
}

// The label whose text shows `part` (its start), among the row's labels.
QLabel* labelShowing(QWidget* row, const QString& part)
{
    // Returns the first match in the order of findChildren, so `part` should occur in one label
    // only. Call it after the row has its data, because it searches the texts set by then.
    for (QLabel* l : row->findChildren<QLabel*>())
        if (l->text().contains(part))
            return l;
    return nullptr;
}
}  // namespace

// Lets QTest store a RowMaker in a data column and fetch it again. It has to stand at global
// scope, outside the unnamed namespace and ahead of its first use in the class.
Q_DECLARE_METATYPE(RowMaker)

class TestOutsideTextRows : public QObject {
    Q_OBJECT
    std::unique_ptr<Sandbox> box_;

private slots:
    // QTest calls this before each data row, not just once per test, so no row sees files or
    // settings left by the one before it.
    void init()
    {
        box_ = std::make_unique<Sandbox>();
        QVERIFY(screentest::loadConfig(*box_));
        QVERIFY(screentest::prepare());
    }
    void cleanup() { box_.reset(); }

    // The makers are only stored here. QTest fills the table before it calls init() for the first
    // row, so a widget built directly in this function would be created without the sandbox and
    // its configuration.
    void rowsStayWithinTheList_data()
    {
        QTest::addColumn<RowMaker>("make");
        QTest::newRow("routine-care note") << RowMaker([](const QString& t, QWidget* list) {
            auto* row = new RoutineCareItem(list);
            // The row's user is also the record's author and the day is today. Keep the two ids
            // equal, as this case demands a visible delete button.
            row->userId = 501;
            row->isToday = true;
            Routine r;
            r.id = 1;
            r.userId = 501;
            r.usersName = QStringLiteral("Ms Tan");
            r.type = MyConstants::NOTES;
            r.time = QStringLiteral("10:00:00");
            r.remarks = t;
            row->setData(r);
            return Row{row, {row->deleteButton(), labelShowing(row, QStringLiteral("(Ms Tan)"))}};
        });
        // The author's name is itself the long text, so the label is looked up by its opening
        // bracket. The text consists of the letter W only, so the bracket can come only from the
        // row's own format. Searching for the whole name could miss, since a shown text may be cut
        // or have break characters inserted.
        QTest::newRow("routine-care feeding, long name") << RowMaker([](const QString& t, QWidget* list) {
            auto* row = new RoutineCareItem(list);
            row->userId = 501;
            row->isToday = true;
            Routine r;
            r.id = 2;
            r.userId = 501;
            r.usersName = t;
            r.type = MyConstants::FEEDING;
            r.meals = QStringLiteral("lunch");
            r.menu = t;
            r.consumption = t;
            r.time = QStringLiteral("10:00:00");
            r.remarks = t;
            row->setData(r);
            return Row{row, {row->deleteButton(), labelShowing(row, QStringLiteral("("))}};
        });
        QTest::newRow("infant-care note") << RowMaker([](const QString& t, QWidget* list) {
            auto* row = new InfantCareItem(list);
            row->userId = 501;
            row->isToday = true;
            InfantCare r;
            r.id = 3;
            r.userId = 501;
            r.userName = QStringLiteral("Ms Tan");
            r.category = MyConstants::NOTES_INFANT;
            r.time = QStringLiteral("10:00:00");
            r.remarks = t;
            row->setData(r);
            return Row{row, {row->deleteButton(), labelShowing(row, QStringLiteral("(Ms Tan)"))}};
        });
        // Each free text of the record is long at once, so their widths could add up within one
        // line. Only the delete button is demanded here; the labels are still checked for their
        // position.
        QTest::newRow("infant-care milk, long name") << RowMaker([](const QString& t, QWidget* list) {
            auto* row = new InfantCareItem(list);
            row->userId = 501;
            row->isToday = true;
            InfantCare r;
            r.id = 4;
            r.userId = 501;
            r.userName = t;
            r.category = MyConstants::MILK_INFANT;
            r.type = t;
            r.amountGiven = t;
            r.amountConsumed = t;
            r.time = QStringLiteral("10:00:00");
            r.remarks = t;
            row->setData(r);
            return Row{row, {row->deleteButton()}};
        });
        // This row takes its data in the constructor, so no setter follows. An empty mustShow does
        // not skip the row: the test collects its visible labels and buttons itself.
        QTest::newRow("routine-care child with a note") << RowMaker([](const QString& t, QWidget* list) {
            Routine note;
            note.id = 5;
            note.userId = 501;
            note.remarks = t;
            auto* row = new RoutineCareNoteItem(childNamed(t), note, 501, list);
            return Row{row, {}};
        });
        QTest::newRow("infant-care child at home") << RowMaker([](const QString& t, QWidget* list) {
            InfantCare home;
            home.lastFeed = t;
            home.wakeUp = t;
            home.lastDiaperChange = t;
            InfantCare note;
            note.remarks = t;
            note.userId = 501;
            home.notes = QList<InfantCare>{note};
            auto* row = new InfantCareHomeItem(childNamed(t), home, 501, list);
            return Row{row, {}};
        });
        QTest::newRow("attachment with a long title") << RowMaker([](const QString& t, QWidget* list) {
            auto* row = new AttachmentItem(AttachmentDisplayType::LIST, true, list);
            row->setIsEdit(true);
            Attachment a;
            a.id = 9;
            a.type = QStringLiteral("document");
            a.url = QStringLiteral("http://127.0.0.1:1/files/a.docx");
            a.title = t;
            row->setAttachment(a);
            // Collected after the attachment is set, so that buttons created for it are included.
            // Each one found must be visible, so a button the row hides on purpose would fail this
            // case.
            QList<QWidget*> shown;
            for (QAbstractButton* b : row->findChildren<QAbstractButton*>())
                shown << b;
            return Row{row, shown};
        });
        QTest::newRow("daily log") << RowMaker([](const QString& t, QWidget* list) {
            auto* row = new DailyLogItem(list);
            // Teacher, day and published state are chosen together with the log's fields below, as
            // this case requires all of the row's buttons to be visible.
            row->setTeacherId(501);
            row->setToday(QDate::currentDate());
            DailyLog log;
            log.id = 10;
            log.type = 1;
            log.teacherId = 501;
            log.teacherName = t;
            log.content = t;
            log.isPublished = true;
            log.date = today();
            log.classesName = {t};
            log.taggedStudents = {t};
            log.taggedTeachers = {t};
            DailyLogUpdate update;
            update.content = t;
            update.teacherName = t;
            update.teacherId = 501;
            log.updates = {update};
            row->setLog(log);
            QList<QWidget*> shown;
            for (QAbstractButton* b : row->findChildren<QAbstractButton*>())
                shown << b;
            return Row{row, shown};
        });
        QTest::newRow("news") << RowMaker([](const QString& t, QWidget* list) {
            auto* row = new NewsItem(list);
            News n;
            n.id = 11;
            n.title = t;
            n.creatorName = t;
            n.newsDate = QStringLiteral("2024-05-03 10:00:00");
            row->setNews(n);
            return Row{row, {}};
        });
        QTest::newRow("checklist band") << RowMaker([](const QString& t, QWidget* list) {
            // The band is a plain label and not a row, so a panel with a layout stands in for the
            // row. The band can then be measured against a parent like the other parts.
            auto* panel = new QWidget(list);
            auto* box = new QVBoxLayout(panel);
            QLabel* band = ChecklistUi::band(panel);
            box->addWidget(band);
            ChecklistUi::setBandText(band, t + QStringLiteral(" - Section"));
            return Row{panel, {band}};
        });
    }
    void rowsStayWithinTheList()
    {
        QFETCH(RowMaker, make);
        QWidget list;
        // The fixed width keeps the list at 640 whatever a row asks for. A row that is too wide
        // would be squeezed and not widen the window, which is why its minimumSizeHint is checked
        // as well as its width.
        list.setFixedWidth(LIST_WIDTH);
        auto* column = new QVBoxLayout(&list);
        column->setContentsMargins(0, 0, 0, 0);
        const QString word(5000, QLatin1Char('W'));
        const Row row = make(word, &list);
        QVERIFY(row.widget);
        // The layout makes the row a child of the list, so the row is deleted with the list at the
        // end of the test.
        column->addWidget(row.widget);
        // Takes up the spare height, so the row is not stretched to fill the window.
        column->addStretch(1);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Delivers layout requests still in the queue, so the sizes read below are final.
        QCoreApplication::processEvents();

        QCOMPARE(list.width(), LIST_WIDTH);
        QVERIFY2(row.widget->minimumSizeHint().width() <= LIST_WIDTH,
                 qPrintable(QStringLiteral("the row asks for %1 px").arg(row.widget->minimumSizeHint().width())));
        QVERIFY(row.widget->width() <= LIST_WIDTH);
        // QRect::right() is the last pixel inside: for a row 640 wide it is 639. A part at 600 may
        // be 40 wide, as 600 + 40 - 1 = 639, but not 41.
        const QRect inside = row.widget->rect();
        // Every text and button of the row stands inside it.
        QList<QWidget*> parts;
        for (QLabel* l : row.widget->findChildren<QLabel*>())
            parts << l;
        // Searched for by its own type too, so it is covered whether or not it is a QLabel. A part
        // found twice is merely checked twice.
        for (ElidedLabel* l : row.widget->findChildren<ElidedLabel*>())
            parts << l;
        for (QAbstractButton* b : row.widget->findChildren<QAbstractButton*>())
            parts << b;
        for (QWidget* part : parts) {
            // Hidden parts are passed over, as a layout does not place them and their geometry
            // says nothing.
            if (!part->isVisibleTo(row.widget))
                continue;
            // Parts may be nested several widgets deep, so their position is converted to the
            // row's coordinates before comparing.
            const QRect at(part->mapTo(row.widget, QPoint(0, 0)), part->size());
            QVERIFY2(at.left() >= inside.left() && at.right() <= inside.right(),
                     qPrintable(QStringLiteral("%1 at %2..%3 of a row %4 wide")
                                    .arg(QString::fromLatin1(part->metaObject()->className()))
                                    .arg(at.left())
                                    .arg(at.right())
                                    .arg(inside.width())));
        }
        // Stricter than the loop above: these parts may not be missing, hidden or without width,
        // and they must also fit the row's height. The null check comes first because the lines
        // after it use the pointer.
        for (QWidget* part : row.mustShow) {
            QVERIFY(part);
            QVERIFY(part->isVisibleTo(row.widget));
            const QRect at(part->mapTo(row.widget, QPoint(0, 0)), part->size());
            QVERIFY(at.width() > 0);
            QVERIFY(inside.contains(at));
        }
    }

    void cutAndBreakChances_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // The zero-width space: a line may break at it, yet it draws nothing.
        const QChar z(0x200B);
        QTest::newRow("words") << "Outdoor play, then lunch"
                               << "Outdoor play, then lunch";
        // The limit is inclusive: a run of exactly LONG_RUN characters gets no break chances,
        // while one more character, in the next case, does.
        QTest::newRow("a long word stays whole")
            << QString(OutsideText::LONG_RUN, QLatin1Char('a')) << QString(OutsideText::LONG_RUN, QLatin1Char('a'));
        // Splitting at an empty separator gives single characters with an empty string at either
        // end, and mid() drops those two. A run "bbb" becomes b, b, b and joins with a break
        // between neighbours only. The "x " in front is outside the run and stays unchanged.
        QTest::newRow("a longer run breaks anywhere")
            << QStringLiteral("x ") + QString(OutsideText::LONG_RUN + 1, QLatin1Char('b'))
            << QStringLiteral("x ") + QString(OutsideText::LONG_RUN + 1, QLatin1Char('b'))
                                          .split(QString())
                                          .mid(1, OutsideText::LONG_RUN + 1)
                                          .join(z);
        // The emoji takes two QChars, which pushes the run over the limit. A break is expected
        // before the pair but not between its halves, which would leave two invalid characters.
        QTest::newRow("a surrogate pair stays whole")
            << QString(OutsideText::LONG_RUN, QLatin1Char('c')) + QStringLiteral("\U0001F600")
            << QString(OutsideText::LONG_RUN, QLatin1Char('c')).split(QString()).mid(1, OutsideText::LONG_RUN).join(z) + z +
                   QStringLiteral("\U0001F600");
        // The ellipsis counts towards the limit: SHOWN_CHARS - 1 characters are kept and the
        // ellipsis fills the last place. Blanks form no long run, so no break characters mix into
        // the result.
        QTest::newRow("cut") << QString(OutsideText::SHOWN_CHARS + 5, QLatin1Char(' '))
                             << QString(OutsideText::SHOWN_CHARS - 1, QLatin1Char(' ')) + QChar(0x2026);
    }
    void cutAndBreakChances()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(OutsideText::shown(text), shown);
    }

    // A megabyte title is cut before it is measured: the elided label holds the whole text
    // and lays out no more than a row shows.
    void elidedLabelMeasuresTheShownPartOnly()
    {
        const QString title(1024 * 1024, QLatin1Char('T'));
        ElidedLabel label(title, 2);
        label.resize(LIST_WIDTH, 80);
        // The label returns the full title although it draws only part of it, so callers can still
        // read the whole text.
        QCOMPARE(label.text().size(), title.size());
        QVERIFY(label.isElided());
        // The expected width is measured over the cut title. A hint taken from all 1,048,576
        // characters would be far larger and fail here.
        QCOMPARE(label.sizeHint().width(), QFontMetrics(label.font()).horizontalAdvance(OutsideText::cut(title)) + 2);
        const QStringList lines = label.shownLines();
        QCOMPARE(lines.size(), 2);
        // The ellipsis belongs at the end of the second and last line, where the reader sees that
        // text is left out.
        QVERIFY(lines.last().endsWith(QChar(0x2026)));
    }
};

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// at the end, after the class.
LINTRA_TEST_MAIN(TestOutsideTextRows)
#include "TestOutsideTextRows.moc"
