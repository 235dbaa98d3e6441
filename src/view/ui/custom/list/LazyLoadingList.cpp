#include "view/ui/custom/list/LazyLoadingList.h"

#include "core/util/ScreenManager.h"
#include "view/ui/custom/base/Rescale.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/list/Scrolling.h"

#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace {

// The row used when the host gives no renderer: the record's label on one line, with the
// bottom rule of the app's lists.
QWidget* makeDefaultRow()
{
    auto* label = Ui::plainLabel({});  // records hold server text: never markup
    label->setFont(Ui::font(24));
    label->setFixedHeight(ScreenManager::px(150));
    label->setContentsMargins(ScreenManager::px(20), 0, ScreenManager::px(20), 0);
    label->setStyleSheet(
        QStringLiteral("QLabel { border: none; border-bottom: 1px solid #CCCCCC; color: #000000; background: #FFFFFF; }"));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void bindDefaultRow(QWidget* row, const QVariant& item, int)
{
    auto* label = static_cast<QLabel*>(row);
    label->setText(label->fontMetrics().elidedText(ListRowModel::labelOf(item), Qt::ElideRight,
                                                   qMax(0, label->width() - ScreenManager::px(40))));
}

}  // namespace

LazyLoadingList::LazyLoadingList(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    viewport()->setAutoFillBackground(false);
    factory_ = makeDefaultRow;
    binder_ = bindDefaultRow;
    Ui::enableKineticScrolling(this);

    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &LazyLoadingList::onScrollValue);
    connect(&model_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        heightsInserted(first, last);
        modelChanged();
    });
    connect(&model_, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        heightsRemoved(first, last);
        modelChanged();
    });
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
        if (replacing_)
            return;  // replaceItems carries the heights and the rows over itself
        forgetHeights();
        modelChanged();
    });
    viewport()->installEventFilter(this);
}

void LazyLoadingList::heightsInserted(int first, int last)
{
    heights_.insert(qBound(0, first, int(heights_.size())), last - first + 1, 0);
    topsDirty_ = true;
}

void LazyLoadingList::heightsRemoved(int first, int last)
{
    if (first < heights_.size())
        heights_.remove(first, qMin(last + 1, int(heights_.size())) - first);
    topsDirty_ = true;
}

void LazyLoadingList::setRowsSizedByContent(bool on)
{
    sizedByContent_ = on;
    forgetKeyedHeights();
    forgetHeights();
    modelChanged();
}

// Every row is measured again as it is next shown.
void LazyLoadingList::forgetHeights()
{
    heights_.fill(0, model_.size());
    topsDirty_ = true;
}

void LazyLoadingList::forgetKeyedHeights()
{
    keyedHeights_.clear();
    keyedWidth_ = -1;
}

void LazyLoadingList::setRowKey(RowKey key)
{
    key_ = std::move(key);
    spareKeys_.clear();
    forgetKeyedHeights();
}

int LazyLoadingList::heightOf(int index) const
{
    const int measured = sizedByContent_ && index < heights_.size() ? heights_.at(index) : 0;
    return measured > 0 ? measured : rowHeight();
}

int LazyLoadingList::rowTop(int index) const
{
    if (!sizedByContent_)
        return index * rowHeight();
    if (topsDirty_) {
        const int n = model_.size();
        tops_.resize(n + 1);
        int y = 0;
        for (int i = 0; i < n; ++i) {
            tops_[i] = y;
            y += heightOf(i);
        }
        tops_[n] = y;
        topsDirty_ = false;
    }
    return tops_.at(qBound(0, index, int(tops_.size()) - 1));
}

// The row that holds content position y (the last row for a y past the end).
int LazyLoadingList::indexAtContentY(int y) const
{
    const int n = model_.size();
    if (n == 0)
        return 0;
    if (!sizedByContent_)
        return qBound(0, y / rowHeight(), n - 1);
    rowTop(0);  // brings tops_ up to date
    const auto after = std::upper_bound(tops_.cbegin(), tops_.cbegin() + n, y);
    return qBound(0, int(after - tops_.cbegin()) - 1, n - 1);
}

