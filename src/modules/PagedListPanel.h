#pragma once

#include "core/util/Manager.h"
#include "framework/EventDispatcher.h"
#include "view/ui/custom/base/SearchBar.h"
#include "view/ui/custom/base/SearchEvent.h"
#include "view/ui/custom/base/ViewBase.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/base/ViewPanel.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/list/LazyLoadingEvent.h"
#include "view/ui/custom/list/LazyLoadingList.h"

#include <QHash>
#include <QSet>
#include <QLabel>
#include <QLineEdit>
#include <QMetaType>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// A heading row of a list shown in sections (see PagedListPanel::setSectioned).
struct ListSection {
    QString title;
};
Q_DECLARE_METATYPE(ListSection)

// The list panel of a content module: the rows of the held list of records T (each with an
// `id` and a server-time text `lastUpdated`), newest first, paged by the row list's own offset,
// searched on the device and refreshed by updates. The module gives the visibility rule, the
// searched text, the rows and the texts; everything below is the same in every module.
//
// The held list is the model's own (setHeldList gives the way to it): the fill sorts it in
// place and the search reads it, neither copies it.
//
// Fill (show()): the held list is sorted in place by the sort key as text (sortKey(),
// lastUpdated unless the module says otherwise; newest first, or oldest first with
// setSortOrder; the other way round for an update). Of the records the module may show, an
// unchanged one (the same lastUpdated as its row) stays; the rest go by the fill mode:
// - ChangedToTop: a record without a row gets one (at the top for an update, else at the
//   end), a record whose row shows another lastUpdated moves to the top;
// - ReplaceInPlace (a day's log): the records held before the top row's record that have no
//   row go on top in their order, the other ones without a row at the end, and a changed
//   record gets a fresh row in its row's place. With setDropsUnheld the held list is the
//   whole list (a day read whole from the cache): a row whose record it no longer holds goes.
// A sectioned list (setSectioned) lays its rows out again in the held order at each fill, a
// heading row (ListSection, the text of sectionOf) before each run of records of one section;
// headings are never counted as rows of records, and when the module shows none of the held
// records the empty text stands in their place. The end-of-list watch is armed while
// the total is above the rows, the next page's offset is below the total and the last page was
// a full one: hidden records can keep the rows below the total for good, so the total alone
// would ask for empty pages without end.
//
// Header slot (setHeaderWidget): a widget of the module above the rows (a filter strip, a
// date bar), kept with the panel.
//
// Search: the screen's search bar reports every keyword; a blank keyword shows every record
// again, any other the records whose searched text contains it (case-blind), or the no-match
// text. A row tapped while the bar is open keeps the keyword and closes the bar; the kept
// keyword opens the bar again, with the same rows, when the state is shown next (without the
// keyboard); the bar's back, the button or the device's key, shows every record again.
//
// Header (createListHeader()): the main menu button, New (none without an action) and Search; Search is enabled while
// there are rows or a search is in force, and the result text of the last fill comes back with the state.
template <class T>
class PagedListPanel : public ViewPanel {
public:
    enum class FillMode { ChangedToTop, ReplaceInPlace };
    enum class SortOrder { NewestFirst, OldestFirst };
    // The module's list; null or a null list stands for no records.
    using HeldSource = std::function<QList<T>*()>;
    using RowFactory = LazyLoadingList::RowFactory;
    using RowBinder = LazyLoadingList::RowBinder;

    PagedListPanel(ViewBase* view, QWidget* group, int state, int pageSize = LazyLoadingList::PAGE_SIZE)
        : ViewPanel(view, group, state), pageSize_(pageSize), rows_(new LazyLoadingList(this))
    {
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(rows_);
        rows_->setPageSize(pageSize_);
        EventDispatcher::of(rows_)->template listen<LazyLoadingEvent>(
            LazyLoadingEvent::LOAD, this, [this](const LazyLoadingEvent& e) { onPageAsked(e.offset(), e.limit()); });
        EventDispatcher::of(view)->template listen<SearchEvent>(SearchEvent::SEARCH, this, [this](const SearchEvent& e) {
            if (isCurrent())
                search(e.keyword);
        });
        QObject::connect(rows_, &LazyLoadingList::itemTapped, this, [this](int index, QWidget*) { tapped(index); });
    }

