/*
 * Shows records in a vertically scrolled grid, with a header above each titled section, and reuses
 * the widgets of rows that leave the view. Data runs one way: items_ is cut into sections_,
 * buildRows() turns these into rows_ with content positions and sets the scroll range, and
 * relayout() puts widgets on the rows in view. A change in the number of records or in a measure
 * must therefore call buildRows() before relayout(). Scrolling goes through followScroll() and
 * rebuilds no rows. relayout(true) binds every visible widget afresh, while relayout(false) keeps
 * those already bound.
 */
#include "view/ui/custom/list/GroupedGrid.h"

#include "core/util/ScreenManager.h"
#include "view/ui/custom/base/Rescale.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/list/ListRowModel.h"
#include "view/ui/custom/list/Scrolling.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>

namespace {

QWidget* makeDefaultCell()
{
    auto* label = Ui::plainLabel({});  // records hold server text: never markup
    label->setFont(Ui::font(20));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("QLabel { border: 1px solid #CCCCCC; color: #000000; background: #F4F4F4; }"));
    // Mouse events pass through to the viewport, so that the grid itself sees the taps.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void bindDefaultCell(QWidget* cell, const QVariant& item, int)
{
    // The cast needs a QLabel: a cell factory set without its own binder must make labels, since
    // this binder is then used.
    static_cast<QLabel*>(cell)->setText(ListRowModel::labelOf(item));
}

QWidget* makeDefaultHeader()
{
    auto* label = Ui::plainLabel({});
    label->setFont(Ui::font(22, true));
    label->setContentsMargins(ScreenManager::px(15), 0, ScreenManager::px(15), 0);
    label->setStyleSheet(QStringLiteral("QLabel { color: #333333; background: #E6E6E6; }"));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void bindDefaultHeader(QWidget* header, const QString& title) { static_cast<QLabel*>(header)->setText(title); }

}  // namespace

GroupedGrid::GroupedGrid(QWidget* parent)
    : QAbstractScrollArea(parent), cellFactory_(makeDefaultCell), cellBinder_(bindDefaultCell), headerFactory_(makeDefaultHeader),
      headerBinder_(bindDefaultHeader), headerHeight_(ScreenManager::px(50))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The viewport paints the colour its screen shows (the inherited window colour) so that a
    // scroll step can copy what is already painted; a host that wants it see-through turns the
    // fill off, and its steps repaint the whole view instead.
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);
    Ui::enableKineticScrolling(this);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // The rows are placed for the new position before paging_ looks at it.
        followScroll(value);
        paging_.check(this, value, verticalScrollBar()->maximum());
    });
}

GroupedGrid::~GroupedGrid() = default;

void GroupedGrid::setCellRenderer(WidgetFactory factory, CellBinder binder)
{
    // The old widgets go before the factory changes; otherwise take() would hand spares of the old
    // kind to the new binder.
    dropWidgets();
    cellFactory_ = factory ? std::move(factory) : WidgetFactory(makeDefaultCell);
    cellBinder_ = binder ? std::move(binder) : CellBinder(bindDefaultCell);
    relayout(true);
}

void GroupedGrid::setHeaderRenderer(WidgetFactory factory, HeaderBinder binder)
{
    dropWidgets();
    headerFactory_ = factory ? std::move(factory) : WidgetFactory(makeDefaultHeader);
    headerBinder_ = binder ? std::move(binder) : HeaderBinder(bindDefaultHeader);
    relayout(true);
}

void GroupedGrid::setSectionKey(SectionKey key)
{
    sectionKey_ = std::move(key);
    // Sections get new numbers and titles here, so headers bound under the old numbers are stale
    // until relayout(true) binds them again.
    regroup();
    buildRows();
    relayout(true);
}

void GroupedGrid::setColumns(int columns)
{
    // At least one column: the widths are divided by this number, and buildRows() steps through a
    // section by it.
    columns_ = qMax(1, columns);
    buildRows();
    relayout(true);
}

