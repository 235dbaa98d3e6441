/*
 * Shows a list as a wheel whose position is one number, offset_: row i is centred when offset_
 * equals i times the row height. Taps, keys and the mouse wheel set offset_ to a row's resting
 * place and then call select(). A drag instead lets the scroller write offset_ through event(),
 * until settle() rounds it to the nearest row. Painting and hit testing both work from offset_ and
 * rowHeight(), so a change of row height needs a new offset.
 */
#include "view/ui/custom/pickers/SpinnerList.h"

#include "core/util/ScreenManager.h"
#include "view/ui/custom/list/Scrolling.h"
#include "view/ui/custom/pickers/SpinnerListRenderer.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollEvent>
#include <QScrollPrepareEvent>
#include <QScroller>

#include <cmath>

SpinnerList::SpinnerList(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    delegate_ = new SpinnerListRenderer(this);
    // Not a scroll area: it answers the scroller's prepare and scroll events itself.
    QScroller::grabGesture(this, QScroller::LeftMouseButtonGesture);
    // The scroller turns inactive when a drag or its momentum ends, and also when stop() cuts a
    // movement short, so settle() can run from inside a stop() call.
    connect(QScroller::scroller(this), &QScroller::stateChanged, this, [this](QScroller::State state) {
        if (state == QScroller::Inactive)
            settle();
    });
}

void SpinnerList::setEntries(const QVariantList& entries)
{
    // Stopped before the model is cleared, so that a settle() set off by the stop still measures
    // against the old rows.
    QScroller::scroller(this)->stop();
    model_.clear();
    for (const QVariant& entry : entries) {
        auto* item = new QStandardItem;
        const QVariantMap map = entry.toMap();
        item->setText(map.isEmpty() ? entry.toString() : map.value(QStringLiteral("label")).toString());
        item->setData(entry, Qt::UserRole);
        item->setEditable(false);
        model_.appendRow(item);
    }
    selected_ = -1;
    offset_ = 0;
    if (count() > 0)
        setSelectedIndex(0);
    updateSnap();
    updateGeometry();
    update();
}

QVariant SpinnerList::entryAt(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return model_.item(index)->data(Qt::UserRole);
}

void SpinnerList::setSelectedIndex(int index)
{
    if (count() == 0) {
        selected_ = -1;
        return;
    }
    // The stop comes first because the settle() it can cause writes offset_ and selected_, which
    // the lines below then overwrite.
    QScroller::scroller(this)->stop();
    index = qBound(0, index, count() - 1);
    offset_ = restingOffset(index);
    selected_ = index;
    update();
}

void SpinnerList::setItemDelegate(QAbstractItemDelegate* delegate)
{
    delegate_ = delegate;
    update();
}

int SpinnerList::rowHeight() const
{
    // A little over the text's size, so the rows next to the selection peek in.
    const int size = font().pixelSize() > 0 ? font().pixelSize() : fontMetrics().height();
    // At least 1, since settle(), indexAt() and painting divide by it; a 40 px font gives 50 px
    // rows.
    return qMax(1, qRound(size * 1.25));
}

QRect SpinnerList::rowRect(int index) const
{
    const int rh = rowHeight();
    const int top = qRound(height() / 2.0 - rh / 2.0 + index * rh - offset_);
    return QRect(0, top, width(), rh);
}

int SpinnerList::indexAt(const QPoint& pos) const
{
    const int rh = rowHeight();
    const qreal fromFirstTop = pos.y() - (height() / 2.0 - rh / 2.0) + offset_;
    // In a wheel 150 px high with 50 px rows and offset_ 100, a tap at y 120 gives 170 / 50 = 3.4,
    // so row 3. Rounding down matters above row 0, where plain truncation would turn -0.4 into 0.
    const int index = int(std::floor(fromFirstTop / rh));
    return index >= 0 && index < count() ? index : -1;
}

QSize SpinnerList::sizeHint() const
{
    int w = 0;
    for (int i = 0; i < count(); ++i)
        w = qMax(w, fontMetrics().horizontalAdvance(model_.item(i)->text()));
    return {w + ScreenManager::px(40), rowHeight() * 3};
}

QSize SpinnerList::minimumSizeHint() const { return {ScreenManager::px(40), rowHeight()}; }

