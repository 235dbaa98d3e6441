// What the care modules share: the choice of children toggled by id, the save job's children
// and what its save carries, the list rows' parts, the rule for reading a picture from the
// device, and read marks made one at a time in arrival order, each followed by the class's
// count.

#include "classes/ClassTestSupport.h"
#include "inbox/InboxType.h"
#include "modules/CareCapture.h"
#include "modules/CareJob.h"
#include "modules/CareListRows.h"
#include "modules/CarePicture.h"
#include "modules/CareRecipients.h"
#include "modules/CareRequest.h"
#include "modules/CareScreen.h"
#include "picking/PickedFiles.h"
#include "support/ScreenTests.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/SpriteButton.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QtTest>

namespace {
ChildPtr kid(int id)
{
    auto c = std::make_shared<Child>();
    c->id = id;
    return c;
}
struct Rec {
    int id = 0;
    QString time;
    bool isNew = false;
};
struct RowEvent : Event {
    RowEvent(const QString& type, const Rec& r) : Event(type), record(r) {}
    Rec record;
};
struct DayEvent : Event {
    static inline const QString GET_PREVIOUS_RECORD = QStringLiteral("previous");
    static inline const QString GET_NEXT_RECORD = QStringLiteral("next");
    DayEvent(const QString& type, std::optional<Rec>, QVariantMap vars) : Event(type), searchVars(std::move(vars)) {}
    QVariantMap searchVars;
};
struct Row : QWidget {
    using QWidget::QWidget;
    int userId = 0;
    bool isToday = false;
    Rec record;
    void setData(const Rec& r) { record = r; }
};
}  // namespace

class TestCareShared : public QObject {
    Q_OBJECT

private slots:
    void recipientsToggleById()
    {
        CareRecipients r;
        QVERIFY(!r.checkIfChildExists(3));
        r.addRemoveChildInRecepientsList(kid(3));
        r.addRemoveChildInRecepientsList(kid(5));
        QCOMPARE(r.recipientIds(), (QList<int>{3, 5}));
        r.addRemoveChildInRecepientsList(kid(3));  // another object, the same child
        QCOMPARE(r.recipientIds(), QList<int>{5});
        QVERIFY(r.selectedChildRecipients.has_value());

        std::optional<QList<Rec>> list = QList<Rec>{{1, "08:00:00"}, {2, "10:00:00"}, {1, "09:00:00"}};
        CareRecipients::dropFirst(list, 1);
        QCOMPARE(list->size(), 2);
        QCOMPARE(list->at(1).time, QStringLiteral("09:00:00"));
        CareRecipients::sortByTime(*list);
        QCOMPARE(list->first().id, 2);
    }

    void jobCarriesItsChildren()
    {
        const BackgroundProcessPtr job = CareJob::make("infantcare", QVariant(1), {}, {4, 0, 3}, 12, "D1");
        QVERIFY(job->uploadLists.isEmpty());
        QCOMPARE(CareJob::childIdsOf(*job), (QList<int>{4, 3}));
        const QVariantMap vars = CareJob::saveVars(*job);
        QCOMPARE(vars.value("childIds").toList(), (QVariantList{4, 3}));
        QCOMPARE(vars.value("classId").toInt(), 12);
        QCOMPARE(vars.value("jobId").toString(), QString::number(job->id()));
    }

    // The day a request sends, and the ids a save's job and a request carry.
    void requestDaysAndIds()
    {
        QCOMPARE(CareTable::dayText(QDate(2026, 3, 4)), QStringLiteral("2026-03-04"));
        QCOMPARE(CareTable::dayText(std::nullopt), CareTable::today());
        QCOMPARE(CareTable::dayText(QDate()), CareTable::today());
        QCOMPARE(CareTable::today(), QDate::currentDate().toString("yyyy-MM-dd"));
        QCOMPARE(CareTable::idArray({4, 7}), (QJsonArray{4, 7}));
        QCOMPARE(CareTable::idsIn(QVariantList{4, 0, "x", -2, "9"}), (QList<int>{4, 9}));
        QVERIFY(CareTable::idsIn(QVariant()).isEmpty());
    }