void GroupedGrid::setRowsPerView(int rows)
{
    rowsPerView_ = qMax(0, rows);
    buildRows();
    relayout(true);
}

void GroupedGrid::setHeaderHeight(int pixels)
{
    headerHeight_ = qMax(0, pixels);
    buildRows();
    relayout(true);
}

bool GroupedGrid::event(QEvent* event)
{
    if (event->type() == RescaleEvent::eventType()) {
        setHeaderHeight(static_cast<RescaleEvent*>(event)->scaled(headerHeight_));
        return true;
    }
    return QAbstractScrollArea::event(event);
}

int GroupedGrid::cellHeight() const
{
    const int width = viewport()->width() / columns_;
    // Without a row count the cells are square. A 640 by 600 view with 4 columns gives a height of
    // 160, or 120 when 5 rows per view are set.
    const int height = rowsPerView_ > 0 ? viewport()->height() / rowsPerView_ : width;
    return qMax(1, height);
}

QSize GroupedGrid::cellSize() const { return {viewport()->width() / columns_, cellHeight()}; }

QVariant GroupedGrid::itemAt(int index) const { return index >= 0 && index < items_.size() ? items_.at(index) : QVariant(); }

void GroupedGrid::addItems(const QVariantList& items)
{
    if (items.isEmpty())
        return;
    const int first = count();
    items_.append(items);
    // Only the new records are grouped: they join the last section when they share its title.
    for (int i = first; i < count(); ++i) {
        const QString title = sectionKey_ ? sectionKey_(items_.at(i)) : QString();
        // Only the last section is compared, so the titles A, B, A make three sections. Without a
        // section key all titles are empty, which gives one section with no header.
        if (sections_.isEmpty() || sections_.last().title != title)
            sections_.append(Section{title, i, 0});
        ++sections_.last().count;
    }
    buildRows();
    // Appending leaves the earlier indexes as they were, so cells already on screen can keep their
    // binding.
    relayout(false);
}

void GroupedGrid::setItemAt(int index, const QVariant& item)
{
    if (index < 0 || index >= count())
        return;
    // The new record stays in the old one's section; the section key is not asked again.
    items_[index] = item;
    if (QWidget* cell = activeCells_.value(index))
        cellBinder_(cell, item, index);
}

void GroupedGrid::clear()
{
    items_.clear();
    sections_.clear();
    // With no rows left the scroll range shrinks to 0, so the position is back at the top before
    // the final layout.
    buildRows();
    verticalScrollBar()->setValue(0);
    relayout(true);
}

QString GroupedGrid::sectionTitle(int section) const
{
    return section >= 0 && section < sections_.size() ? sections_.at(section).title : QString();
}

int GroupedGrid::sectionOf(int index) const
{
    if (index < 0 || index >= count())
        return -1;
    return rows_.at(rowOfItem_.at(index)).section;
}

void GroupedGrid::regroup()
{
    // The records are taken out first because addItems() appends: added back to an empty list,
    // they are all grouped anew.
    const QVariantList items = std::exchange(items_, {});
    sections_.clear();
    addItems(items);
}

void GroupedGrid::buildRows()
{
    rows_.clear();
    rowOfItem_.resize(count());
    const int cellH = cellHeight();
    int top = 0;
    for (int s = 0; s < sections_.size(); ++s) {
        const Section& section = sections_.at(s);
        if (!section.title.isEmpty()) {
            rows_.append(Row{top, headerHeight_, s, -1, 0});
            top += headerHeight_;
        }
        // Each section starts on a row of its own. With 3 columns, a header of 50 and cells 100
        // high, a titled section of 5 records has its header at 0, three cells at 50 and two at
        // 150, and ends at 250.
        for (int first = section.first; first < section.first + section.count; first += columns_) {
            const int n = qMin(columns_, section.first + section.count - first);
            for (int i = first; i < first + n; ++i)
                rowOfItem_[i] = int(rows_.size());
            rows_.append(Row{top, cellH, s, first, n});
            top += cellH;
        }
    }
    contentHeight_ = top;
    QScrollBar* bar = verticalScrollBar();
    const int visible = viewport()->height();
    bar->setPageStep(qMax(1, visible));
    bar->setSingleStep(qMax(1, cellH / 3));
    // Set last, since a smaller range can move the scroll value and so run followScroll() at once,
    // which needs the finished rows. Content of 250 in a view of 200 gives a range of 0 to 50.
    bar->setRange(0, qMax(0, contentHeight_ - visible));
}

