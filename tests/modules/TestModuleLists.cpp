// The list pieces of the module base on a record of their own: the list panel's fill modes,
// sort key, sections and header slot, the list mediator flow (open, fill at each ending, a
// failed page) and the opener of an item's details (open screen or a new one).

#include "core/config/AppConfig.h"
#include "framework/EventBus.h"
#include "framework/Injector.h"
#include "framework/MediatorMap.h"
#include "inbox/InboxModel.h"
#include "modules/ModuleListFlow.h"
#include "modules/ModuleOpener.h"
#include "modules/ModuleScreen.h"
#include "modules/PagedListPanel.h"
#include "support/Sandbox.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/base/ViewNavigator.h"
#include "view/ui/custom/list/LazyLoadingEvent.h"

#include <QLabel>
#include <QScrollBar>
#include <QtTest>

namespace {
// A record of three fields, as the modules' records have them.
struct Rec {
    int id = 0;
    QString lastUpdated;
    QString title;
};
}  // namespace
Q_DECLARE_METATYPE(Rec)

namespace {
using Ids = QList<int>;

Rec rec(int id, const QString& at, const QString& title = {}) { return {id, at, title.isEmpty() ? QString::number(id) : title}; }

class RecList : public PagedListPanel<Rec> {
public:
    RecList(ViewBase* view, QWidget* group, int state) : PagedListPanel<Rec>(view, group, state, 3)
    {
        setRows([] { return new QLabel; },
                [this](QWidget* w, const QVariant& item, int) {
                    static_cast<QLabel*>(w)->setText(item.value<Rec>().title);
                    bound << item.value<Rec>().id;
                });
    }
    void createHeader() override {}
    void keyRows() { setRowsKeyedByRecord(); }
    // The texts of the rows on screen.
    QStringList shownTexts()
    {
        QStringList out;
        for (int i = 0; i < rowList()->count(); ++i)
            if (auto* label = qobject_cast<QLabel*>(rowWidget(i)))
                out << label->text();
        return out;
    }
    void header(std::function<void()> onNew) { createListHeader(std::move(onNew)); }
    // What a module sets once, before its first fill.
    void configure(FillMode mode, SortOrder order, bool byTitle, bool sectioned)
    {
        setFillMode(mode);
        setSortOrder(order);
        byTitle_ = byTitle;
        setSectioned(sectioned);
        setRows([] { return new QLabel; },
                [this](QWidget* w, const QVariant& item, int place) {
                    static_cast<QLabel*>(w)->setText(item.value<Rec>().title);
                    places.insert(item.value<Rec>().id, place);
                });
    }
    Ids ids() const
    {
        Ids out;
        for (int i = 0; i < rowList()->count(); ++i)
            out << (isHeadingAt(i) ? -1 : recordAt(i).id);
        return out;
    }
    QStringList headings() const
    {
        QStringList out;
        for (int i = 0; i < rowList()->count(); ++i)
            if (isHeadingAt(i))
                out << headingAt(i);
        return out;
    }
    void tap(int index) { emit rowList()->itemTapped(index, nullptr); }

