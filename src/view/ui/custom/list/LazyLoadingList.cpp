#include "view/ui/custom/list/LazyLoadingList.h"

#include "core/util/ScreenManager.h"
#include "view/ui/custom/base/Rescale.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/list/Scrolling.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

// The row used when the host gives no renderer: the record's label on one line, with the
// bottom rule of the app's lists.
QWidget* makeDefaultRow()
{
    auto* label = Ui::plainLabel({});  // records hold server text: never markup
    label->setFont(Ui::font(24));
    label->setFixedHeight(ScreenManager::px(150));
    label->setContentsMargins(ScreenManager::px(20), 0, ScreenManager::px(20), 0);
    label->setStyleSheet(QStringLiteral("QLabel { border: none; border-bottom: 1px solid #CCCCCC; color: #000000; background: #FFFFFF; }"));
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
    connect(&model_, &QAbstractItemModel::rowsInserted, this, &LazyLoadingList::modelChanged);
    connect(&model_, &QAbstractItemModel::rowsRemoved, this, &LazyLoadingList::modelChanged);
    connect(&model_, &QAbstractItemModel::modelReset, this, &LazyLoadingList::modelChanged);
}

LazyLoadingList::~LazyLoadingList() = default;

void LazyLoadingList::setRowRenderer(RowFactory factory, RowBinder binder)
{
    dropRowWidgets();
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

void LazyLoadingList::addItemsMade(int count, std::function<QVariant(int)> make)
{
    model_.appendMade(count, std::move(make));
}

void LazyLoadingList::addItemAt(const QVariant& item, int index) { model_.insert(index, item); }

QVariant LazyLoadingList::removeItemAt(int index) { return model_.takeAt(index); }

void LazyLoadingList::clear()
{
    model_.clear();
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
    const int content = model_.size() * rowHeight();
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
    if (rangePending_)
        updateRange();
    const int n = model_.size();
    const int rh = rowHeight();
    const int top = verticalScrollBar()->value();
    const int width = viewport()->width();
    const int first = n ? qBound(0, top / rh, n - 1) : 0;
    const int last = n ? qMin(n - 1, (top + qMax(1, viewport()->height()) - 1) / rh) : -1;

    for (auto it = active_.begin(); it != active_.end();) {
        if (rebindAll_ || it.key() < first || it.key() > last) {
            it.value()->hide();
            spare_.append(it.value());
            it = active_.erase(it);
        } else {
            ++it;
        }
    }
    rebindAll_ = false;
    for (int i = first; i <= last; ++i) {
        QWidget* row = active_.value(i);
        const QRect geometry(0, i * rh - top, width, rh);
        if (!row) {
            row = takeRowWidget();
            row->setGeometry(geometry);
            binder_(row, model_.at(i), i);
            active_.insert(i, row);
        } else {
            row->setGeometry(geometry);
        }
        row->show();
    }
}

QWidget* LazyLoadingList::takeRowWidget()
{
    if (!spare_.isEmpty())
        return spare_.takeLast();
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
    const int index = (viewportPos.y() + verticalScrollBar()->value()) / rowHeight();
    return index < model_.size() ? index : -1;
}

void LazyLoadingList::scrollToIndex(int index)
{
    flushLayout();
    verticalScrollBar()->setValue(index * rowHeight());
}

void LazyLoadingList::scrollToEnd()
{
    flushLayout();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

QSize LazyLoadingList::sizeHint() const { return {ScreenManager::px(640), ScreenManager::px(600)}; }

void LazyLoadingList::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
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