// Needs rows_ sorted by top, as buildRows() leaves them. With tops 0, 50 and 150, a y of 149 gives
// row 1; without rows the result is -1.
int GroupedGrid::rowAt(int contentY) const
{
    // The last row whose top is at or above the point.
    auto it = std::upper_bound(rows_.begin(), rows_.end(), contentY, [](int y, const Row& r) { return y < r.top; });
    return it == rows_.begin() ? -1 : int(it - rows_.begin()) - 1;
}

void GroupedGrid::followScroll(int value)
{
    // All the cells move with one scroll of the viewport: what stays on screen is copied, not
    // moved cell by cell and painted again, and only the uncovered band is painted. The
    // layout below then only places and binds the rows that came into view.
    const int dy = placedTop_ - value;
    // Going from 100 to 130 gives -30, which moves the content up. After a jump of a whole view or
    // more nothing on screen can be kept, so there is nothing to copy.
    if (dy != 0 && std::abs(dy) < viewport()->height())
        viewport()->scroll(0, dy);
    relayout(false);
}

void GroupedGrid::relayout(bool rebindAll)
{
    const int top = verticalScrollBar()->value();
    // Remembers the position the widgets are placed for; followScroll() measures its next step
    // from here.
    placedTop_ = top;
    const int bottom = top + qMax(1, viewport()->height());
    const int width = viewport()->width();
    const int firstRow = qMax(0, rowAt(top));
    // Starts one before firstRow, so that without rows the loops below do nothing.
    int lastRow = firstRow - 1;
    while (lastRow + 1 < rows_.size() && rows_.at(lastRow + 1).top < bottom)
        ++lastRow;

    // The records and sections on screen, each a range since rows follow the records' order.
    int firstItem = 0, lastItem = -1, firstSection = 0, lastSection = -1;
    for (int r = firstRow; r <= lastRow; ++r) {
        const Row& row = rows_.at(r);
        if (row.first < 0)
            continue;
        if (lastItem < 0)
            firstItem = row.first;
        lastItem = row.first + row.count - 1;
    }
    if (lastRow >= firstRow) {
        firstSection = rows_.at(firstRow).section;
        lastSection = rows_.at(lastRow).section;
    }
    // Hides the widgets outside the given range and keeps them as spares. An empty range, 0 to -1,
    // parks them all, as rebindAll does, and the loop below then binds again what is in view.
    auto park = [rebindAll](QHash<int, QWidget*>& active, QVector<QWidget*>& spare, int from, int to) {
        for (auto it = active.begin(); it != active.end();) {
            if (rebindAll || it.key() < from || it.key() > to) {
                it.value()->hide();
                spare.append(it.value());
                it = active.erase(it);
            } else {
                ++it;
            }
        }
    };
    park(activeCells_, spareCells_, firstItem, lastItem);
    park(activeHeaders_, spareHeaders_, firstSection, lastSection);

    for (int r = firstRow; r <= lastRow; ++r) {
        const Row& row = rows_.at(r);
        if (row.first < 0) {
            QWidget* header = activeHeaders_.value(row.section);
            if (!header) {
                header = take(spareHeaders_, headerFactory_);
                headerBinder_(header, sections_.at(row.section).title);
                activeHeaders_.insert(row.section, header);
            }
            header->setGeometry(0, row.top - top, width, row.height);
            header->show();
            continue;
        }
        for (int c = 0; c < row.count; ++c) {
            const int index = row.first + c;
            // Both edges are computed from the full width, so the cells meet without gaps and the
            // rounding is spread: a width of 100 in 3 columns gives cells of 33, 33 and 34.
            const int x = c * width / columns_;
            const QRect geometry(x, row.top - top, (c + 1) * width / columns_ - x, row.height);
            QWidget* cell = activeCells_.value(index);
            if (!cell) {
                cell = take(spareCells_, cellFactory_);
                // The cell has its size before it is bound, so a binder can fit its content to it.
                cell->setGeometry(geometry);
                cellBinder_(cell, items_.at(index), index);
                activeCells_.insert(index, cell);
            } else {
                cell->setGeometry(geometry);
            }
            cell->show();
        }
    }
}

