/*
 * Shows the gallery's media in a grid and turns the user's actions into gallery events. Records
 * enter through showMedia or reloadMedia, and indexOf_ maps each id to its place so that later
 * calls can find an item by id. Ticks, upload percentages and busy marks are kept here by id,
 * because grid cells are reused; bind copies them into a cell whenever it takes on an item. Taps,
 * paging and the buttons leave through raise as events dispatched on this panel. The header
 * buttons exist only after createHeader, so code that touches them first checks for null.
 */
#include "gallery/GalleryList.h"

#include "core/config/AppConfig.h"
#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "gallery/GalleryEvent.h"
#include "gallery/GalleryItem.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/base/ViewBase.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/list/GroupedGrid.h"
#include "view/ui/custom/list/LazyLoadingEvent.h"
#include "view/ui/custom/pickers/MyDropDownList.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// The initialiser of empty_ uses grid_, so grid_ must stay declared before empty_ in the class:
// members are initialised in declaration order, whatever the order written here.
GalleryList::GalleryList(ViewBase* parentView, QWidget* group, int stateIndex)
    : ViewPanel(parentView, group, stateIndex), categories_(new MyDropDownList(this)), selectAll_(new QCheckBox(this)),
      grid_(new GroupedGrid(this)), empty_(Ui::emptyNote(AppConfig::sys(msgkey::sys::Text106), grid_))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QHBoxLayout;
    const int margin = int(10 * ScreenManager::scale());
    bar->setContentsMargins(margin, margin, margin, margin);
    bar->addWidget(categories_, 1);
    selectAll_->setText(AppConfig::ui(msgkey::ui::Label184));
    Ui::sizeCheckBox(selectAll_, Ui::px(40));
    bar->addWidget(selectAll_);
    column->addLayout(bar);
    column->addWidget(grid_, 1);

    grid_->setColumns(3);
    grid_->paging().setPageSize(PAGE);
    // The first function makes a blank cell and the second fills it. As bind is also used for
    // cells that showed another item before, it has to set everything that differs from item to
    // item.
    grid_->setCellRenderer([] { return new GalleryItem; },
                           [this](QWidget* cell, const QVariant& item, int) { bind(cell, item); });
    // The cast relies on the cell maker above giving this grid nothing but GalleryItem cells. The
    // part pressed is read from the cell itself and travels as an int, which onCellTapped compares
    // with the Hit values.
    connect(grid_, &GroupedGrid::itemTapped, this,
            [this](int index, QWidget* cell) { onCellTapped(index, int(static_cast<GalleryItem*>(cell)->lastHit())); });
    EventDispatcher::of(grid_)->listen<LazyLoadingEvent>(LazyLoadingEvent::LOAD, this, [this](const LazyLoadingEvent&) {
        raise(GalleryEvent::GET_LIST, std::nullopt, {{QStringLiteral("offset"), grid_->paging().offset()}});
    });
    // A new category starts from offset 0. Going back to browse mode first clears the ticks, so
    // none made in the old category is carried into the new one.
    connect(categories_, &QComboBox::activated, this, [this](int) {
        setMode(BROWSE_MODE);
        raise(GalleryEvent::GET_LIST, std::nullopt, {{QStringLiteral("offset"), 0}, {QStringLiteral("category"), true}});
    });
    // clicked is emitted for the user's own click and not by setChecked, so the code below can
    // correct the box without starting setAllTicked again.
    connect(selectAll_, &QCheckBox::clicked, this, [this](bool checked) { setAllTicked(checked); });

    // The words of an empty month stay over the whole grid as it is laid out and resized:
    // placed once, while the grid still had no size, they were nowhere to be seen.
    // It covers the grid's viewport and is centred there: no padding of its own, which a
    // new screen scale would have to follow.
    empty_->setContentsMargins(0, 0, 0, 0);
    empty_->hide();
    // eventFilter then sees the viewport's resizes and moves and lays the empty text over it
    // again.
    grid_->viewport()->installEventFilter(this);
    selectAll_->hide();
    selectAll_->setEnabled(false);
}

void GalleryList::raise(const QString& type, std::optional<Media> item, QVariantMap vars)
{
    EventDispatcher::of(this)->dispatch(GalleryEvent(type, std::move(item), std::move(vars)));
}