    LazyLoadingList* rowList() const { return rows_; }
    // The rows of records (headings left out).
    int rowCount() const { return rows_->count() - headings_; }
    // The record of a row of the row list (a default record for a heading).
    T recordAt(int index) const { return rows_->getItemAt(index).template value<T>(); }
    bool isHeadingAt(int index) const { return rows_->getItemAt(index).metaType() == QMetaType::fromType<ListSection>(); }
    QString headingAt(int index) const { return rows_->getItemAt(index).template value<ListSection>().title; }
    // The module's row widget of a row on screen (null for a heading or a row off screen).
    QWidget* rowWidget(int index)
    {
        QWidget* w = rows_->rowWidgetAt(index);
        if (!sectioned_ || !w)
            return w;
        auto* cell = static_cast<SectionCell*>(w);
        return cell->heading->isHidden() ? cell->row : nullptr;
    }
    void setHeldList(HeldSource held) { held_ = std::move(held); }
    int pageSize() const { return pageSize_; }
    FillMode fillMode() const { return fillMode_; }
    SortOrder sortOrder() const { return sortOrder_; }
    const std::optional<QString>& keptKeyword() const { return keyword_; }
    ImageButton* newButton() const { return newButton_; }
    ImageButton* searchButton() const { return searchButton_; }

    using QWidget::show;
    // Shows the held list (see above). An empty or missing list clears the rows and shows the
    // module's empty text.
    void show(bool isUpdate, int total, int lastPageSize)
    {
        QList<T>* source = held_ ? held_() : nullptr;
        QList<T> none;
        fill(source ? *source : none, total, lastPageSize, isUpdate);
    }

    // One row shows another version of its record, in the same place.
    void replaceRowAt(int index, const T& record)
    {
        rows_->removeItemAt(index);
        rows_->addItemAt(QVariant::fromValue(record), index);
    }

    // A widget above the rows; a later one replaces it.
    void setHeaderWidget(QWidget* widget)
    {
        if (headerWidget_ == widget)
            return;
        delete headerWidget_;
        headerWidget_ = widget;
        if (widget)
            static_cast<QVBoxLayout*>(layout())->insertWidget(0, widget);
    }
    QWidget* headerWidget() const { return headerWidget_; }

private:
    void fill(QList<T>& held, int total, int lastPageSize, bool isUpdate)
    {
        total_ = total;
        lastPageSize_ = lastPageSize;
        parentView()->removeSpinner();
        parentView()->removeResultLabel();
        filtered_ = false;
        if (held.isEmpty()) {
            clearRows();
            parentView()->showResultLabel(emptyText());
            rowsChanged();
            return;
        }
        // Rows placed by position take the held order as it stands.
        const bool reversed = isUpdate && fillMode_ == FillMode::ChangedToTop && !sectioned_;
        sortHeld(held, reversed);
        if (searched_) {
            // A fill while the list is searched shows the matches among the new list.
            search(*searched_);
            return;
        }
        if (sectioned_) {
            QList<T> shown;
            for (const T& record : held)
                if (mayShow(record))
                    shown.append(record);
            showSet(shown);
        } else {
            ensureShown();
            if (shown_.isEmpty() && !isUpdate)
                showFirst(held);
            else
                merge(held, isUpdate);
        }
        armWatch();
        // Records held, none of them shown (a filter hides them all): the empty text too.
        if (rowCount() == 0)
            parentView()->showResultLabel(emptyText());
        rowsChanged();
    }

public:
    // One record's row at the top, replacing the row of the same id (no visibility test). A
    // sectioned list keeps its order: the record's row is replaced where it stands, and a
    // record without a row comes with the next fill.
    void unshiftItem(const T& record)
    {
        if (sectioned_)
            replaceInPlace(record);
        else
            placeOnTop(record);
        rowsChanged();
    }