    // Rows in the records' order, each told the teacher and the day and wired before it is
    // shown; only unread records raise the read event, each once its row is listed.
    void listRowsAndReadMarks()
    {
        QWidget outer;
        auto* list = new QWidget(&outer);
        QVBoxLayout* column = CareListRows::column(list);
        QList<Row*> rows;
        QList<std::pair<int, qsizetype>> reads;  // the record, the rows listed when it was raised
        EventDispatcher::of(&outer)->listen<RowEvent>("READ", &outer, [&](const RowEvent& e) {
            reads << std::pair{e.record.id, rows.size()};
        });
        QList<int> wired;
        for (const Rec& r : {Rec{1, "08:00", false}, Rec{2, "09:00", true}, Rec{3, "10:00", true}})
            CareListRows::add<Row, RowEvent>(list, column, rows, r, 501, true, "READ", [&](Row* row) {
                QCOMPARE(column->indexOf(row), -1);
                wired << row->record.id;
            });
        QCOMPARE(wired, (QList<int>{1, 2, 3}));
        QCOMPARE(rows.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(column->itemAt(i)->widget(), rows.at(i));
            QCOMPARE(rows.at(i)->parent(), list);
            QCOMPARE(rows.at(i)->userId, 501);
            QVERIFY(rows.at(i)->isToday);
        }
        QCOMPARE(reads, (QList<std::pair<int, qsizetype>>{{2, 2}, {3, 3}}));
    }

    // A record row's parts: who wrote it (and a note's time), the icon and its lines, the
    // first bold unless told not, and the delete button that calls back on a tap.
    void recordRowParts()
    {
        QCOMPARE(CareListRows::byLine("09:30", "Ms Tan", true), QStringLiteral("09:30 (Ms Tan)"));
        QCOMPARE(CareListRows::byLine("09:30", "Ms Tan", false), QStringLiteral("(Ms Tan)"));

        QVERIFY(screentest::prepare());  // the picture sheet: the delete button's icon
        for (const bool bold : {true, false}) {
            QWidget item;
            auto* box = new QVBoxLayout(&item);
            const CareListRows::RecordBody body =
                CareListRows::recordBody(&item, box, 16, "Bath", {"Bath (09:30)", "Soap <b>free</b>"}, bold);
            QCOMPARE(box->itemAt(0)->layout(), body.row);
            QCOMPARE(body.row->count(), 2);
            QVERIFY(qobject_cast<QLabel*>(body.row->itemAt(0)->widget()));
            QCOMPARE(body.row->itemAt(1)->layout(), body.column);
            QCOMPARE(body.column->count(), 2);
            auto* first = qobject_cast<QLabel*>(body.column->itemAt(0)->widget());
            auto* second = qobject_cast<QLabel*>(body.column->itemAt(1)->widget());
            QVERIFY(first && second);
            QCOMPARE(first->text(), QStringLiteral("Bath (09:30)"));
            QCOMPARE(second->text(), QStringLiteral("Soap <b>free</b>"));
            QCOMPARE(second->textFormat(), Qt::PlainText);
            QCOMPARE(first->font().bold(), bold);
            QVERIFY(!second->font().bold());

            int taps = 0;
            auto* del = static_cast<ButtonIcon*>(CareListRows::addDeleteButton(&item, body.row, [&taps] { ++taps; }));
            QCOMPARE(body.row->indexOf(del), 2);
            QVERIFY(del->icon());
            del->icon()->click();
            QCOMPARE(taps, 1);
        }
    }