void GalleryList::createHeader()
{
    // The three buttons are made on the first call only; a later call reuses them and just returns
    // the list to browse mode.
    if (!browse_) {
        browse_ = new ImageButton(QStringLiteral("Browse_up"), this);  // the sheet has it as a button symbol only
        connect(browse_, &QAbstractButton::clicked, this, [this] { raise(GalleryEvent::UPLOAD); });
        edit_ = new ImageButton(QStringLiteral("Edit"), this);
        connect(edit_, &QAbstractButton::clicked, this, [this] {
            if (std::optional<Media> record = editRecord()) {
                raise(GalleryEvent::SELECT_MEDIA_GALLERY, record, {{QStringLiteral("edit"), true}});
            }
        });
        delete_ = new ImageButton(QStringLiteral("Delete"), this);
        // The event carries no items: what is to be deleted is the ticked set, which tickedIds()
        // gives in grid order.
        connect(delete_, &QAbstractButton::clicked, this, [this] {
            if (!ticked_.isEmpty())
                raise(GalleryEvent::DELETE_CONFIRM);
        });
        for (QWidget* b : {static_cast<QWidget*>(browse_), static_cast<QWidget*>(edit_), static_cast<QWidget*>(delete_)})
            b->hide();
    }
    setMode(BROWSE_MODE);
}

void GalleryList::rescale()
{
    rescaleContents();
    refreshCells();
}

// Browse mode drops the ticks and shows the main menu button with Browse; selection mode shows
// Back with Edit and Delete. Back simply calls this method again with BROWSE_MODE, so leaving
// selection that way loses the ticks too. The buttons and cells are refreshed last because both
// depend on mode_ and ticked_.
void GalleryList::setMode(int mode)
{
    mode_ = mode;
    if (mode == BROWSE_MODE) {
        ticked_.clear();
        selectAll_->setChecked(false);
    }
    ViewBase* screen = parentView();
    if (browse_) {
        if (mode == BROWSE_MODE) {
            screen->addMainMenuButton();
            screen->setActionContent({browse_});
            browse_->setEnabled(browseEnabled_);
        } else {
            screen->addBackButton([this] { setMode(BROWSE_MODE); });
            screen->setActionContent({edit_, delete_});
        }
    }
    refreshButtons();
    refreshCells();
}

void GalleryList::setBrowseEnabled(bool enabled)
{
    // Kept as well as applied, since the call may come before createHeader has made the button;
    // setMode applies it when Browse is shown.
    browseEnabled_ = enabled;
    if (browse_)
        browse_->setEnabled(enabled);
}

void GalleryList::setCategories(const QList<Category>& categories, int selectedId)
{
    // Signals are held back while the list is filled, so that choosing an entry from code is not
    // taken for a choice by the user.
    QSignalBlocker quiet(categories_);
    QVariantList entries;
    // An id that is not in the list leaves the first entry chosen. With ids 5, 8 and 9, a
    // selectedId of 8 gives index 1 and a selectedId of 3 gives index 0.
    int chosen = 0;
    for (int i = 0; i < categories.size(); ++i) {
        entries.append(
            QVariantMap{{QStringLiteral("label"), categories.at(i).name}, {QStringLiteral("data"), categories.at(i).id}});
        if (categories.at(i).id == selectedId)
            chosen = i;
    }
    categories_->setDataProvider(entries);
    if (!entries.isEmpty())
        categories_->setSelectedIndex(chosen);
}

int GalleryList::chosenCategoryId() const
{
    const QVariant v = categories_->selectedItem();
    // Entries made by setCategories are maps with the id under "data"; any other value is
    // converted directly, and an invalid one gives 0.
    return v.typeId() == QMetaType::QVariantMap ? v.toMap().value(QStringLiteral("data")).toInt() : v.toInt();
}

std::optional<Media> GalleryList::itemOf(int id) const
{
    const auto it = indexOf_.constFind(id);
    if (it == indexOf_.constEnd())
        return std::nullopt;
    return grid_->itemAt(*it).value<Media>();
}

// Known ids are updated in place and new ones are gathered and appended in one go, so pages that
// overlap do not show an item twice.
void GalleryList::showMedia(const QList<Media>& items, int total)
{
    QVariantList added;
    for (const Media& m : items) {
        if (const auto it = indexOf_.constFind(m.id); it != indexOf_.constEnd()) {
            grid_->setItemAt(*it, QVariant::fromValue(m));
            continue;
        }
        // The new items are not in the grid yet, so their places are worked out ahead: with 30
        // items shown, the first new one gets 30 and the second 31. This holds only while addItems
        // appends them in the same order.
        indexOf_.insert(m.id, grid_->count() + int(added.size()));
        added.append(QVariant::fromValue(m));
    }
    if (!added.isEmpty())
        grid_->addItems(added);
    const bool any = grid_->count() > 0;
    empty_->setVisible(!any);
    empty_->setGeometry(grid_->viewport()->geometry());
    empty_->raise();
    selectAll_->setVisible(any);
    selectAll_->setEnabled(any);
    // With a total of 75 and 30 items shown the watch is armed for another page; once 75 are shown
    // it is not.
    grid_->paging().setArmed(total > grid_->count());
    refreshButtons();
}

