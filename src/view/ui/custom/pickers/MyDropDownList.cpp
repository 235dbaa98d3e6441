/*
 * Gives a combo box its own frame and chevron, and keeps a scrolling finger from picking a row.
 * Opening the list starts a watch on its scroll bar. A scroll step sets blocked_ and starts
 * tapTimer_, and while the flag stands eventFilter() swallows mouse button events on the rows. The
 * flag falls when the timer runs out or the list closes.
 */
#include "view/ui/custom/pickers/MyDropDownList.h"

#include "core/util/ScreenManager.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/pickers/DropdownListItem.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

MyDropDownList::MyDropDownList(QWidget* parent) : QComboBox(parent), tapTimer_(new QTimer(this))
{
    setEditable(false);
    setFont(Ui::font(32));
    setMinimumHeight(ScreenManager::px(75));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setBorderWidth(qMax(1, ScreenManager::px(2)));
    setItemDelegate(new DropdownListItem(this));

    QAbstractItemView* list = view();  // makes the popup, whose own filter is installed now
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->window()->setWindowFlag(Qt::NoDropShadowWindowHint, true);
    Ui::enableKineticScrolling(list);
    // Installed after the popup's filter, so it sees the rows' presses first.
    list->viewport()->installEventFilter(this);

    tapTimer_->setSingleShot(true);
    tapTimer_->setInterval(TAP_BLOCK_MS);
    connect(tapTimer_, &QTimer::timeout, this, [this] { blocked_ = false; });
}

void MyDropDownList::setDataProvider(const QVariantList& entries)
{
    // Filling starts from an empty box, so an earlier choice is lost; a combo box makes the first
    // item added to it the current one.
    clear();
    for (const QVariant& entry : entries) {
        const QVariantMap map = entry.toMap();
        // A plain text converts to an empty map and so shows itself. The whole entry is stored as
        // the item's data, which is what selectedItem() returns.
        addItem(map.isEmpty() ? entry.toString() : map.value(QStringLiteral("label")).toString(), entry);
    }
}

void MyDropDownList::showPopup()
{
    QComboBox::showPopup();
    // Connected after the base class has opened the list, so scrolling done during that call
    // blocks nothing. The check keeps a repeated call from adding a second connection, of which
    // hidePopup() could end only one.
    if (!scrollWatch_)
        scrollWatch_ = connect(view()->verticalScrollBar(), &QScrollBar::valueChanged, this, &MyDropDownList::onListScrolled);
}

void MyDropDownList::hidePopup()
{
    // Also runs when no list was open; disconnecting an empty connection does nothing. Resetting
    // the flag lets the next opening start with rows that take taps.
    disconnect(scrollWatch_);
    scrollWatch_ = {};
    tapTimer_->stop();
    blocked_ = false;
    QComboBox::hidePopup();
}

void MyDropDownList::onListScrolled()
{
    blocked_ = true;
    // Starting a running timer begins its interval anew: steps at 0, 10 and 20 ms keep the rows
    // blocked until about 45 ms.
    tapTimer_->start();
}

bool MyDropDownList::eventFilter(QObject* watched, QEvent* event)
{
    // Only button events are held back; moves and wheel events still pass, so scrolling can go on.
    if (blocked_ && watched == view()->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            break;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void MyDropDownList::setBorderWidth(int pixels)
{
    // %1 stands in two rules and one arg() fills both, so box and list get the same line width, at
    // least 1 pixel.
    setStyleSheet(QStringLiteral("QComboBox { border: %1px solid #DDDDDD; background: #FFFFFF; color: #000000;"
                                 " padding: 0 %2px; combobox-popup: 0; }"
                                 "QComboBox::drop-down { width: %3px; border: none; }"
                                 // The chevron is drawn by paintEvent; the style's own arrow
                                 // beside it would be a second one.
                                 "QComboBox::down-arrow { image: none; width: 0px; height: 0px; }"
                                 "QComboBox QAbstractItemView { border: %1px solid #DDDDDD; background: #FFFFFF;"
                                 " outline: none; }")
                      .arg(qMax(1, pixels))
                      .arg(ScreenManager::px(10))
                      .arg(ScreenManager::px(50)));
}

void MyDropDownList::paintEvent(QPaintEvent* event)
{
    // The base class paints first, so the chevron lies on top of the box.
    QComboBox::paintEvent(event);
    // The chevron that says "tap to choose", in the drop-down area at the right.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = ScreenManager::px(10);
    const QPointF c(width() - ScreenManager::px(30), height() / 2.0);
    p.setPen(QPen(QColor(0x66, 0x66, 0x66), qMax(1.5, ScreenManager::px(3) * 1.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Three points around c: with s = 10 they are (-10, -5), (0, 5) and (10, -5), a "v" 20 wide
    // and 10 high.
    p.drawPolyline(QPolygonF{c + QPointF(-s, -s / 2), c + QPointF(0, s / 2), c + QPointF(s, -s / 2)});
}