    void clearRows()
    {
        searched_.reset();
        dropRows();
    }

    // The list of a new class: no rows, and the next page asked after its first one is the
    // second.
    void restart()
    {
        clearRows();
        rows_->resetOffset();
    }

    // The page asked for did not come: the next end of the list asks for it again.
    void pageFailed() { rows_->loadFailed(); }

    void search(const QString& keyword)
    {
        parentView()->removeResultLabel();
        if (Manager::isTextEmpty(keyword)) {
            searched_.reset();
            keyword_.reset();
            if (filtered_)
                showAll();
            return;
        }
        searched_ = keyword;
        const QString lower = keyword.toLower();
        QList<T> matches;
        for (const T& record : held())
            if (mayShow(record) && searchText(record).toLower().contains(lower))
                matches.append(record);
        sortByKey(matches, false);
        showSet(matches);
        filtered_ = true;
        if (matches.isEmpty())
            parentView()->showResultLabel(noMatchText());
    }

    // The kept keyword opens the search bar again and filters by it.
    void applyKeptKeyword()
    {
        if (!keyword_)
            return;
        parentView()->showSearchBar(false);
        if (SearchBar* bar = parentView()->searchBar())
            bar->txtKeyword->setText(*keyword_);
        search(*keyword_);
    }

protected:
    virtual bool mayShow(const T& record) const = 0;
    virtual QString searchText(const T& record) const = 0;
    // The text the rows are sorted by.
    virtual QString sortKey(const T& record) const { return record.lastUpdated; }
    // The heading of a record's section in a sectioned list.
    virtual QString sectionOf(const T&) const { return {}; }
    virtual QString emptyText() const = 0;
    virtual QString noMatchText() const = 0;
    // A tap on a row outside its buttons, after the keyword has been kept or forgotten.
    virtual void onRowTapped(const T& record, int index) = 0;
    // The end of the list asked for the page at `offset`.
    virtual void onPageAsked(int offset, int limit) = 0;
    // For createHeader(): the screen's header of the list (see above); a tap on New runs onNew.
    void createListHeader(std::function<void()> onNew)
    {
        ViewBase* screen = parentView();
        screen->addMainMenuButton();
        if (!newButton_) {
            newButton_ = new ImageButton(QStringLiteral("NewMessage"), this);
            QObject::connect(newButton_, &QAbstractButton::clicked, this, [this] {
                if (onNew_)
                    onNew_();
            });
            searchButton_ = new ImageButton(QStringLiteral("Search_up"), this);
            QObject::connect(searchButton_, &QAbstractButton::clicked, this, [this] { parentView()->onSearchClick(); });
        }
        onNew_ = std::move(onNew);
        // A module whose teacher writes nothing has no New.
        newButton_->setVisible(bool(onNew_));
        if (onNew_)
            screen->setActionContent({newButton_, searchButton_});
        else
            screen->setActionContent({searchButton_});
        searchButton_->setEnabled(searchable());
        if (!resultText_.isEmpty() && rowCount() == 0)
            screen->showResultLabel(resultText_);
        applyKeptKeyword();
    }

    // For a tap on a row button: keeps or forgets the keyword as a tap on the row does.
    void keepOrForgetKeyword()
    {
        if (SearchBar* bar = parentView()->searchBar()) {
            if (Manager::isTextEmpty(bar->txtKeyword->text()))
                keyword_.reset();
            else
                keyword_ = bar->txtKeyword->text();
            parentView()->onSearchBack();
        } else {
            keyword_.reset();
        }
    }

    bool isCurrent() const { return parentView()->selectedState() == stateIndex && isVisible(); }