bool SpinnerList::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ScrollPrepare: {
        auto* prepare = static_cast<QScrollPrepareEvent*>(event);
        if (count() < 2 || !isEnabled()) {
            prepare->ignore();
            return true;
        }
        prepare->setViewportSize(size());
        // The range ends where the last row is centred, not where the content ends: five rows of
        // 50 px give 0 to 200.
        prepare->setContentPosRange(QRectF(0, 0, 0, restingOffset(count() - 1)));
        prepare->setContentPos(QPointF(0, offset_));
        prepare->accept();
        return true;
    }
    case QEvent::Scroll: {
        auto* scroll = static_cast<QScrollEvent*>(event);
        // The overshoot is added so that a pull past either end shows; offset_ may then lie
        // outside the range until settle() bounds it.
        offset_ = scroll->contentPos().y() + scroll->overshootDistance().y();
        update();
        return true;
    }
    default:
        return QWidget::event(event);
    }
}

void SpinnerList::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int rh = rowHeight();
    const int middleTop = qRound(height() / 2.0 - rh / 2.0);
    p.setPen(QPen(QColor(0xCC, 0xCC, 0xCC), qMax(1, ScreenManager::px(2))));
    p.drawLine(0, middleTop, width(), middleTop);
    p.drawLine(0, middleTop + rh, width(), middleTop + rh);
    if (!delegate_ || count() == 0)
        return;
    // Skips the rows wholly above the widget: with middleTop 50, 50 px rows and offset_ 200,
    // painting starts at row 3, whose top is at 0.
    const int first = qMax(0, int(std::floor((offset_ - middleTop) / rh)));
    QStyleOptionViewItem option;
    option.initFrom(this);
    option.font = font();
    option.displayAlignment = alignment_;
    for (int i = first; i < count(); ++i) {
        const QRect r = rowRect(i);
        if (r.top() > height())
            break;
        if (r.bottom() < 0)
            continue;
        option.rect = r;
        // One option serves all the rows, so the selected flag must be cleared as well as set.
        option.state = i == selected_ ? (option.state | QStyle::State_Selected) : (option.state & ~QStyle::State_Selected);
        delegate_->paint(&p, option, model_.index(i, 0));
    }
}

void SpinnerList::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    pressPos_ = event->position().toPoint();
    event->accept();
}

void SpinnerList::mouseReleaseEvent(QMouseEvent* event)
{
    if (!pressed_ || event->button() != Qt::LeftButton)
        return;
    pressed_ = false;
    const QPoint pos = event->position().toPoint();
    if (!isTap(pressPos_, pos, this))
        return;
    const int index = indexAt(pos);
    if (index < 0)
        return;
    offset_ = restingOffset(index);
    select(index, true);
}

void SpinnerList::keyPressEvent(QKeyEvent* event)
{
    int target = selected_;
    switch (event->key()) {
    case Qt::Key_Up:
        target = selected_ - 1;
        break;
    case Qt::Key_Down:
        target = selected_ + 1;
        break;
    case Qt::Key_PageUp:
        target = selected_ - 3;
        break;
    case Qt::Key_PageDown:
        target = selected_ + 3;
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = count() - 1;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (count() == 0)
        return;
    target = qBound(0, target, count() - 1);
    offset_ = restingOffset(target);
    select(target, true);
}

void SpinnerList::wheelEvent(QWheelEvent* event)
{
    if (count() == 0)
        return;
    // Small deltas add up to steps of 120: three of 50 make 150, which is one step with 30 kept
    // for the next event. A positive delta moves towards the first row.
    wheelDelta_ += event->angleDelta().y();
    const int steps = wheelDelta_ / 120;
    if (steps == 0)
        return;
    wheelDelta_ -= steps * 120;
    const int target = qBound(0, selected_ - steps, count() - 1);
    offset_ = restingOffset(target);
    select(target, true);
}

void SpinnerList::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The row height follows the font, so row 2 must move from offset 100 to 120 when rows
        // grow from 50 to 60 px.
        if (selected_ >= 0)
            offset_ = restingOffset(selected_);
        updateSnap();
        updateGeometry();
    }
}

void SpinnerList::select(int index, bool byUser)
{
    // Repaints even for an unchanged index, as the caller may have moved offset_.
    update();
    if (index == selected_)
        return;
    selected_ = index;
    if (byUser)
        emit changed();
}

void SpinnerList::settle()
{
    if (count() == 0)
        return;
    // With 50 px rows an offset of 130 is 2.6 rows, so row 3 wins and the offset becomes 150.
    const int index = qBound(0, qRound(offset_ / rowHeight()), count() - 1);
    offset_ = restingOffset(index);
    select(index, true);
}

void SpinnerList::updateSnap() { QScroller::scroller(this)->setSnapPositionsY(0, rowHeight()); }
