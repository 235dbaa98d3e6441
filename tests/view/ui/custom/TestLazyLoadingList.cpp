#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/base/Rescale.h"
#include "view/ui/custom/list/LazyLoadingEvent.h"
#include "view/ui/custom/list/LazyLoadingList.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>

namespace {

QVariantList rows(int from, int n)
{
    QVariantList out;
    for (int i = from; i < from + n; ++i)
        out.append(QVariantMap{{QStringLiteral("label"), QStringLiteral("item %1").arg(i)}});
    return out;
}

// Collects the LOAD events of one list.
struct LoadRecorder {
    explicit LoadRecorder(LazyLoadingList& list, QObject* ctx)
    {
        EventDispatcher::of(&list)->listen<LazyLoadingEvent>(LazyLoadingEvent::LOAD, ctx, [this](const LazyLoadingEvent& e) {
            offsets.append(e.offset());
            limits.append(e.limit());
        });
    }
    QList<int> offsets, limits;
};

}  // namespace

namespace {
// A row widget of a fixed 100-unit height, for the renderer tests.
QWidget* labelRowOf100()
{
    auto* w = new QLabel;
    w->setFixedHeight(ScreenManager::px(100));
    return w;
}
}  // namespace

namespace {
// A row as high as its record's "h" at a 640-unit width (higher when narrower), counting how
// often the list binds and measures it.
class MeasuredRow : public QWidget {
public:
    explicit MeasuredRow(int* measures) : measures_(measures) {}
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        ++*measures_;
        return at640 * 640 / qMax(1, width);
    }
    int at640 = 0;
    int id = -1;

private:
    int* measures_;
};

QVariantMap sized(int id, int h) { return {{QStringLiteral("id"), id}, {QStringLiteral("h"), h}}; }
int heightOfId(int id) { return 200 + 50 * (id % 4); }
QVariantList sizedRows(const QList<int>& ids)
{
    QVariantList out;
    for (int id : ids)
        out.append(sized(id, heightOfId(id)));
    return out;
}
QList<int> idRange(int from, int to)
{
    QList<int> out;
    for (int i = from; i <= to; ++i)
        out << i;
    return out;
}
}  // namespace

class TestLazyLoadingList : public QObject {
    Q_OBJECT
    std::unique_ptr<LazyLoadingList> list_;