    // Settings of the module, before the first fill.
    void setFillMode(FillMode mode) { fillMode_ = mode; }
    void setSortOrder(SortOrder order) { sortOrder_ = order; }
    void setSectioned(bool sectioned) { sectioned_ = sectioned; }
    void setDropsUnheld(bool drops) { dropsUnheld_ = drops; }
    // For a module whose row shows nothing of its record that changes while its lastUpdated
    // and searched text stay, and whose binder does not read the row's place (not sectioned):
    // a search keeps the rows on screen that show the same record, and the measured heights
    // of records shown before, so that a keystroke binds and measures only the rows new to
    // the screen.
    void setRowsKeyedByRecord()
    {
        Q_ASSERT(!sectioned_);
        rows_->setRowKey([this](const QVariant& item) {
            const T record = item.template value<T>();
            return QString::number(record.id) + QLatin1Char('\n') + record.lastUpdated + QLatin1Char('\n') +
                   QString::number(qHash(searchText(record)), 16);
        });
    }

    // The rows' look: the module's row widget and binder. In a sectioned list each row widget
    // stands in a cell that shows either it or a heading (a band as tall as a row), and the
    // binder is given the record's place among the records (headings not counted), so that
    // the module's shading by position runs on across the headings; set after setSectioned.
    void setRows(RowFactory factory, RowBinder binder)
    {
        rowFactory_ = factory;
        rowBinder_ = binder;
        if (!sectioned_) {
            rows_->setRowRenderer(std::move(factory), std::move(binder));
            return;
        }
        rows_->setRowRenderer([factory] { return new SectionCell(factory()); },
                              [this, binder](QWidget* w, const QVariant& item, int index) {
                                  auto* cell = static_cast<SectionCell*>(w);
                                  const bool heading = item.metaType() == QMetaType::fromType<ListSection>();
                                  cell->heading->setVisible(heading);
                                  cell->row->setVisible(!heading);
                                  if (heading)
                                      cell->heading->setText(item.value<ListSection>().title);
                                  else
                                      binder(cell->row, item, recordPlace(index));
                              });
    }

    // A new screen scale: the panel's own widgets take it (a module's strip above the rows),
    // and the rows are made again at its sizes (the records stay).
    void rescale() override
    {
        rescaleContents();
        if (rowFactory_)
            setRows(rowFactory_, rowBinder_);
    }

    // The module's list as it stands (what the search looks through).
    const QList<T>& held() const
    {
        static const QList<T> none;
        const QList<T>* source = held_ ? held_() : nullptr;
        return source ? *source : none;
    }

private:
    // A row of a sectioned list: a heading or the module's row.
    class SectionCell : public QWidget {
    public:
        explicit SectionCell(QWidget* moduleRow) : row(moduleRow), heading(new QLabel)
        {
            auto* box = new QVBoxLayout(this);
            box->setContentsMargins(0, 0, 0, 0);
            box->setSpacing(0);
            heading->setTextFormat(Qt::PlainText);
            heading->setFont(Ui::font(26, true));
            heading->setContentsMargins(Ui::px(20), 0, Ui::px(20), 0);
            heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            heading->setAutoFillBackground(true);
            Ui::setBackground(heading, 0xE4E7EE);
            Ui::setTextColour(heading, 0x333333);
            box->addWidget(heading);
            box->addWidget(row);
            heading->hide();
        }
        QSize sizeHint() const override { return row->sizeHint(); }
        QWidget* row;
        QLabel* heading;
    };

    // The place among the records of the record at a row of a sectioned list.
    int recordPlace(int index) const
    {
        const auto above = std::upper_bound(headingRows_.cbegin(), headingRows_.cend(), index);
        return index - int(above - headingRows_.cbegin());
    }