    QSet<int> hidden;
    QHash<int, int> places;  // id -> the place its row was last bound with
    QList<int> tapped;
    QList<int> bound;  // the records bound to a row widget, in turn
    QList<int> askedOffsets;
    mutable int keysMade = 0;  // sortKey() calls

protected:
    bool mayShow(const Rec& r) const override { return !hidden.contains(r.id); }
    QString searchText(const Rec& r) const override { return r.title; }
    QString sortKey(const Rec& r) const override
    {
        ++keysMade;
        return byTitle_ ? r.title : r.lastUpdated;
    }
    // The month of "YYYY-MM-DD".
    QString sectionOf(const Rec& r) const override { return r.lastUpdated.left(7); }
    QString emptyText() const override { return QStringLiteral("none"); }
    QString noMatchText() const override { return QStringLiteral("no match"); }
    void onRowTapped(const Rec& r, int) override { tapped << r.id; }
    // As a module's panel does: its list event on itself, which the flow hears.
    void onPageAsked(int offset, int limit) override;

private:
    bool byTitle_ = false;
};

// The module's list event as the flow needs it.
class RecEvent : public Event {
public:
    static inline const QString GET_LIST = QStringLiteral("getList");
    static inline const QString GET_LIST_UPDATE = QStringLiteral("getListUpdate");
    static inline const QString GET_LIST_COMPLETE = QStringLiteral("getListComplete");
    static inline const QString GET_LIST_FAILED = QStringLiteral("getListFailed");
    static inline const QString GET_LIST_UPDATE_COMPLETE = QStringLiteral("getListUpdateComplete");
    explicit RecEvent(const QString& type, QVariantMap vars = {}) : Event(type), searchVars(std::move(vars)) {}
    QVariantMap searchVars;
    QString message;
    int classId = 0;
};

void RecList::onPageAsked(int offset, int limit)
{
    askedOffsets << offset;
    EventDispatcher::of(this)->dispatch(RecEvent(RecEvent::GET_LIST, {{"offset", offset}, {"limit", limit}}));
}

class DetailsPanel : public ViewPanel {
public:
    using ViewPanel::ViewPanel;
    void createHeader() override {}
};

// A module screen: the list (0) and the details (1).
class RecScreen : public ModuleScreen {
    Q_OBJECT
public:
    RecScreen() : ModuleScreen(QStringLiteral("classNews"))
    {
        addState(0, [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new RecList(s, g, state); });
        addState(1, [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new DetailsPanel(s, g, state); });
    }
    RecList* list() const { return panel<RecList>(0); }
};

class OtherScreen : public ModuleScreen {
    Q_OBJECT
public:
    OtherScreen() : ModuleScreen(QStringLiteral("communication")) {}
};
}  // namespace

class TestModuleLists : public QObject {
    Q_OBJECT
    Sandbox box_;
    std::unique_ptr<RecScreen> screen_;
    QList<Rec> model_;

    RecList* makeList(int total = 0)
    {
        screen_ = std::make_unique<RecScreen>();
        screen_->resize(640, 960);
        screen_->setSelectedState(0);
        screen_->show();
        RecList* list = screen_->list();
        list->setHeldList([this] { return &model_; });
        total_ = total;
        return list;
    }
    int total_ = 0;
    // The held record of that id takes the new version.
    void replace(const Rec& r)
    {
        for (Rec& held : model_)
            if (held.id == r.id)
                held = r;
    }

private slots:
    // The list header offers New only to a module that writes: without an action the
    // screen's header holds Search alone.
    void listHeaderWithoutNew_data()
    {
        QTest::addColumn<bool>("writes");
        QTest::newRow("with New") << true;
        QTest::newRow("without New") << false;
    }
    void listHeaderWithoutNew()
    {
        QFETCH(bool, writes);
        RecList* list = makeList();
        int news = 0;
        if (writes)
            list->header([&] { ++news; });
        else
            list->header({});
        QVERIFY(list->searchButton()->isVisibleTo(screen_.get()));
        QCOMPARE(list->newButton()->isVisibleTo(screen_.get()), writes);
        if (writes) {
            QTest::mouseClick(list->newButton(), Qt::LeftButton);
            QCOMPARE(news, 1);
        }
    }

    // The screen makes a state's panel the first time the state is selected and parks it, the
    // same panel, while another state shows; a state it has no panel for changes nothing.
    void screenMakesEachPanelOnceAndParksIt()
    {
        RecScreen screen;
        screen.resize(640, 960);
        QVERIFY(!screen.panel(0) && !screen.panel(1));
        screen.setSelectedState(0);
        screen.show();
        ViewPanel* list = screen.panel(0);
        QVERIFY(list);
        QVERIFY(!screen.panel(1));
        QVERIFY(list->isVisible());
        list->setProperty("kept", 42);

        screen.setSelectedState(1);
        ViewPanel* details = screen.panel(1);
        QVERIFY(details);
        QVERIFY(details->isVisible());
        QVERIFY(!list->isVisible());
        QCOMPARE(screen.panel(0), list);

        screen.setSelectedState(7);
        QCOMPARE(screen.selectedState(), 1);
        QVERIFY(!screen.panel(7));
        QVERIFY(details->isVisible());

        screen.setSelectedState(0);
        QCOMPARE(screen.panel(0), list);
        QCOMPARE(list->property("kept").toInt(), 42);
        QVERIFY(list->isVisible());
        QVERIFY(!details->isVisible());
        QCOMPARE(screen.panel(1), details);
    }

    void init()
    {
        box_.makeApplicationFolder();
        QVERIFY(AppConfig::loadNow());
        model_.clear();
    }
    void cleanup() { screen_.reset(); }