    LazyLoadingList& makeList(int items)
    {
        list_ = std::make_unique<LazyLoadingList>();
        list_->resize(ScreenManager::px(640), ScreenManager::px(960));
        list_->addItems(rows(0, items));
        list_->show();
        QCoreApplication::processEvents();
        return *list_;
    }
    static void scrollTo(LazyLoadingList& list, int value) { list.verticalScrollBar()->setValue(value); }
    // Turns the mouse wheel over the list, one event per notch: positive notches scroll down.
    static void wheel(LazyLoadingList& list, int notches)
    {
        const QPoint at(list.viewport()->width() / 2, list.viewport()->height() / 2);
        for (int i = 0; i < qAbs(notches); ++i) {
            QWheelEvent e(at, list.viewport()->mapToGlobal(at), QPoint(), QPoint(0, notches > 0 ? -120 : 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(list.viewport(), &e);
        }
    }

    int binds_ = 0;
    int measures_ = 0;
    // A list of rows sized by content (MeasuredRow), keyed by id and height when `keyed`.
    LazyLoadingList& makeSizedList(bool keyed)
    {
        auto& list = makeList(0);
        binds_ = measures_ = 0;
        list.setRowRenderer([this] { return new MeasuredRow(&measures_); },
                            [this](QWidget* w, const QVariant& item, int) {
                                ++binds_;
                                auto* row = static_cast<MeasuredRow*>(w);
                                row->id = item.toMap().value(QStringLiteral("id")).toInt();
                                row->at640 = item.toMap().value(QStringLiteral("h")).toInt();
                            });
        list.setRowsSizedByContent(true);
        if (keyed)
            list.setRowKey([](const QVariant& item) {
                const QVariantMap m = item.toMap();
                return QStringLiteral("%1:%2")
                    .arg(m.value(QStringLiteral("id")).toInt())
                    .arg(m.value(QStringLiteral("h")).toInt());
            });
        return list;
    }
    // The ids of the rows on screen (their widgets by id).
    static QHash<int, QWidget*> shownRows(LazyLoadingList& list)
    {
        QHash<int, QWidget*> out;
        for (int i = 0; i < list.count(); ++i)
            if (auto* row = static_cast<MeasuredRow*>(list.rowWidgetAt(i));
                row && row->isVisible() && row->geometry().intersects(list.viewport()->rect()))
                out.insert(row->id, row);
        return out;
    }
    // The ids of `ids` whose rows, at their true heights from the top, reach into the view.
    static QSet<int> idsInView(const QList<int>& ids, int viewHeight)
    {
        QSet<int> out;
        int y = 0;
        for (int id : ids) {
            if (y >= viewHeight)
                break;
            out.insert(id);
            y += heightOfId(id);
        }
        return out;
    }

private Q_SLOTS:
    // A filter of a keyed list (a search) binds and measures only the rows new to the screen:
    // a row on screen before and after keeps its widget, wherever it moved, and a row
    // measured before stands at its height before it is shown again, so the range and the
    // rows' places are right at once.
    void aKeyedFilterBindsAndMeasuresOnlyRowsNewToTheScreen_data()
    {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("after");
        QTest::newRow("the same rows") << idRange(0, 19) << idRange(0, 19);
        QTest::newRow("the first row goes") << idRange(0, 19) << idRange(1, 19);
        QTest::newRow("every other row") << idRange(0, 19) << QList<int>{0, 2, 4, 6, 8, 10, 12, 14, 16, 18};
        QTest::newRow("back to all from one") << QList<int>{5} << idRange(0, 19);
        QTest::newRow("a new row on top") << idRange(1, 19) << idRange(0, 19);
        QTest::newRow("none") << idRange(0, 19) << QList<int>{};
    }
    void aKeyedFilterBindsAndMeasuresOnlyRowsNewToTheScreen()
    {
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        auto& list = makeSizedList(true);
        // Every row of the day measured once, as scrolling through it does.
        list.addItems(sizedRows(idRange(0, 19)));
        for (int i = 0; i < 20; ++i)
            list.scrollToIndex(i);
        list.replaceItems(sizedRows(before));
        QCOMPARE(list.verticalScrollBar()->value(), 0);
        const QHash<int, QWidget*> was = shownRows(list);
        QCOMPARE(QSet<int>(was.keyBegin(), was.keyEnd()), idsInView(before, list.viewport()->height()));
        binds_ = measures_ = 0;

        list.replaceItems(sizedRows(after));
        QCOMPARE(list.count(), int(after.size()));
        int content = 0;
        for (int i = 0; i < after.size(); ++i) {
            QCOMPARE(list.rowTop(i), content);
            content += heightOfId(after.at(i));
        }
        const QHash<int, QWidget*> now = shownRows(list);
        const QSet<int> inView = idsInView(after, list.viewport()->height());
        QCOMPARE(QSet<int>(now.keyBegin(), now.keyEnd()), inView);
        int fresh = 0;
        for (int id : inView) {
            if (was.contains(id))
                QCOMPARE(now.value(id), was.value(id));
            else
                ++fresh;
        }
        QCOMPARE(binds_, fresh);
        QCOMPARE(measures_, fresh);
        QCoreApplication::processEvents();
        QCOMPARE(list.verticalScrollBar()->maximum(), qMax(0, content - list.viewport()->height()));
        for (int i = 0; i < after.size(); ++i) {
            auto* row = static_cast<MeasuredRow*>(list.rowWidgetAt(i));
            if (row && row->isVisible())
                QCOMPARE(row->height(), heightOfId(after.at(i)));
        }
    }

    // A record whose content changed (another key) is bound and measured again; a new width
    // measures again what it shows, and the heights of the old width are not taken for it.
    void aChangedRecordOrWidthIsMeasuredAgain()
    {
        auto& list = makeSizedList(true);
        list.addItems(sizedRows(idRange(0, 19)));
        for (int i = 0; i < 20; ++i)
            list.scrollToIndex(i);
        list.replaceItems(sizedRows(idRange(0, 19)));
        QWidget* second = list.rowWidgetAt(1);
        binds_ = measures_ = 0;
        QVariantList changed = sizedRows(idRange(0, 19));
        changed[0] = sized(0, 420);
        list.replaceItems(changed);
        QCOMPARE(list.rowWidgetAt(0)->height(), 420);
        QCOMPARE(list.rowWidgetAt(1), second);
        QCOMPARE(list.rowWidgetAt(1)->y(), 420);
        QCOMPARE(binds_, 1);
        QCOMPARE(measures_, 1);

        list.resize(ScreenManager::px(320), list.height());
        QCoreApplication::processEvents();
        QCOMPARE(list.rowWidgetAt(0)->height(), 840);
        // Rows not shown at this width stand at the guessed height until they are.
        list.replaceItems(changed);
        QCOMPARE(list.rowTop(3) - list.rowTop(2), list.rowHeight());
        list.scrollToIndex(2);
        QCOMPARE(list.rowWidgetAt(2)->height(), 2 * heightOfId(2));
        QCOMPARE(list.rowTop(3) - list.rowTop(2), 2 * heightOfId(2));
    }

    // A row back on screen takes the spare widget still bound to its key (typing a letter and
    // deleting it again), and a spare is bound to another row only when no unbound one is left.
    void aRowBackOnScreenTakesItsSpareStillBound()
    {
        auto& list = makeSizedList(true);
        list.setRowHeight(150);  // the guess, set: no row is taken to measure it
        list.addItems(sizedRows(idRange(0, 19)));
        QCoreApplication::processEvents();
        const QHash<int, QWidget*> first = shownRows(list);
        QCOMPARE(first.size(), 4);
        list.replaceItems(sizedRows({0, 1, 2}));
        QCOMPARE(shownRows(list).size(), 3);
        binds_ = measures_ = 0;
        list.replaceItems(sizedRows(idRange(0, 19)));
        QCOMPARE(shownRows(list), first);
        QCOMPARE(binds_, 0);
        QCOMPARE(list.rowWidgetAt(3)->height(), heightOfId(3));
        // A width change drops what the spares were bound to.
        list.replaceItems(sizedRows({0, 1, 2}));
        list.resize(list.width() - 10, list.height());
        QCoreApplication::processEvents();
        binds_ = 0;
        list.replaceItems(sizedRows(idRange(0, 19)));
        QCoreApplication::processEvents();
        QCOMPARE(shownRows(list).size(), 4);
        QCOMPARE(binds_, 1);  // rows 0 to 2 stayed on screen (bound again at the new width)
        // So does a new scale.
        list.replaceItems(sizedRows({0, 1, 2}));
        QCoreApplication::processEvents();
        RescaleEvent rescale(1.0);
        QCoreApplication::sendEvent(&list, &rescale);
        QCoreApplication::processEvents();
        binds_ = 0;
        list.replaceItems(sizedRows(idRange(0, 19)));
        QCoreApplication::processEvents();
        QCOMPARE(binds_, 1);
    }

    // A filter right after a change of the rows, before they were laid out again, binds each
    // row on screen to its own record: a widget's old index may hold another record by then.
    void aFilterRightAfterARemovalShowsEachRowsOwnRecord()
    {
        auto& list = makeSizedList(true);
        list.addItems(sizedRows(idRange(0, 19)));
        QCoreApplication::processEvents();
        list.removeItemAt(0);
        list.replaceItems(sizedRows(idRange(1, 19)));
        for (int i = 0; i < list.count(); ++i)
            if (auto* row = static_cast<MeasuredRow*>(list.rowWidgetAt(i)))
                QCOMPARE(row->id, i + 1);
        QCOMPARE(shownRows(list).size(), 4);
    }

    // Without a key a filter binds every row on screen afresh, as clear() and addItems() do:
    // rows whose records show more than a key would tell.
    void anUnkeyedFilterBindsEveryRowAfresh()
    {
        auto& list = makeSizedList(false);
        list.addItems(sizedRows(idRange(0, 19)));
        QCoreApplication::processEvents();
        scrollTo(list, 300);
        binds_ = 0;
        list.replaceItems(sizedRows(idRange(0, 19)));
        QCOMPARE(list.verticalScrollBar()->value(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(binds_, idsInView(idRange(0, 19), list.viewport()->height()).size());
    }

    // Rows sized by content are bound only as far as the measured ones fill the view, not as
    // far as the guessed height would reach.
    void rowsSizedByContentBindOnlyWhatFillsTheView()
    {
        auto& list = makeSizedList(false);
        QVariantList tall;
        for (int i = 0; i < 20; ++i)
            tall.append(sized(i, 500));
        list.addItems(tall);
        QCoreApplication::processEvents();
        QVERIFY(list.rowHeight() < 500);
        QCOMPARE(binds_, 2);  // 2 * 500 fill 960
        QCOMPARE(shownRows(list).size(), 2);
    }

    void init() { ScreenManager::init(960, 640, 960, 640); }
    void cleanup() { list_.reset(); }

    void onePagePerArming()
    {
        auto& list = makeList(20);
        LoadRecorder loads(list, this);
        QCOMPARE(list.rowHeight(), 150);
        QCOMPARE(list.verticalScrollBar()->maximum(), 20 * 150 - 960);

        list.scrollToEnd();  // not armed yet
        QVERIFY(loads.offsets.isEmpty());
        scrollTo(list, 0);

        list.setIsCheckPropertyChange(true);
        list.setIsCheckPropertyChange(true);  // arming twice still watches once
        scrollTo(list, 500);
        QVERIFY(loads.offsets.isEmpty());
        list.scrollToEnd();
        QCOMPARE(loads.offsets, QList<int>{20});
        QCOMPARE(loads.limits, QList<int>{20});
        QVERIFY(!list.isCheckPropertyChange());

        scrollTo(list, 0);
        list.scrollToEnd();
        QCOMPARE(loads.offsets.size(), 1);  // nothing until the host arms again

        list.addItems(rows(20, 20));
        list.setIsCheckPropertyChange(true);
        list.scrollToEnd();
        QCOMPARE(loads.offsets, (QList<int>{20, 40}));
    }

    void hostArmingInsideItsHandlerGivesNoSecondLoad()
    {
        auto& list = makeList(20);
        int loads = 0;
        EventDispatcher::of(&list)->listen<LazyLoadingEvent>(LazyLoadingEvent::LOAD, this, [&](const LazyLoadingEvent&) {
            ++loads;
            list.setIsCheckPropertyChange(true);
        });
        list.setIsCheckPropertyChange(true);
        list.scrollToEnd();
        QCoreApplication::processEvents();
        QCOMPARE(loads, 1);
        // The page arrives: the end moves further down, the position stays; no new load yet.
        list.addItems(rows(20, 20));
        QCoreApplication::processEvents();
        QCOMPARE(loads, 1);
        list.scrollToEnd();
        QCOMPARE(loads, 2);
    }

    void realScrollLoadsOnlyAnArmedListThatReachesItsEnd_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("arm");
        QTest::addColumn<int>("shortenTo");  // rows left after the first scroll; 0: kept
        QTest::addColumn<int>("loads");
        QTest::newRow("long list, armed") << 20 << true << 0 << 1;
        QTest::newRow("long list, disarmed") << 20 << false << 0 << 0;
        QTest::newRow("short list, armed") << 3 << true << 0 << 0;
        QTest::newRow("exactly fills the view, armed") << 6 << true << 0 << 0;  // 6 * 150 < 960
        // A search narrows the rows while the list is scrolled: the position falls back to
        // the top of a list that has no end to reach.
        QTest::newRow("narrowed to a short list, armed") << 20 << true << 3 << 0;
    }
    void realScrollLoadsOnlyAnArmedListThatReachesItsEnd()
    {
        QFETCH(int, items);
        QFETCH(bool, arm);
        QFETCH(int, shortenTo);
        QFETCH(int, loads);
        auto& list = makeList(items);
        LoadRecorder recorder(list, this);
        QSignalSpy moved(list.verticalScrollBar(), &QScrollBar::valueChanged);
        list.setIsCheckPropertyChange(arm);
        if (shortenTo > 0) {
            wheel(list, 3);
            QVERIFY(list.verticalScrollBar()->value() > 0);
            QVERIFY(list.verticalScrollBar()->value() < list.verticalScrollBar()->maximum());
            list.clear();
            list.addItems(rows(0, shortenTo));
            QCOMPARE(list.verticalScrollBar()->maximum(), 0);
            QVERIFY(!moved.isEmpty());
            QCOMPARE(moved.last().first().toInt(), 0);  // the list saw the move back to the top
        }
        wheel(list, 40);  // more than enough notches to reach any end
        QCOMPARE(list.verticalScrollBar()->value(), list.verticalScrollBar()->maximum());  // the end was reached
        QCOMPARE(list.verticalScrollBar()->maximum() > 0, list.count() * 150 > 960);
        wheel(list, -40);
        wheel(list, 40);  // and reached again
        QCOMPARE(recorder.offsets.size(), loads);
    }

    void offsetSurvivesClearAndResetsForAFirstPage()
    {
        auto& list = makeList(20);
        LoadRecorder loads(list, this);
        list.setIsCheckPropertyChange(true);
        list.scrollToEnd();
        QCOMPARE(list.offset(), 20);

        // A search filter redisplays rows already loaded: the paging goes on.
        list.clear();
        QCOMPARE(list.count(), 0);
        QCOMPARE(list.verticalScrollBar()->value(), 0);
        list.addItems(rows(0, 40));
        list.setIsCheckPropertyChange(true);
        list.scrollToEnd();
        QCOMPARE(loads.offsets, (QList<int>{20, 40}));

        // A class switch reloads the first page: the next page after it is 20 again.
        list.clear();
        list.resetOffset();
        list.addItems(rows(0, 20));
        list.setIsCheckPropertyChange(true);
        list.scrollToEnd();
        QCOMPARE(loads.offsets, (QList<int>{20, 40, 20}));
    }

    void aFailedPageIsAskedForAgain()
    {
        auto& list = makeList(20);
        LoadRecorder loads(list, this);
        list.setIsCheckPropertyChange(true);
        list.scrollToEnd();
        list.loadFailed();  // the page at 20 never came
        scrollTo(list, 0);
        list.setIsCheckPropertyChange(true);
        list.scrollToEnd();
        QCOMPARE(loads.offsets, (QList<int>{20, 20}));
        list.resetOffset();
        list.loadFailed();
        QCOMPARE(list.offset(), 0);
    }

    // The offsets and limits follow the host's page size, also after a failed page.
    void pagesOfTheHostsSize_data()
    {
        QTest::addColumn<int>("pageSize");
        QTest::newRow("20") << 20;
        QTest::newRow("30") << 30;
    }
    void pagesOfTheHostsSize()
    {
        QFETCH(int, pageSize);
        auto& list = makeList(0);
        list.setPageSize(pageSize);
        list.addItems(rows(0, pageSize));
        LoadRecorder loads(list, this);
        list.setIsCheckPropertyChange(true);
        list.scrollToEnd();
        list.loadFailed();
        scrollTo(list, 0);
        list.setIsCheckPropertyChange(true);
        list.scrollToEnd();
        list.addItems(rows(pageSize, pageSize));
        list.setIsCheckPropertyChange(true);
        list.scrollToEnd();
        QCOMPARE(loads.offsets, (QList<int>{pageSize, pageSize, 2 * pageSize}));
        QCOMPARE(loads.limits, (QList<int>{pageSize, pageSize, pageSize}));
    }

    void rowsFollowInsertAndRemove()
    {
        auto& list = makeList(5);
        auto label = [&](int i) { return qobject_cast<QLabel*>(list.rowWidgetAt(i))->text(); };
        QCOMPARE(label(0), QStringLiteral("item 0"));
        list.addItemAt(QVariantMap{{QStringLiteral("label"), QStringLiteral("first")}}, 0);
        QCOMPARE(list.count(), 6);
        QCOMPARE(label(0), QStringLiteral("first"));
        QCOMPARE(label(1), QStringLiteral("item 0"));
        const QVariant removed = list.removeItemAt(2);
        QCOMPARE(removed.toMap().value(QStringLiteral("label")).toString(), QStringLiteral("item 1"));
        QCOMPARE(label(2), QStringLiteral("item 2"));
        QCOMPARE(list.getItemAt(4).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("item 4"));
        QVERIFY(!list.getItemAt(5).isValid());
        QVERIFY(!list.removeItemAt(9).isValid());
        QCOMPARE(list.count(), 5);
    }

    void aRowShowsItsRecordAsPlainText()
    {
        auto& list = makeList(0);
        const QString title = QStringLiteral("<b>Sports day</b> <img src=\"x.png\">");
        list.addItem(QVariantMap{{QStringLiteral("label"), title}});
        auto* row = qobject_cast<QLabel*>(list.rowWidgetAt(0));
        QVERIFY(row);
        QCOMPARE(row->textFormat(), Qt::PlainText);  // a server title never becomes markup
        QVERIFY(row->text().startsWith(QStringLiteral("<b>Sports day</b>")));
    }

    void tenThousandRowsUseAScreenfulOfWidgets()
    {
        auto& list = makeList(10000);
        QCOMPARE(list.count(), 10000);
        const int visibleRows = 960 / 150 + 2;
        for (int value : {0, 150 * 5000 + 75, list.verticalScrollBar()->maximum(), 300}) {
            scrollTo(list, value);
            QVERIFY2(list.rowWidgetCount() <= visibleRows + 1, qPrintable(QString::number(list.rowWidgetCount())));
        }
        scrollTo(list, 150 * 5000);
        auto* row = qobject_cast<QLabel*>(list.rowWidgetAt(5000));
        QVERIFY(row);
        QCOMPARE(row->text(), QStringLiteral("item 5000"));
        QCOMPARE(row->geometry(), QRect(0, 0, 640, 150));
        QVERIFY(!list.rowWidgetAt(10));
        QCOMPARE(list.indexAt(QPoint(10, 160)), 5001);
    }

    // Rows given by a maker are made as they are shown or read, each with its own record,
    // through inserts and removals before them.
    void madeRowsAreMadeOnlyWhenShownOrRead()
    {
        auto& list = makeList(0);
        int made = 0;
        const auto label = [](const QString& text) { return QVariantMap{{QStringLiteral("label"), text}}; };
        list.addItemsMade(10000, [&](int k) {
            ++made;
            return QVariant(label(QStringLiteral("made %1").arg(k)));
        });
        QCOMPARE(list.count(), 10000);
        auto text = [&](int i) { return qobject_cast<QLabel*>(list.rowWidgetAt(i))->text(); };
        QCOMPARE(text(0), QStringLiteral("made 0"));
        QVERIFY2(made <= 960 / 150 + 2, qPrintable(QString::number(made)));
        list.addItemAt(label(QStringLiteral("first")), 0);
        QCOMPARE(text(1), QStringLiteral("made 0"));
        QCOMPARE(list.removeItemAt(3).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("made 2"));
        QCOMPARE(text(3), QStringLiteral("made 3"));
        QCOMPARE(list.getItemAt(9999).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("made 9999"));
        scrollTo(list, 150 * 5000);
        QCOMPARE(text(5000), QStringLiteral("made 5000"));
        // A second maker: the rows of the first keep their records.
        list.addItemsMade(2, [&](int k) { return QVariant(label(QStringLiteral("second %1").arg(k))); });
        QCOMPARE(list.count(), 10002);
        QCOMPARE(list.getItemAt(7000).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("made 7000"));
        QCOMPARE(list.getItemAt(10001).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("second 1"));
        list.clear();
        QCOMPARE(list.count(), 0);
        list.addItemsMade(1, [&](int) { return QVariant(label(QStringLiteral("after clear"))); });
        QCOMPARE(text(0), QStringLiteral("after clear"));
    }

    void customRenderer()
    {
        auto& list = makeList(0);
        int binds = 0;
        list.setRowRenderer(labelRowOf100, [&](QWidget* row, const QVariant& item, int index) {
            ++binds;
            static_cast<QLabel*>(row)->setText(QStringLiteral("%1:%2").arg(index).arg(ListRowModel::labelOf(item)));
        });
        list.addItems(rows(0, 30));
        QCOMPARE(list.rowHeight(), 100);
        QCOMPARE(qobject_cast<QLabel*>(list.rowWidgetAt(3))->text(), QStringLiteral("3:item 3"));
        QCOMPARE(binds, 10);  // 960 / 100 rows on screen, bound once
        scrollTo(list, 50);
        QCOMPARE(binds, 11);  // one row came into view; the others kept their binding
    }

    // Rows sized by their content stack without gaps or overlaps, whatever the height each
    // record asks for; taps, scrolling to a row and the range follow the measured heights, and
    // a row inserted above keeps the others' measures.
    void rowsSizedByContentStackAtTheirOwnHeights()
    {
        auto& list = makeList(0);
        const QList<int> heights{120, 400, 60, 250, 90, 700, 30, 180, 300, 75, 500, 40};
        list.setRowRenderer([] { return new QLabel; },
                            [](QWidget* row, const QVariant& item, int) {
                                row->setFixedHeight(item.toMap().value(QStringLiteral("h")).toInt());
                            });
        list.setRowsSizedByContent(true);
        QVariantList items;
        for (int h : heights)
            items.append(QVariantMap{{QStringLiteral("h"), h}});
        list.addItems(items);
        auto topOf = [&](int i) {
            int y = 0;
            for (int k = 0; k < i; ++k)
                y += heights.at(k);
            return y;
        };
        for (int i : {0, 3, 7, 11}) {
            list.scrollToIndex(i);
            QWidget* row = list.rowWidgetAt(i);
            QVERIFY2(row, qPrintable(QStringLiteral("row %1 not shown").arg(i)));
            QCOMPARE(row->height(), heights.at(i));
            QCOMPARE(row->y() + list.verticalScrollBar()->value(), topOf(i));
            QCOMPARE(list.rowTop(i), topOf(i));
            if (QWidget* next = list.rowWidgetAt(i + 1))
                QCOMPARE(next->y(), row->y() + row->height());
            QCOMPARE(list.indexAt(QPoint(5, row->y() + row->height() / 2)), i);
        }
        list.scrollToEnd();
        for (int i = 0; i < heights.size(); ++i)
            list.scrollToIndex(i);  // every row measured once
        QCOMPARE(list.verticalScrollBar()->maximum(), topOf(heights.size()) - list.viewport()->height());

        list.addItemAt(QVariantMap{{QStringLiteral("h"), 10}}, 0);
        list.scrollToIndex(5);
        QCOMPARE(list.rowTop(5) - list.rowTop(1), topOf(4));  // the new row is measured when shown
        list.scrollToIndex(0);
        QCOMPARE(list.rowTop(5), topOf(4) + 10);
        list.scrollToIndex(5);
        QCOMPARE(list.rowWidgetAt(5)->height(), heights.at(4));
    }

    // A shown row whose content grows (a text opened in full) pushes the rows under it down,
    // and a narrower list measures its rows again at the new width.
    void aRowThatGrowsIsMeasuredAgain()
    {
        auto& list = makeList(0);
        const QString words = QStringLiteral("word ").repeated(60);
        list.setRowRenderer(
            [] {
                auto* l = new QLabel;
                l->setWordWrap(true);
                return l;
            },
            [](QWidget* row, const QVariant& item, int) { static_cast<QLabel*>(row)->setText(item.toString()); });
        list.setRowsSizedByContent(true);
        list.addItems({QStringLiteral("short"), words, QStringLiteral("short")});
        QWidget* first = list.rowWidgetAt(0);
        QWidget* second = list.rowWidgetAt(1);
        QVERIFY(first && second);
        QCOMPARE(second->y(), first->height());
        const int before = first->height();

        auto* label = static_cast<QLabel*>(first);
        label->setText(words + words);
        label->updateGeometry();
        QTRY_VERIFY(list.rowWidgetAt(0)->height() > before);
        QCOMPARE(list.rowWidgetAt(1)->y(), list.rowWidgetAt(0)->height());

        const int wide = list.rowWidgetAt(1)->height();
        list.resize(list.width() / 2, list.height());
        QCoreApplication::processEvents();
        QVERIFY(list.rowWidgetAt(1)->height() > wide);
        QCOMPARE(list.rowWidgetAt(2)->y(), list.rowWidgetAt(1)->y() + list.rowWidgetAt(1)->height());
    }

    // Rows added one by one, as a page arrives, cost one layout pass: the range and the rows on
    // screen follow once, after the last row; a scroll right after an add still reaches the end.
    void rowsAddedOneByOneAreLaidOutOnce()
    {
        auto& list = makeList(0);
        int binds = 0;
        list.setRowRenderer(labelRowOf100, [&](QWidget*, const QVariant&, int) { ++binds; });
        QCoreApplication::processEvents();
        QSignalSpy ranges(list.verticalScrollBar(), &QScrollBar::rangeChanged);
        for (const QVariant& row : rows(0, 500))
            list.addItem(row);
        QCOMPARE(ranges.size(), 0);
        QCOMPARE(binds, 0);
        QCoreApplication::processEvents();
        QCOMPARE(ranges.size(), 1);
        QCOMPARE(binds, 10);  // 960 / 100 rows on screen, bound once
        QCOMPARE(list.verticalScrollBar()->maximum(), 500 * 100 - 960);

        list.addItem(QStringLiteral("last"));
        list.scrollToEnd();
        QCOMPARE(list.verticalScrollBar()->value(), 501 * 100 - 960);
        list.addItem(QStringLiteral("after the last"));
        list.scrollToIndex(501);
        QCOMPARE(list.verticalScrollBar()->value(), 501 * 100 - 960 + 100);
    }

    void tapOnRowButNotAfterDrag()
    {
        auto& list = makeList(20);
        QSignalSpy taps(&list, &LazyLoadingList::itemTapped);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(100, 2 * 150 + 40));
        QCOMPARE(taps.size(), 1);
        QCOMPARE(taps.at(0).at(0).toInt(), 2);
        QCOMPARE(taps.at(0).at(1).value<QWidget*>(), list.rowWidgetAt(2));

        QTest::mousePress(list.viewport(), Qt::LeftButton, {}, QPoint(100, 600));
        for (int y = 580; y >= 300; y -= 40) {
            QTest::mouseMove(list.viewport(), QPoint(100, y));
            QTest::qWait(20);  // the scroller moves the content on its own frame timer
        }
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, QPoint(100, 300));
        QCOMPARE(taps.size(), 1);
        QTRY_VERIFY(list.verticalScrollBar()->value() > 0);  // the finger scrolled the list
    }

    void modelPassesTheTester()
    {
        auto& list = makeList(3);
        QAbstractItemModelTester tester(const_cast<QAbstractItemModel*>(list.model()),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        list.addItem(QStringLiteral("plain text row"));
        QCOMPARE(list.model()->data(list.model()->index(3, 0)).toString(), QStringLiteral("plain text row"));
        list.addItemAt(QVariantMap{{QStringLiteral("label"), QStringLiteral("x")}}, 1);
        list.removeItemAt(0);
        list.addItems(rows(10, 5));
        list.clear();
        QCOMPARE(list.model()->rowCount(), 0);
    }
};

LINTRA_TEST_MAIN(TestLazyLoadingList)
#include "TestLazyLoadingList.moc"