    // The records in the list's order (reversed: the other way round); records of one key keep
    // their order. Each record's sort key is made once, not at every comparison:
    // a module's key may read a date, and a year of records would read each one about
    // log2(n) times over.
    void sortByKey(QList<T>& records, bool reversed) const
    {
        const bool newestFirst = (sortOrder_ == SortOrder::NewestFirst) != reversed;
        std::vector<std::pair<QString, qsizetype>> keys;
        keys.reserve(records.size());
        for (qsizetype i = 0; i < records.size(); ++i)
            keys.emplace_back(sortKey(records.at(i)), i);
        const auto order = [newestFirst](const auto& a, const auto& b) {
            return newestFirst ? a.first > b.first : a.first < b.first;
        };
        // The held list is mostly in order already (the cache reads in the list's order).
        if (std::is_sorted(keys.cbegin(), keys.cend(), order))
            return;
        std::stable_sort(keys.begin(), keys.end(), order);
        QList<T> sorted;
        sorted.reserve(records.size());
        for (const auto& k : keys)
            sorted.append(std::move(records[k.second]));
        records = std::move(sorted);
    }

    void sortHeld(QList<T>& held, bool reversed) const { sortByKey(held, reversed); }

    // A fill with rows shown (see above for the fill modes).
    void merge(const QList<T>& held, bool isUpdate)
    {
        const bool inPlace = fillMode_ == FillMode::ReplaceInPlace;
        if (inPlace && dropsUnheld_ && !isUpdate)
            dropUnheld(held);
        bool aboveTop = inPlace && rows_->count() > 0;
        const int topId = aboveTop ? recordAt(0).id : 0;
        int onTop = 0;
        QVariantList appended;
        for (const T& record : held) {
            if (aboveTop && record.id == topId)
                aboveTop = false;
            if (!mayShow(record))
                continue;
            const auto it = shown_.constFind(record.id);
            if (it == shown_.constEnd()) {
                shown_.insert(record.id, record.lastUpdated);
                if (inPlace ? aboveTop : isUpdate)
                    rows_->addItemAt(QVariant::fromValue(record), inPlace ? onTop++ : 0);
                else
                    appended.append(QVariant::fromValue(record));
            } else if (*it != record.lastUpdated) {
                if (inPlace)
                    replaceInPlace(record);
                else
                    placeOnTop(record);
            }
        }
        // With nothing held above the top row's record, the new ones go at the end.
        rows_->addItems(appended);
    }

    void dropUnheld(const QList<T>& held)
    {
        QSet<int> ids;
        ids.reserve(held.size());
        for (const T& record : held)
            ids.insert(record.id);
        for (int i = rows_->count() - 1; i >= 0; --i) {
            if (isHeadingAt(i))
                continue;
            const int id = recordAt(i).id;
            if (!ids.contains(id)) {
                shown_.remove(id);
                rows_->removeItemAt(i);
            }
        }
    }
    void replaceInPlace(const T& record)
    {
        for (int i = 0; i < rows_->count(); ++i)
            if (!isHeadingAt(i) && recordAt(i).id == record.id) {
                shown_.insert(record.id, record.lastUpdated);
                replaceRowAt(i, record);
                return;
            }
    }

    void tapped(int index)
    {
        if (index < 0 || index >= rows_->count() || isHeadingAt(index))
            return;
        const T record = recordAt(index);
        keepOrForgetKeyword();
        onRowTapped(record, index);
    }

    // The first fill: a row for each record the module may show, in the held order. The rows
    // share the held list and make each record's row item only when it is shown or read, and
    // the id index of the rows is made by the next change of the rows: opening a list of
    // 10,000 held records costs about what opening 100 does.
    void showFirst(const QList<T>& held)
    {
        // The places of the records shown, kept only once one is hidden.
        QList<qsizetype> places;
        bool hidden = false;
        for (qsizetype i = 0; i < held.size(); ++i) {
            const bool show = mayShow(held.at(i));
            if (!show && !hidden) {
                hidden = true;
                for (qsizetype k = 0; k < i; ++k)
                    places.append(k);
            } else if (show && hidden) {
                places.append(i);
            }
        }
        const int count = hidden ? int(places.size()) : int(held.size());
        unindexed_ = Unindexed{held, places, hidden};
        rows_->addItemsMade(
            count, [source = held, places, hidden](int k) { return QVariant::fromValue(source.at(hidden ? places.at(k) : k)); });
    }

