#pragma once

#include "core/util/Manager.h"
#include "framework/EventDispatcher.h"
#include "view/ui/custom/base/SearchBar.h"
#include "view/ui/custom/base/SearchEvent.h"
#include "view/ui/custom/base/ViewBase.h"
#include "view/ui/custom/base/ViewPanel.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/list/LazyLoadingEvent.h"
#include "view/ui/custom/list/LazyLoadingList.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>

// The list panel of a content module: the rows of the held list of records T (each with an
// `id` and a server-time text `lastUpdated`), newest first, paged by the row list's own offset,
// searched on the device and refreshed by updates. The module gives the visibility rule, the
// searched text, the rows and the texts; everything below is the same in every module.
//
// Fill (fill()): the held list is sorted in place by lastUpdated as text (ascending for an
// update, else descending); of the records the module may show, a record without a row gets
// one (at the top for an update, else at the end), a record whose row shows another
// lastUpdated moves to the top, an unchanged one stays. The end-of-list watch is armed while
// the total is above the rows, the next page's offset is below the total and the last page was
// a full one: hidden records can keep the rows below the total for good, so the total alone
// would ask for empty pages without end.
//
// Search: the screen's search bar reports every keyword; a blank keyword shows every record
// again, any other the records whose searched text contains it (case-blind), or the no-match
// text. A row tapped while the bar is open keeps the keyword and closes the bar; the kept
// keyword opens the bar again, with the same rows, when the state is shown next.
//
// Header (createListHeader()): the main menu button, New and Search; Search is enabled while
// there are rows, and the result text of the last fill comes back with the state.
template <class T>
class PagedListPanel : public ViewPanel {
public:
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
    int rowCount() const { return rows_->count(); }
    T recordAt(int index) const { return rows_->getItemAt(index).template value<T>(); }
    const std::optional<QString>& keptKeyword() const { return keyword_; }
    ImageButton* newButton() const { return newButton_; }
    ImageButton* searchButton() const { return searchButton_; }

    // Shows the held list (see above). An empty or missing list clears the rows and shows the
    // module's empty text.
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
        const auto order = [isUpdate](const T& a, const T& b) {
            return isUpdate ? a.lastUpdated < b.lastUpdated : a.lastUpdated > b.lastUpdated;
        };
        // The held list is mostly in order already (the cache reads newest first).
        if (!std::is_sorted(held.cbegin(), held.cend(), order))
            std::stable_sort(held.begin(), held.end(), order);
        if (searched_) {
            // A fill while the list is searched shows the matches among the new list.
            search(*searched_);
            return;
        }
        ensureShown();
        if (shown_.isEmpty() && !isUpdate) {
            showFirst(held);
            armWatch();
            rowsChanged();
            return;
        }
        QVariantList appended;
        for (const T& record : held) {
            if (!mayShow(record))
                continue;
            const auto it = shown_.constFind(record.id);
            if (it == shown_.constEnd()) {
                shown_.insert(record.id, record.lastUpdated);
                if (isUpdate)
                    rows_->addItemAt(QVariant::fromValue(record), 0);
                else
                    appended.append(QVariant::fromValue(record));
            } else if (*it != record.lastUpdated) {
                placeOnTop(record);
            }
        }
        rows_->addItems(appended);
        armWatch();
        rowsChanged();
    }

    // One record's row at the top, replacing the row of the same id (no visibility test).
    void unshiftItem(const T& record)
    {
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
            if (filtered_)
                showAll();
            return;
        }
        searched_ = keyword;
        const QString lower = keyword.toLower();
        QList<T> matches;
        for (const T& record : heldRecords())
            if (mayShow(record) && searchText(record).toLower().contains(lower))
                matches.append(record);
        std::stable_sort(matches.begin(), matches.end(),
                         [](const T& a, const T& b) { return a.lastUpdated > b.lastUpdated; });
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
        parentView()->showSearchBar();
        if (SearchBar* bar = parentView()->searchBar())
            bar->txtKeyword->setText(*keyword_);
        search(*keyword_);
    }