    // A child's row heading: the photo's square and the name, which takes the room left.
    void childRowHeading()
    {
        QWidget item;
        auto* top = new QHBoxLayout(&item);
        ChildPtr child = kid(7);
        child->name = "Mei <i>Ling</i>";
        const CareListRows::ChildHeading h = CareListRows::childHeading(&item, top, child);
        QCOMPARE(h.photo->size(), QSize(Ui::px(80), Ui::px(80)));
        QCOMPARE(h.name->text(), child->name);
        QCOMPARE(h.name->textFormat(), Qt::PlainText);
        QVERIFY(h.name->wordWrap());
        QCOMPARE(top->indexOf(h.photo), 0);
        QCOMPARE(top->indexOf(h.name), 1);
        QCOMPARE(top->stretch(1), 1);
        const CareListRows::ChildHeading none = CareListRows::childHeading(&item, top, nullptr);
        QVERIFY(none.name->text().isEmpty());
    }

    // A day step raises the previous or the next record against the day shown, with the day.
    void dayBarSteps()
    {
        QWidget panel;
        QDate shown(2026, 3, 10);
        DateBar* bar = CareScreen::dayBar<DayEvent>(&panel, [&] { return shown; });
        QCOMPARE(bar->parent(), &panel);
        bar->setBounds({}, {});
        bar->setDate(shown);
        QList<std::pair<QString, QDate>> raised;
        for (const QString& type : {DayEvent::GET_PREVIOUS_RECORD, DayEvent::GET_NEXT_RECORD})
            EventDispatcher::of(&panel)->listen<DayEvent>(type, &panel, [&](const DayEvent& e) {
                raised << std::pair{e.type(), e.searchVars.value("date").toDate()};
            });
        bar->previousDay();
        shown = QDate(2026, 3, 9);
        bar->nextDay();
        QCOMPARE(raised, (QList<std::pair<QString, QDate>>{{DayEvent::GET_PREVIOUS_RECORD, QDate(2026, 3, 9)},
                                                           {DayEvent::GET_NEXT_RECORD, QDate(2026, 3, 10)}}));
    }

    void devicePicturesOnlyOurCaptures()
    {
        const QString folder = PickedFiles::temporaryFolder();
        QVERIFY(QDir().mkpath(folder));
        const QString ours = folder + "/photoCapture_2.jpg";
        QFile f(ours);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(CarePictures::mayReadLocally(ours, ours));
        QVERIFY(!CarePictures::mayReadLocally(ours, QString()));
        QVERIFY(!CarePictures::mayReadLocally("/etc/passwd", "/etc/passwd"));
        QVERIFY(!CarePictures::mayReadLocally(folder + "/../x.jpg", folder + "/../x.jpg"));
    }

    // Three reads arriving together: marked in turn, the count after each, the last count on
    // the tile's side.
    void readMarksInTurn()
    {
        classtest::Wiring w;
        QVERIFY(w.start());
        runSql(DBConnection::conn(),
               "INSERT INTO inbox (src, src_id, class_id, last_updated, is_new) VALUES ('infantCare', 1, 12, '2024-05-01', 1), "
               "('infantCare', 2, 12, '2024-05-01', 1), ('infantCare', 3, 12, '2024-05-01', 1)");
        QObject owner;
        QList<int> marked;
        QList<int> counts;
        CareReadMarks reads(
            &owner, InboxType::INFANT_CARE, [] { return 12; }, [&](int id) { marked << id; },
            [&](int count) { counts << count; });
        reads.read(2);
        reads.read(1);
        reads.read(3);
        QCOMPARE(marked, QList<int>{2});
        QCOMPARE(reads.waiting().size(), 2);
        QVERIFY(QTest::qWaitFor([&] { return counts.size() == 3; }, 10000));
        QCOMPARE(marked, (QList<int>{2, 1, 3}));
        QCOMPARE(counts, (QList<int>{2, 1, 0}));
        QVERIFY(!reads.busy());
    }
};

LINTRA_TEST_MAIN(TestCareShared)
#include "TestCareShared.moc"