    // Makes the id index of the rows of the first fill (see showFirst), from the held records
    // they show, without making their row items.
    void ensureShown()
    {
        if (!unindexed_)
            return;
        const Unindexed u = *unindexed_;
        unindexed_.reset();
        const qsizetype n = u.hidden ? u.places.size() : u.source.size();
        shown_.reserve(n);
        for (qsizetype k = 0; k < n; ++k) {
            const T& record = u.source.at(u.hidden ? u.places.at(k) : k);
            shown_.insert(record.id, record.lastUpdated);
        }
    }

    void placeOnTop(const T& record)
    {
        ensureShown();
        if (shown_.contains(record.id)) {
            for (int i = 0; i < rows_->count(); ++i)
                if (recordAt(i).id == record.id) {
                    rows_->removeItemAt(i);
                    break;
                }
        }
        shown_.insert(record.id, record.lastUpdated);
        rows_->addItemAt(QVariant::fromValue(record), 0);
    }

    // Search is offered while there are rows, and while a search that matched nothing is in
    // force: its bar is the way back to the rows.
    bool searchable() const { return rowCount() > 0 || searched_.has_value(); }

    // After every change of the rows.
    void rowsChanged()
    {
        if (searchButton_)
            searchButton_->setEnabled(searchable());
        resultText_ = parentView()->resultLabel() ? parentView()->resultLabel()->text() : QString();
    }

    void armWatch()
    {
        const bool fullPage = lastPageSize_ < 0 || lastPageSize_ >= pageSize_;
        rows_->setIsCheckPropertyChange(total_ > rowCount() && fullPage && rows_->offset() + pageSize_ < total_);
    }

    void dropRows()
    {
        rows_->clear();
        forgetRows();
    }

    // The panel's index of the rows, for rows that go.
    void forgetRows()
    {
        headings_ = 0;
        headingRows_.clear();
        shown_.clear();
        unindexed_.reset();
        rows_->setIsCheckPropertyChange(false);
    }

    void showSet(const QList<T>& records)
    {
        forgetRows();
        QVariantList items;
        QString section;
        for (const T& record : records) {
            if (sectioned_) {
                const QString next = sectionOf(record);
                if (items.isEmpty() || next != section) {
                    headingRows_.append(int(items.size()));
                    items.append(QVariant::fromValue(ListSection{next}));
                    ++headings_;
                }
                section = next;
            }
            shown_.insert(record.id, record.lastUpdated);
            items.append(QVariant::fromValue(record));
        }
        rows_->replaceItems(items);
        rowsChanged();
    }

    void showAll()
    {
        QList<T> all;
        for (const T& record : held())
            if (mayShow(record))
                all.append(record);
        sortByKey(all, false);
        showSet(all);
        filtered_ = false;
        armWatch();
    }

    const int pageSize_;
    LazyLoadingList* rows_;
    HeldSource held_;
    FillMode fillMode_ = FillMode::ChangedToTop;
    SortOrder sortOrder_ = SortOrder::NewestFirst;
    bool sectioned_ = false;
    int headings_ = 0;        // heading rows among the rows
    QList<int> headingRows_;  // their rows, in order
    bool dropsUnheld_ = false;
    QPointer<QWidget> headerWidget_;
    QHash<int, QString> shown_;  // id -> lastUpdated of every row (see ensureShown)
    struct Unindexed {
        QList<T> source;
        QList<qsizetype> places;
        bool hidden = false;
    };
    std::optional<Unindexed> unindexed_;  // rows of the first fill not in shown_ yet
    std::optional<QString> keyword_;      // kept by a row tap for the next showing
    std::optional<QString> searched_;     // the keyword the rows are filtered by now
    int total_ = 0;
    int lastPageSize_ = -1;
    bool filtered_ = false;
    ImageButton* newButton_ = nullptr;
    ImageButton* searchButton_ = nullptr;
    std::function<void()> onNew_;
    RowFactory rowFactory_;
    RowBinder rowBinder_;
    QString resultText_;  // the result text of the last fill or search, shown again with the state
};