// Gives a spare widget if there is one, still holding its old content, so the caller must bind it.
// A new one becomes a child of the viewport, which then owns it, and stays hidden until it is
// placed.
QWidget* GroupedGrid::take(QVector<QWidget*>& spare, const WidgetFactory& factory)
{
    if (!spare.isEmpty())
        return spare.takeLast();
    QWidget* w = factory();
    w->setParent(viewport());
    w->hide();
    return w;
}

// Deletion waits for the event loop, while the lists are emptied at once so that no later layout
// meets these widgets.
void GroupedGrid::dropWidgets()
{
    for (auto* list : {&activeCells_, &activeHeaders_}) {
        for (QWidget* w : std::as_const(*list))
            w->deleteLater();
        list->clear();
    }
    for (auto* list : {&spareCells_, &spareHeaders_}) {
        for (QWidget* w : std::as_const(*list))
            w->deleteLater();
        list->clear();
    }
}

// Takes a point in the viewport and adds the scroll position to find its row. A header, or the
// free space beside the last cell of a short row, gives -1.
int GroupedGrid::indexAt(const QPoint& viewportPos) const
{
    if (viewportPos.y() < 0 || viewportPos.y() >= viewport()->height() || viewportPos.x() < 0 ||
        viewportPos.x() >= viewport()->width())
        return -1;
    const int r = rowAt(viewportPos.y() + verticalScrollBar()->value());
    if (r < 0 || rows_.at(r).first < 0)
        return -1;
    const Row& row = rows_.at(r);
    const int column = viewportPos.x() * columns_ / qMax(1, viewport()->width());
    return column < row.count ? row.first + column : -1;
}

int GroupedGrid::rowTop(int index) const { return index >= 0 && index < count() ? rows_.at(rowOfItem_.at(index)).top : -1; }

void GroupedGrid::scrollToIndex(int index)
{
    // The scroll bar limits the value to its range, so a row near the end may stop below the top
    // of the view.
    if (index >= 0 && index < count())
        verticalScrollBar()->setValue(rowTop(index));
}

void GroupedGrid::scrollToEnd() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }

QSize GroupedGrid::sizeHint() const { return {ScreenManager::px(640), ScreenManager::px(600)}; }

void GroupedGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    buildRows();  // cell sizes follow the view
    relayout(true);
}

void GroupedGrid::scrollContentsBy(int, int)
{
    // Cells are placed from the scroll bar's value; nothing to move here.
}

void GroupedGrid::mousePressEvent(QMouseEvent* event)
{
    taps_.press(event);
    QAbstractScrollArea::mousePressEvent(event);
}

void GroupedGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QAbstractScrollArea::mouseReleaseEvent(event);
    // Only a release that taps_ accepts is looked up; headers give -1 and so emit nothing.
    const int index = taps_.release(event, viewport()) ? indexAt(event->position().toPoint()) : -1;
    if (index >= 0)
        emit itemTapped(index, cellAt(index));
}