// Ticks survive a reload only for ids that are in the new list, so an item that has gone cannot
// stay selected. Upload percentages and busy marks are left alone, and the cells pick them up
// again by id.
void GalleryList::reloadMedia(const QList<Media>& items, int total)
{
    grid_->clear();
    indexOf_.clear();
    for (auto it = ticked_.begin(); it != ticked_.end();) {
        const bool kept = std::any_of(items.begin(), items.end(), [&](const Media& m) { return m.id == *it; });
        it = kept ? std::next(it) : ticked_.erase(it);
    }
    showMedia(items, total);
    grid_->paging().setArmed(total > grid_->count());
}

void GalleryList::updateItem(const Media& item)
{
    if (const auto it = indexOf_.constFind(item.id); it != indexOf_.constEnd())
        grid_->setItemAt(*it, QVariant::fromValue(item));
}

void GalleryList::replaceItem(int id, const Media& item)
{
    const auto it = indexOf_.constFind(id);
    if (it == indexOf_.constEnd())
        return;
    // The place is copied before the old key is removed, because the removal invalidates the
    // iterator.
    const int place = *it;
    indexOf_.remove(id);
    indexOf_.insert(item.id, place);
    // The upload state under the old id goes before the grid takes the new item, so nothing of it
    // is left behind.
    progress_.remove(id);
    converting_.remove(id);
    grid_->setItemAt(place, QVariant::fromValue(item));
    refreshButtons();
}

void GalleryList::scrollToTop()
{
    if (grid_->count() > 0)
        grid_->scrollToIndex(0);
}

QList<int> GalleryList::shownIds() const
{
    QList<int> out;
    for (int i = 0; i < grid_->count(); ++i)
        out << grid_->itemAt(i).value<Media>().id;
    return out;
}

int GalleryList::shownCount() const { return grid_->count(); }

// Ticking everything enters selection mode and skips items that are not tickable. Unticking clears
// the set but stays in selection mode, so the user can go on picking single items.
void GalleryList::setAllTicked(bool ticked)
{
    if (grid_->count() == 0)
        return;
    if (ticked) {
        mode_ = EDIT_MODE;
        for (int i = 0; i < grid_->count(); ++i) {
            const Media m = grid_->itemAt(i).value<Media>();
            if (tickable(m))
                ticked_.insert(m.id);
        }
        setMode(EDIT_MODE);
    } else if (mode_ == EDIT_MODE) {
        ticked_.clear();
        refreshButtons();
        refreshCells();
    }
    selectAll_->setChecked(ticked);
}

void GalleryList::toggle(int id)
{
    const std::optional<Media> m = itemOf(id);
    if (!m || !tickable(*m) || mode_ != EDIT_MODE)
        return;
    // remove returns false when the id was not ticked, and that is the case in which it has to be
    // added.
    if (!ticked_.remove(id))
        ticked_.insert(id);
    refreshButtons();
    // The record itself is unchanged; setting it again makes its cell show the new tick.
    updateItem(*m);
}

// Walks the grid because a QSet has no order of its own.
QList<int> GalleryList::tickedIds() const
{
    QList<int> out;
    for (int i = 0; i < grid_->count(); ++i)
        if (const int id = grid_->itemAt(i).value<Media>().id; ticked_.contains(id))
            out << id;
    return out;
}

Media GalleryList::commonRecord(const QList<Media>& items)
{
    Media record;
    QStringList ids;
    for (const Media& m : items)
        ids << QString::number(m.id);
    record.ids = ids.join(QLatin1Char(','));
    if (items.isEmpty())
        return record;
    const Media& first = items.first();
    const bool sameCaption =
        std::all_of(items.begin(), items.end(), [&](const Media& m) { return m.description == first.description; });
    if (sameCaption)
        record.description = first.description;
    // A common tag must be on the first item, so only its tags are tried. If one item has tag 1
    // shared and tag 2, and another has tag 1 unshared and tag 3, the record gets tag 1 alone,
    // unshared.
    for (const MediaTag& tag : first.tags) {
        MediaTag common = tag;
        bool everywhere = true;
        for (const Media& m : items) {
            const auto found = std::find_if(m.tags.begin(), m.tags.end(), [&](const MediaTag& t) { return t.id == tag.id; });
            if (found == m.tags.end()) {
                everywhere = false;
                break;
            }
            common.shared = common.shared && found->shared;
        }
        if (everywhere)
            record.tags << common;
    }
    const bool anyShared = std::any_of(record.tags.begin(), record.tags.end(), [](const MediaTag& t) { return t.shared; });
    // The tags are copied before setShared and put back after it, so the record ends with exactly
    // the shared marks worked out above.
    const QList<MediaTag> kept = record.tags;
    record.setShared(anyShared);
    record.tags = kept;
    return record;
}