    // Rows shown, then the held list changes (2 edited elsewhere, 5 newer than the top row,
    // 0 older than all) and the list is filled again.
    void fillModes_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<bool>("isUpdate");
        QTest::addColumn<Ids>("rows");
        // The edited record jumps to the top, the new ones follow the held order.
        QTest::newRow("changed to top, page") << false << false << Ids{2, 1, 3, 5, 0};
        // An update: the new records go on top (the newest first), the edited one too.
        QTest::newRow("changed to top, update") << false << true << Ids{2, 5, 0, 1, 3};
        // The day's log: the newer record above the top row, the older at the end, the
        // edited one where it was.
        QTest::newRow("in place, page") << true << false << Ids{5, 1, 2, 3, 0};
        QTest::newRow("in place, update") << true << true << Ids{5, 1, 2, 3, 0};
    }
    void fillModes()
    {
        QFETCH(bool, inPlace);
        QFETCH(bool, isUpdate);
        QFETCH(Ids, rows);
        RecList* list = makeList();
        list->configure(inPlace ? RecList::FillMode::ReplaceInPlace : RecList::FillMode::ChangedToTop,
                        RecList::SortOrder::NewestFirst, false, false);
        model_ = {rec(3, "2024-01-01"), rec(1, "2024-01-03"), rec(2, "2024-01-02")};
        list->show(false, 3, 3);
        QCOMPARE(list->ids(), (Ids{1, 2, 3}));
        replace(rec(2, "2024-01-09", "edited"));
        model_ << rec(5, "2024-01-05") << rec(0, "2024-01-00");
        list->show(isUpdate, 5, 2);
        QCOMPARE(list->ids(), rows);
        QCOMPARE(list->recordAt(int(rows.indexOf(2))).title, QStringLiteral("edited"));
        QCOMPARE(list->rowCount(), 5);
        // The model's own list was sorted: no copy of it was filled.
        QCOMPARE(model_.constFirst().id, isUpdate && !inPlace ? 0 : 2);
    }

    // The sort key and order are the module's; search results keep them.
    void sortKeyAndOrder_data()
    {
        QTest::addColumn<bool>("byTitle");
        QTest::addColumn<bool>("oldestFirst");
        QTest::addColumn<Ids>("rows");
        QTest::newRow("newest first") << false << false << Ids{2, 3, 1};
        QTest::newRow("oldest first") << false << true << Ids{1, 3, 2};
        QTest::newRow("by title, descending") << true << false << Ids{1, 2, 3};
        QTest::newRow("by title, ascending") << true << true << Ids{3, 2, 1};
    }
    void sortKeyAndOrder()
    {
        QFETCH(bool, byTitle);
        QFETCH(bool, oldestFirst);
        QFETCH(Ids, rows);
        RecList* list = makeList();
        list->configure(RecList::FillMode::ChangedToTop,
                        oldestFirst ? RecList::SortOrder::OldestFirst : RecList::SortOrder::NewestFirst, byTitle, false);
        model_ = {rec(1, "2024-01-01", "c x"), rec(2, "2024-03-01", "b x"), rec(3, "2024-02-01", "a x")};
        list->show(false, 3, 3);
        QCOMPARE(list->ids(), rows);
        list->search("X");
        QCOMPARE(list->ids(), rows);
        list->search("");
        QCOMPARE(list->ids(), rows);
    }

    // A fill and a search make each record's sort key once, however far out of order the
    // held list is (a module's key may read a date), and still sort as the keys say.
    void sortKeyMadeOncePerRecord_data()
    {
        QTest::addColumn<bool>("sectioned");
        QTest::newRow("plain") << false;
        QTest::newRow("sectioned") << true;
    }
    void sortKeyMadeOncePerRecord()
    {
        QFETCH(bool, sectioned);
        constexpr int n = 200;
        RecList* list = makeList();
        list->configure(RecList::FillMode::ChangedToTop, RecList::SortOrder::OldestFirst, false, sectioned);
        // Days scattered over the year, some of them twice (those keep the held order).
        for (int i = 0; i < n; ++i)
            model_ << rec(i,
                          QStringLiteral("2024-%1-%2")
                              .arg(i * 7 % 12 + 1, 2, 10, QLatin1Char('0'))
                              .arg(i * 13 % 28 + 1, 2, 10, QLatin1Char('0')),
                          QStringLiteral("t"));
        QList<Rec> sorted = model_;
        std::stable_sort(sorted.begin(), sorted.end(), [](const Rec& a, const Rec& b) { return a.lastUpdated < b.lastUpdated; });
        list->show(false, n, n);
        QCOMPARE(list->keysMade, n);
        QCOMPARE(model_.size(), sorted.size());
        for (int i = 0; i < n; ++i)
            QCOMPARE(model_.at(i).id, sorted.at(i).id);
        list->keysMade = 0;
        list->search(QStringLiteral("t"));
        QCOMPARE(list->keysMade, n);
        Ids shown = list->ids();
        shown.removeAll(-1);
        Ids want;
        for (const Rec& r : sorted)
            want << r.id;
        QCOMPARE(shown, want);
    }

    // A sectioned list: a heading before each month's run, in the held order; headings are no
    // rows of records for the count, the paging watch or a tap.
    void sections()
    {
        RecList* list = makeList();
        list->configure(RecList::FillMode::ChangedToTop, RecList::SortOrder::OldestFirst, false, true);
        model_ = {rec(3, "2024-02-10"), rec(1, "2024-01-05"), rec(2, "2024-01-20"), rec(4, "2024-03-01")};
        list->hidden = {4};
        list->show(false, 4, 4);
        QCOMPARE(list->ids(), (Ids{-1, 1, 2, -1, 3}));
        QCOMPARE(list->headings(), (QStringList{"2024-01", "2024-02"}));
        QCOMPARE(list->rowCount(), 3);
        // Four records and three shown: the watch waits for more, though five rows are on
        // screen.
        QVERIFY(list->rowList()->isCheckPropertyChange());
        list->show(false, 3, 3);
        QVERIFY(!list->rowList()->isCheckPropertyChange());
        // An update places a changed record in its section, not on top.
        replace(rec(1, "2024-02-20", "moved"));
        list->show(true, 3, 3);
        QCOMPARE(list->ids(), (Ids{-1, 2, -1, 3, 1}));
        QCOMPARE(list->headings(), (QStringList{"2024-01", "2024-02"}));
        list->tap(0);
        list->tap(2);
        list->tap(3);
        QCOMPARE(list->tapped, (QList<int>{3}));
        list->search("moved");
        QCOMPARE(list->ids(), (Ids{-1, 1}));
        QCOMPARE(list->headings(), (QStringList{"2024-02"}));
        // The module's row widget of a row on screen, none for a heading.
        list->search("");
        list->rowList()->scrollToIndex(0);
        QVERIFY(!list->rowWidget(0));
        auto* row = qobject_cast<QLabel*>(list->rowWidget(1));
        QVERIFY(row);
        QCOMPARE(row->text(), QStringLiteral("2"));
        // The binder numbers the records across the headings: 2, 3, 1 are the first, second
        // and third record, though they stand in rows 1, 3 and 4.
        list->places.clear();
        list->rowList()->setRowHeight(10);
        list->rowList()->scrollToIndex(4);
        QVERIFY(list->rowWidget(3) && list->rowWidget(4));
        QCOMPARE(list->places.value(2, -1), 0);
        QCOMPARE(list->places.value(3, -1), 1);
        QCOMPARE(list->places.value(1, -1), 2);
        // A record put on top stays in its section, its row replaced.
        list->unshiftItem(rec(3, "2024-02-10", "three"));
        QCOMPARE(list->ids(), (Ids{-1, 2, -1, 3, 1}));
        QCOMPARE(list->recordAt(3).title, QStringLiteral("three"));
        // Records held, none of them shown: the empty text in their place.
        list->hidden = {1, 2, 3, 4};
        list->show(false, 4, 4);
        QCOMPARE(list->ids(), Ids());
        QVERIFY(screen_->resultLabel());
        QCOMPARE(screen_->resultLabel()->text(), QStringLiteral("none"));
    }

    // The header slot stands above the rows; a new widget replaces the old one.
    void headerSlot()
    {
        RecList* list = makeList();
        auto* strip = new QLabel("strip");
        list->setHeaderWidget(strip);
        auto* box = qobject_cast<QVBoxLayout*>(list->layout());
        QCOMPARE(box->indexOf(strip), 0);
        QCOMPARE(box->indexOf(list->rowList()), 1);
        QPointer<QLabel> old = strip;
        auto* bar = new QLabel("date bar");
        list->setHeaderWidget(bar);
        QVERIFY(!old);
        QCOMPARE(box->indexOf(bar), 0);
        QCOMPARE(list->headerWidget(), bar);
    }

    // A list keyed by record (the daily log's) searches as any other: the same rows in the
    // same order, the no-match text and all rows back. Only rows new to the screen are bound
    // again; a record whose text changed in the held list is bound again with its new text.
    void keyedRowsSearchAsAnyOther_data()
    {
        QTest::addColumn<bool>("keyed");
        QTest::newRow("keyed") << true;
        QTest::newRow("not keyed") << false;
    }
    void keyedRowsSearchAsAnyOther()
    {
        QFETCH(bool, keyed);
        RecList* list = makeList();
        if (keyed)
            list->keyRows();
        model_ = {rec(1, "2024-01-01", "apple"), rec(2, "2024-01-02", "apricot"), rec(3, "2024-01-03", "banana"),
                  rec(4, "2024-01-04", "grape"), rec(5, "2024-01-05", "pear")};
        list->show(false, 5, 5);
        QCOMPARE(list->ids(), (Ids{5, 4, 3, 2, 1}));
        QCOMPARE(list->shownTexts(), (QStringList{"pear", "grape", "banana", "apricot", "apple"}));
        const QList<Ids> expected{{5, 4, 3, 2, 1}, {4, 2, 1}, {2}, {2}, {}, {2}, {5, 4, 3, 2, 1}};
        const QStringList keys{"a", "ap", "apr", "apr", "aprx", "apr", ""};
        for (int k = 0; k < keys.size(); ++k) {
            list->bound.clear();
            list->search(keys.at(k));
            QCOMPARE(list->ids(), expected.at(k));
            QCoreApplication::processEvents();
            const bool none = expected.at(k).isEmpty();
            QCOMPARE(bool(screen_->resultLabel()), none);
            if (none)
                QCOMPARE(screen_->resultLabel()->text(), QStringLiteral("no match"));
            QStringList titles;
            for (int id : expected.at(k))
                for (const Rec& r : std::as_const(model_))
                    if (r.id == id)
                        titles << r.title;
            QCOMPARE(list->shownTexts(), titles);
            // Keyed, a row on screen before stays bound (one back on screen may find its
            // widget still bound); else every row is bound again.
            const Ids before = k ? expected.at(k - 1) : Ids{5, 4, 3, 2, 1};
            for (int id : std::as_const(list->bound))
                QVERIFY2(!keyed || !before.contains(id), qPrintable(QString::number(id)));
            if (!keyed) {
                Ids all = expected.at(k);
                std::sort(all.begin(), all.end());
                std::sort(list->bound.begin(), list->bound.end());
                QCOMPARE(list->bound, all);
            }
        }
        replace(rec(2, "2024-01-02", "apricots"));
        list->search("apr");
        QCOMPARE(list->shownTexts(), (QStringList{"apricots"}));
        // The held list's own version is the one shown (another lastUpdated, same text).
        replace(rec(2, "2024-01-09", "apricots"));
        list->bound.clear();
        list->search("apri");
        QCOMPARE(list->ids(), (Ids{2}));
        QCOMPARE(list->recordAt(0).lastUpdated, QStringLiteral("2024-01-09"));
        QCoreApplication::processEvents();
        QCOMPARE(list->bound, (Ids{2}));
    }

    // The search reads the model's list as it stands, not a copy made at the fill.
    void searchReadsTheHeldList()
    {
        RecList* list = makeList();
        model_ = {rec(1, "2024-01-01", "apple")};
        list->show(false, 1, 1);
        model_ << rec(2, "2024-01-02", "apricot");
        list->search("ap");
        QCOMPARE(list->ids(), (Ids{2, 1}));
    }

    // The flow opens on the first page without a held list, or on the held list and an update.
    void flowOpens_data()
    {
        QTest::addColumn<bool>("holding");
        QTest::newRow("nothing held") << false;
        QTest::newRow("a list held") << true;
    }
    void flowOpens()
    {
        QFETCH(bool, holding);
        RecList* list = makeList();
        EventBus bus;
        QObject mediator;
        HeldList<Rec> held;
        if (holding)
            held.items = {rec(7, "2024-05-02"), rec(6, "2024-05-01")};
        held.total = held.items.size();
        list->setHeldList([&held] { return &held.items; });
        QList<RecEvent> asked;
        for (const QString& type : {RecEvent::GET_LIST, RecEvent::GET_LIST_UPDATE})
            bus.listen<RecEvent>(type, &mediator, [&](const RecEvent& e) { asked << e; });
        int firstPages = 0;
        ModuleListFlow<RecEvent, Rec>::Setup setup;
        setup.make = [](const QString& type, const QVariantMap& vars) {
            RecEvent e(type, vars);
            e.classId = 12;
            return e;
        };
        setup.firstPageVars = {{"searchString", QString()}};
        setup.beforeFirstPage = [&] { ++firstPages; };
        ModuleListFlow<RecEvent, Rec> flow(&mediator, bus, *list, held, setup);
        flow.open();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].classId, 12);
        if (!holding) {
            QCOMPARE(asked[0].type(), RecEvent::GET_LIST);
            QCOMPARE(asked[0].searchVars, (QVariantMap{{"offset", 0}, {"limit", 3}, {"searchString", QString()}}));
            QCOMPARE(firstPages, 1);
            QVERIFY(screen_->statusSpinner());
            QCOMPARE(list->rowCount(), 0);
        } else {
            QCOMPARE(asked[0].type(), RecEvent::GET_LIST_UPDATE);
            QCOMPARE(asked[0].searchVars, (QVariantMap{{"lastUpdate", "2024-05-02"}}));
            QCOMPARE(firstPages, 0);
            QCOMPARE(list->ids(), (Ids{7, 6}));
        }
    }

    // Opening with a held list asks the changes since its first item, or since the time the
    // module gives (a list not ordered by change).
    void flowUpdateSince()
    {
        RecList* list = makeList();
        EventBus bus;
        QObject mediator;
        HeldList<Rec> held;
        held.items = {rec(2, "2024-01-02"), rec(9, "2024-05-09"), rec(1, "2024-01-01")};
        list->setHeldList([&held] { return &held.items; });
        QStringList since;
        bus.listen<RecEvent>(RecEvent::GET_LIST_UPDATE, &mediator,
                             [&](const RecEvent& e) { since << e.searchVars.value("lastUpdate").toString(); });
        ModuleListFlow<RecEvent, Rec>::Setup setup;
        setup.make = [](const QString& type, const QVariantMap& vars) { return RecEvent(type, vars); };
        {
            ModuleListFlow<RecEvent, Rec> flow(&mediator, bus, *list, held, setup);
            flow.open();
        }
        held.items = {rec(2, "2024-01-02"), rec(9, "2024-05-09"), rec(1, "2024-01-01")};
        setup.updateSince = [] { return QStringLiteral("2023-12-31 08:00:00"); };
        bus.removeListeners(&mediator);
        bus.listen<RecEvent>(RecEvent::GET_LIST_UPDATE, &mediator,
                             [&](const RecEvent& e) { since << e.searchVars.value("lastUpdate").toString(); });
        ModuleListFlow<RecEvent, Rec> flow(&mediator, bus, *list, held, setup);
        flow.open();
        QCOMPARE(since, (QStringList{"2024-05-09", "2023-12-31 08:00:00"}));
    }

    // Each ending fills the panel: a page and an update merge into the rows; a failure shows
    // its text and the held list; a failed later page is asked again by the next end of the list.
    void flowEndings()
    {
        RecList* list = makeList();
        EventBus bus;
        QObject mediator;
        HeldList<Rec> held;
        list->setHeldList([&held] { return &held.items; });
        QStringList popups;
        bus.listen<MessagePopUpEvent>(MessagePopUpEvent::FAILED, &mediator,
                                      [&](const MessagePopUpEvent& e) { popups << e.data.toString(); });
        QList<QVariantMap> pages;
        bus.listen<RecEvent>(RecEvent::GET_LIST, &mediator, [&](const RecEvent& e) { pages << e.searchVars; });
        int fills = 0;
        ModuleListFlow<RecEvent, Rec>::Setup setup;
        setup.make = [](const QString& type, const QVariantMap& vars) { return RecEvent(type, vars); };
        setup.beforeFill = [&] { ++fills; };
        ModuleListFlow<RecEvent, Rec> flow(&mediator, bus, *list, held, setup);

        for (int i = 40; i >= 1; --i)
            held.items << rec(i, QStringLiteral("2024-01-%1").arg(i, 2, 10, QLatin1Char('0')));
        held.total = 100;
        held.lastPageSize = 3;
        bus.dispatch(RecEvent(RecEvent::GET_LIST_COMPLETE));
        QCOMPARE(list->rowCount(), 40);
        QCOMPARE(list->ids().first(), 40);
        QCOMPARE(fills, 1);
        QVERIFY(list->rowList()->isCheckPropertyChange());

        // The end of the list asks the next page through the flow, with the busy indicator.
        QVERIFY(QTest::qWaitForWindowExposed(screen_.get()));
        list->rowList()->setRowHeight(100);  // forty rows higher than the screen
        list->rowList()->scrollToEnd();
        QCOMPARE(list->askedOffsets, (QList<int>{3}));
        QCOMPARE(pages, (QList<QVariantMap>{{{"offset", 3}, {"limit", 3}}}));
        QVERIFY(screen_->statusSpinner());

        // That page failed: its text, the rows as they were, and the same page asked by the
        // next end of the list.
        RecEvent failed(RecEvent::GET_LIST_FAILED, {{"offset", 3}, {"limit", 3}});
        failed.message = "No connection";
        bus.dispatch(failed);
        QCOMPARE(popups, QStringList{"No connection"});
        QCOMPARE(list->rowCount(), 40);
        QCOMPARE(fills, 2);
        list->rowList()->verticalScrollBar()->setValue(0);
        list->rowList()->scrollToEnd();
        QCOMPARE(list->askedOffsets, (QList<int>{3, 3}));

        // A failed first page leaves the paging where it is.
        RecEvent first(RecEvent::GET_LIST_FAILED, {{"offset", 0}, {"limit", 3}});
        first.message = "Refused";
        bus.dispatch(first);
        QCOMPARE(popups, (QStringList{"No connection", "Refused"}));
        QCOMPARE(list->rowList()->offset(), 3);

        // An update puts the new item on top.
        held.items << rec(41, "2024-02-01");
        bus.dispatch(RecEvent(RecEvent::GET_LIST_UPDATE_COMPLETE));
        QCOMPARE(list->ids().first(), 41);
        QCOMPARE(list->rowCount(), 41);

        // Gone with its mediator's listeners.
        bus.removeListeners(&mediator);
        held.items << rec(42, "2024-02-02");
        bus.dispatch(RecEvent(RecEvent::GET_LIST_UPDATE_COMPLETE));
        QCOMPARE(list->rowCount(), 41);
    }

    // A notification's item: the open screen switches to the details, else a new screen is
    // pushed opening on them; the details load comes after either.
    void opener_data()
    {
        QTest::addColumn<bool>("screenOpen");
        QTest::newRow("the module's screen open") << true;
        QTest::newRow("another screen open") << false;
    }
    void opener()
    {
        QFETCH(bool, screenOpen);
        Injector injector;
        EventBus bus;
        injector.instance(&bus);
        injector.singleton<InboxModel>();
        MediatorMap mediators(injector);
        ViewNavigator nav(mediators);
        nav.resize(640, 960);
        if (screenOpen)
            nav.setFirstView(new RecScreen);
        else
            nav.setFirstView(new OtherScreen);
        View* before = nav.activeView();
        int initialViewState = 0;
        int onOpen = 0;
        View* activeAtLoad = nullptr;
        QObject context;
        bus.listen<RecEvent>("getDetails", &context, [&](const RecEvent&) { activeAtLoad = nav.activeView(); });

        ModuleOpener::openDetails<RecScreen>(injector, nav, 1, initialViewState, RecEvent("getDetails"),
                                             [&](RecScreen&) { ++onOpen; });
        auto* shown = qobject_cast<RecScreen*>(nav.activeView());
        QVERIFY(shown);
        QCOMPARE(activeAtLoad, shown);
        if (screenOpen) {
            QCOMPARE(shown, before);
            QCOMPARE(nav.length(), 1);
            QCOMPARE(shown->selectedState(), 1);
            QCOMPARE(onOpen, 1);
            QCOMPARE(initialViewState, 0);
            QVERIFY(injector.get<InboxModel>().selectedInboxType.isNull());
        } else {
            QCOMPARE(nav.length(), 2);
            QCOMPARE(onOpen, 0);
            // The new screen's mediator opens it on this state.
            QCOMPARE(initialViewState, 1);
            QCOMPARE(injector.get<InboxModel>().selectedInboxType, QStringLiteral("classNews"));
        }
    }
};

LINTRA_TEST_MAIN(TestModuleLists)
#include "TestModuleLists.moc"