bool LazyLoadingList::eventFilter(QObject* watched, QEvent* event)
{
    // A shown row whose content changed asks its parent, the viewport, for a new layout.
    if (sizedByContent_ && watched == viewport() && event->type() == QEvent::LayoutRequest) {
        remeasureShown_ = true;
        scheduleLayout();
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

LazyLoadingList::~LazyLoadingList() = default;

void LazyLoadingList::setRowRenderer(RowFactory factory, RowBinder binder)
{
    dropRowWidgets();
    forgetKeyedHeights();
    factory_ = factory ? std::move(factory) : RowFactory(makeDefaultRow);
    binder_ = binder ? std::move(binder) : RowBinder(bindDefaultRow);
    if (!fixedRowHeight_)
        rowHeight_ = 0;
    modelChanged();
}

void LazyLoadingList::setRowHeight(int pixels)
{
    rowHeight_ = qMax(1, pixels);
    fixedRowHeight_ = true;
    modelChanged();
}

int LazyLoadingList::rowHeight() const
{
    if (rowHeight_ > 0)
        return rowHeight_;
    // Measured once from a real row, which then stays as a spare.
    auto* self = const_cast<LazyLoadingList*>(this);
    QWidget* probe = self->takeRowWidget();
    self->spare_.append(probe);
    const int h = qMax(probe->sizeHint().height(), probe->minimumHeight());
    self->rowHeight_ = h > 0 ? h : ScreenManager::px(150);
    return rowHeight_;
}

QVariant LazyLoadingList::getItemAt(int index) const
{
    if (index < 0 || index >= model_.size())
        return {};
    return model_.at(index);
}

void LazyLoadingList::addItem(const QVariant& item) { model_.insert(model_.size(), item); }

void LazyLoadingList::addItems(const QVariantList& items) { model_.append(items); }

void LazyLoadingList::addItemsMade(int count, std::function<QVariant(int)> make) { model_.appendMade(count, std::move(make)); }

void LazyLoadingList::addItemAt(const QVariant& item, int index) { model_.insert(index, item); }

QVariant LazyLoadingList::removeItemAt(int index) { return model_.takeAt(index); }

void LazyLoadingList::clear()
{
    forgetKeyedHeights();
    model_.clear();
    verticalScrollBar()->setValue(0);
}

void LazyLoadingList::replaceItems(const QVariantList& items)
{
    if (!key_) {
        clear();
        addItems(items);
        return;
    }
    // The rows on screen by their keys: a new row of the same key takes the widget as it is
    // (bound, and at its height, which may have grown since it was bound).
    struct Shown {
        QWidget* row;
        int height;
    };
    QHash<QString, Shown> shown;
    for (auto it = active_.cbegin(); it != active_.cend(); ++it) {
        // Rows changed since the last layout: the widget's index may hold another record now.
        if (rebindAll_)
            spareRow(it.value(), QString());
        else
            shown.insert(key_(model_.at(it.key())), {it.value(), heights_.value(it.key())});
    }
    active_.clear();
    rebindAll_ = false;
    if (keyedWidth_ != viewport()->width())
        forgetKeyedHeights();
    replacing_ = true;
    model_.reset(items);
    replacing_ = false;
    const int n = model_.size();
    heights_.fill(0, n);
    for (int i = 0; i < n; ++i) {
        const QString key = key_(model_.at(i));
        const auto kept = shown.constFind(key);
        if (kept != shown.constEnd()) {
            active_.insert(i, kept->row);
            heights_[i] = kept->height;
            shown.erase(kept);
        } else {
            heights_[i] = keyedHeights_.value(key);
        }
    }
    for (auto it = shown.cbegin(); it != shown.cend(); ++it)
        spareRow(it->row, it.key());
    topsDirty_ = true;
    rangePending_ = true;
    scheduleLayout();
    verticalScrollBar()->setValue(0);
}

void LazyLoadingList::onScrollValue(int value)
{
    relayout();
    paging_.check(this, value, verticalScrollBar()->maximum());
}

bool LazyLoadingList::event(QEvent* event)
{
    if (event->type() == RescaleEvent::eventType()) {
        // A set row height takes the new scale; a measured one is measured again.
        if (fixedRowHeight_)
            rowHeight_ = static_cast<RescaleEvent*>(event)->scaled(rowHeight_);
        else
            rowHeight_ = 0;
        spareKeys_.clear();  // bound at the old scale
        forgetKeyedHeights();
        forgetHeights();
        modelChanged();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void LazyLoadingList::modelChanged()
{
    // The range and the rows follow in the one layout pass after the change, however many
    // rows were added one by one before it.
    rebindAll_ = true;
    rangePending_ = true;
    scheduleLayout();
}

void LazyLoadingList::updateRange()
{
    rangePending_ = false;
    const int content = rowTop(model_.size());
    const int visible = viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(qMax(1, visible));
    bar->setSingleStep(qMax(1, rowHeight() / 3));
    bar->setRange(0, qMax(0, content - visible));
}

void LazyLoadingList::scheduleLayout()
{
    if (layoutPending_)
        return;
    layoutPending_ = true;
    QMetaObject::invokeMethod(this, &LazyLoadingList::flushLayout, Qt::QueuedConnection);
}

void LazyLoadingList::flushLayout()
{
    if (layoutPending_)
        relayout();
}

void LazyLoadingList::relayout()
{
    layoutPending_ = false;
    // Rows sized by their content are measured as they come into view; a changed height
    // moves the rows below it and the range, so the pass repeats (each row is measured once).
    for (int pass = 0; pass < 8; ++pass) {
        if (rangePending_)
            updateRange();
        const int n = model_.size();
        const int top = verticalScrollBar()->value();
        const int first = indexAtContentY(top);
        const int last = n ? indexAtContentY(top + qMax(1, viewport()->height()) - 1) : -1;
        for (auto it = active_.begin(); it != active_.end();) {
            if (rebindAll_ || it.key() < first || it.key() > last) {
                // After a change of the rows the index may hold another record now.
                spareRow(it.value(), !rebindAll_ && key_ ? key_(model_.at(it.key())) : QString());
                it = active_.erase(it);
            } else {
                ++it;
            }
        }
        rebindAll_ = false;
        if (!measureRows(first, last))
            break;
        topsDirty_ = true;
        rangePending_ = true;
    }
    placeRows();
}

// Binds the rows of first..last that are not shown yet; with rows sized by content, also
// measures them, and binds no further once the rows measured fill the view (first..last
// comes from guessed heights, and a row bound for nothing costs as much as one shown).
// true when a measured height changed.
bool LazyLoadingList::measureRows(int first, int last)
{
    const int width = viewport()->width();
    const bool again = std::exchange(remeasureShown_, false);
    const int bottom = verticalScrollBar()->value() + qMax(1, viewport()->height());
    int y = sizedByContent_ ? rowTop(first) : 0;
    if (sizedByContent_ && key_ && keyedWidth_ != width) {
        forgetKeyedHeights();
        keyedWidth_ = width;
    }
    bool changed = false;
    for (int i = first; i <= last; ++i) {
        if (sizedByContent_ && i > first && y >= bottom)
            break;
        QWidget* row = active_.value(i);
        const bool fresh = !row;
        bool rebound = false;
        QString key;
        if (fresh) {
            if (key_) {
                key = key_(model_.at(i));
                row = takeSpareOf(key);
            }
            // A spare still bound to the row's key shows it already.
            rebound = !row;
            if (rebound) {
                row = takeRowWidget();
                row->setGeometry(0, 0, width, heightOf(i));
                binder_(row, model_.at(i), i);
            }
            active_.insert(i, row);
        }
        if (!sizedByContent_)
            continue;
        if (fresh || again) {
            int h = row->hasHeightForWidth() ? row->heightForWidth(width) : -1;
            if (h <= 0)
                h = row->sizeHint().height();
            // Within the row's own bounds: a recycled label's size hint can still be its old height.
            h = qMax(1, qBound(row->minimumHeight(), h, row->maximumHeight()));
            // The height of a row as bound; one grown since (a text opened) is not its key's.
            if (rebound && key_)
                keyedHeights_.insert(key, h);
            if (h != heights_.value(i)) {
                heights_[i] = h;
                changed = true;
            }
        }
        y += heightOf(i);
    }
    return changed;
}

void LazyLoadingList::placeRows()
{
    const int top = verticalScrollBar()->value();
    const int width = viewport()->width();
    for (auto it = active_.cbegin(); it != active_.cend(); ++it) {
        it.value()->setGeometry(0, rowTop(it.key()) - top, width, heightOf(it.key()));
        it.value()->show();
    }
}

void LazyLoadingList::spareRow(QWidget* row, const QString& key)
{
    row->hide();
    spare_.append(row);
    if (key.isEmpty())
        spareKeys_.remove(row);
    else
        spareKeys_.insert(row, key);
}

QWidget* LazyLoadingList::takeSpareOf(const QString& key)
{
    for (qsizetype i = 0; i < spare_.size(); ++i)
        if (spareKeys_.value(spare_.at(i)) == key) {
            QWidget* row = spare_.takeAt(i);
            spareKeys_.remove(row);
            return row;
        }
    return nullptr;
}

// A spare to bind: one bound to no row, else the one spared longest ago (the last ones
// spared are the likeliest to come back).
QWidget* LazyLoadingList::takeRowWidget()
{
    if (!spare_.isEmpty()) {
        qsizetype pick = 0;
        for (qsizetype i = 0; i < spare_.size(); ++i)
            if (!spareKeys_.contains(spare_.at(i))) {
                pick = i;
                break;
            }
        QWidget* row = spare_.takeAt(pick);
        spareKeys_.remove(row);
        return row;
    }
    QWidget* row = factory_();
    row->setParent(viewport());
    row->hide();
    return row;
}

void LazyLoadingList::dropRowWidgets()
{
    for (QWidget* w : std::as_const(active_))
        w->deleteLater();
    for (QWidget* w : std::as_const(spare_))
        w->deleteLater();
    active_.clear();
    spare_.clear();
    spareKeys_.clear();
}

QWidget* LazyLoadingList::rowWidgetAt(int index)
{
    flushLayout();
    return active_.value(index);
}

int LazyLoadingList::indexAt(const QPoint& viewportPos) const
{
    if (viewportPos.y() < 0 || viewportPos.y() >= viewport()->height())
        return -1;
    const int y = viewportPos.y() + verticalScrollBar()->value();
    if (model_.size() == 0 || y >= rowTop(model_.size()))
        return -1;
    return indexAtContentY(y);
}

void LazyLoadingList::scrollToIndex(int index)
{
    flushLayout();
    // Rows sized by content measured on the way in move the row and the range (rows below it
    // not shown yet stand at the guessed height): go again until the row's top holds.
    QScrollBar* bar = verticalScrollBar();
    for (int pass = 0; pass < 8; ++pass) {
        const int target = rowTop(index);
        const int end = bar->maximum();
        bar->setValue(target);
        if (bar->value() == rowTop(index) || (bar->maximum() == end && rowTop(index) == target))
            break;
    }
}

void LazyLoadingList::scrollToEnd()
{
    flushLayout();
    // Rows measured on the way in can change the range: go again until the end holds.
    QScrollBar* bar = verticalScrollBar();
    for (int pass = 0; pass < 8; ++pass) {
        const int end = bar->maximum();
        bar->setValue(end);
        if (bar->maximum() == end)
            break;
    }
}

QSize LazyLoadingList::sizeHint() const { return {ScreenManager::px(640), ScreenManager::px(600)}; }

void LazyLoadingList::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        spareKeys_.clear();  // a binding may hold for the width it was made at
    if (sizedByContent_ && event->size().width() != event->oldSize().width()) {
        forgetKeyedHeights();
        forgetHeights();  // heights hold for the width they were measured at
    }
    rebindAll_ = true;  // a new width may change what the rows show
    updateRange();
    relayout();
}

void LazyLoadingList::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    flushLayout();
}

void LazyLoadingList::scrollContentsBy(int, int)
{
    // Rows are placed from the scroll bar's value in onScrollValue; nothing to move here.
}

void LazyLoadingList::mousePressEvent(QMouseEvent* event)
{
    taps_.press(event);
    QAbstractScrollArea::mousePressEvent(event);
}

void LazyLoadingList::mouseReleaseEvent(QMouseEvent* event)
{
    QAbstractScrollArea::mouseReleaseEvent(event);
    const int index = taps_.release(event, viewport()) ? indexAt(event->position().toPoint()) : -1;
    if (index >= 0)
        emit itemTapped(index, rowWidgetAt(index));
}