std::optional<Media> GalleryList::editRecord() const
{
    const QList<int> ids = tickedIds();
    if (ids.isEmpty())
        return std::nullopt;
    QList<Media> items;
    for (int id : ids)
        if (const std::optional<Media> m = itemOf(id))
            items << *m;
    // A single item is returned whole, with its own id and all its fields; the common record fills
    // in only ids, description, tags and the shared state.
    if (items.size() == 1)
        return items.first();
    return commonRecord(items);
}

// Gives null for an unknown id or when the grid has no cell for its place, so callers must test
// the result.
GalleryItem* GalleryList::cellOf(int id) const
{
    const auto it = indexOf_.constFind(id);
    return it == indexOf_.constEnd() ? nullptr : static_cast<GalleryItem*>(grid_->cellAt(*it));
}

// The percentage is stored first and shown second: an item without a cell now still gets its bar
// from bind when it comes into view. A negative value forgets the entry.
void GalleryList::setUploadProgress(int id, int percent)
{
    if (percent < 0)
        progress_.remove(id);
    else
        progress_.insert(id, percent);
    if (GalleryItem* cell = cellOf(id))
        cell->setUploadProgress(percent);
}

void GalleryList::setConverting(int id, bool busy)
{
    if (busy)
        converting_.insert(id);
    else
        converting_.remove(id);
    if (GalleryItem* cell = cellOf(id))
        cell->setConverting(busy);
}

void GalleryList::setFailed(int id)
{
    progress_.remove(id);
    converting_.remove(id);
    if (GalleryItem* cell = cellOf(id))
        cell->setFailed();
}

void GalleryList::bind(QWidget* widget, const QVariant& value)
{
    auto* cell = static_cast<GalleryItem*>(widget);
    const Media m = value.value<Media>();
    cell->setMedia(m, centerAdmin_);
    cell->setCheckBox(mode_ == EDIT_MODE, ticked_.contains(m.id));
    if (const auto it = progress_.constFind(m.id); it != progress_.constEnd())
        cell->setUploadProgress(*it);
    // Called for false as well as true, so a reused cell does not keep the spinner of the item it
    // showed before.
    cell->setConverting(converting_.contains(m.id));
    cell->setThumbnail();
}

void GalleryList::refreshCells()
{
    for (int i = 0; i < grid_->count(); ++i)
        if (QWidget* cell = grid_->cellAt(i))
            bind(cell, grid_->itemAt(i));
}

void GalleryList::refreshButtons()
{
    const bool any = !ticked_.isEmpty();
    if (edit_)
        edit_->setEnabled(any);
    if (delete_)
        delete_->setEnabled(any);
    int tickableCount = 0;
    for (int i = 0; i < grid_->count(); ++i)
        tickableCount += tickable(grid_->itemAt(i).value<Media>()) ? 1 : 0;
    // The box is ticked when the ticks reach the number of tickable items: of 30 items with 4
    // read-only, 26 ticks are enough. Without the test on any, a grid with nothing tickable would
    // count as fully ticked, as 0 >= 0.
    const bool all = any && ticked_.size() >= tickableCount;
    selectAll_->setChecked(mode_ == EDIT_MODE && all);
}

void GalleryList::onCellTapped(int index, int hit)
{
    const Media m = grid_->itemAt(index).value<Media>();
    // Selection mode is tested first, so there a tap on the tag mark ticks the item instead of
    // opening its tag list.
    if (mode_ == EDIT_MODE) {
        toggle(m.id);
        return;
    }
    if (hit == int(GalleryItem::Hit::TagMark)) {
        raise(GalleryEvent::SHOW_TAG_LIST, m);
        return;
    }
    if (m.isLocal()) {
        // An upload still on its way has nothing to open yet; one that failed asks what to do.
        if (m.isRetry)
            raise(GalleryEvent::UPLOAD_RETRY, m);
        return;
    }
    raise(GalleryEvent::SELECT_MEDIA_GALLERY, m);
}

// Upload percentages and busy marks are kept, so uploads under way show them again once their
// items are back in the grid; cleanUp drops those too.
void GalleryList::restart()
{
    grid_->paging().reset();
    grid_->clear();
    indexOf_.clear();
    ticked_.clear();
}

void GalleryList::cleanUp()
{
    restart();
    progress_.clear();
    converting_.clear();
}

bool GalleryList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        empty_->setGeometry(grid_->viewport()->geometry());
    // The event is only observed here and goes on to the viewport as usual.
    return ViewPanel::eventFilter(watched, event);
}