protected:
    virtual bool mayShow(const T& record) const = 0;
    virtual QString searchText(const T& record) const = 0;
    // The records held by the module (what the search looks through).
    virtual QList<T> heldRecords() const = 0;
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
            newButton_ = new ImageButton(QStringLiteral("NewMessage"));
            QObject::connect(newButton_, &QAbstractButton::clicked, this, [this] {
                if (onNew_)
                    onNew_();
            });
            searchButton_ = new ImageButton(QStringLiteral("Search_up"));
            QObject::connect(searchButton_, &QAbstractButton::clicked, this, [this] { parentView()->onSearchClick(); });
        }
        onNew_ = std::move(onNew);
        screen->setActionContent({newButton_, searchButton_});
        searchButton_->setEnabled(rowCount() > 0);
        if (!resultText_.isEmpty() && rowCount() == 0)
            screen->showResultLabel(resultText_);
        applyKeptKeyword();
    }

    // For a tap on a row button: keeps or forgets the keyword as a tap on the row does.
    void keepOrForgetKeyword()
    {
        if (SearchBar* bar = parentView()->searchBar()) {
            keyword_ = bar->txtKeyword->text();
            parentView()->onSearchBack();
        } else {
            keyword_.reset();
        }
    }

    bool isCurrent() const { return parentView()->selectedState() == stateIndex && isVisible(); }
    int pageSize() const { return pageSize_; }

private:
    void tapped(int index)
    {
        if (index < 0 || index >= rows_->count())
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
        rows_->addItemsMade(count, [source = held, places, hidden](int k) {
            return QVariant::fromValue(source.at(hidden ? places.at(k) : k));
        });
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

    // After every change of the rows.
    void rowsChanged()
    {
        if (searchButton_)
            searchButton_->setEnabled(rowCount() > 0);
        resultText_ = parentView()->resultLabel() ? parentView()->resultLabel()->text() : QString();
    }

    void armWatch()
    {
        const bool fullPage = lastPageSize_ < 0 || lastPageSize_ >= pageSize_;
        rows_->setIsCheckPropertyChange(total_ > rows_->count() && fullPage && rows_->offset() + pageSize_ < total_);
    }

    void dropRows()
    {
        rows_->clear();
        shown_.clear();
        unindexed_.reset();
        rows_->setIsCheckPropertyChange(false);
    }

    void showSet(const QList<T>& records)
    {
        dropRows();
        QVariantList items;
        for (const T& record : records) {
            shown_.insert(record.id, record.lastUpdated);
            items.append(QVariant::fromValue(record));
        }
        rows_->addItems(items);
        rowsChanged();
    }

    void showAll()
    {
        QList<T> all;
        for (const T& record : heldRecords())
            if (mayShow(record))
                all.append(record);
        std::stable_sort(all.begin(), all.end(), [](const T& a, const T& b) { return a.lastUpdated > b.lastUpdated; });
        showSet(all);
        filtered_ = false;
        armWatch();
    }

    const int pageSize_;
    LazyLoadingList* rows_;
    QHash<int, QString> shown_;  // id -> lastUpdated of every row (see ensureShown)
    struct Unindexed {
        QList<T> source;
        QList<qsizetype> places;
        bool hidden = false;
    };
    std::optional<Unindexed> unindexed_;  // rows of the first fill not in shown_ yet
    std::optional<QString> keyword_;   // kept by a row tap for the next showing
    std::optional<QString> searched_;  // the keyword the rows are filtered by now
    int total_ = 0;
    int lastPageSize_ = -1;
    bool filtered_ = false;
    ImageButton* newButton_ = nullptr;
    ImageButton* searchButton_ = nullptr;
    std::function<void()> onNew_;
    QString resultText_;  // the result text of the last fill or search, shown again with the state
};
