/*
 * Paints one home tile and turns a tap on it into an InboxEvent. setData() settles the label and
 * the pending mark at once but leaves the icon to icon(), which needs the tile's height and makes
 * it on demand, as when painting. The steps depend on each other: isBold() picks the name's font,
 * that font's height sets iconRoom(), and a change of room makes icon() replace its cached pixmap.
 * The mouse handlers share pressed_ with paintEvent(), which tints the tile while it is held.
 */
#include "shell/home/InboxItem.h"

#include "core/config/AppConfig.h"
#include "core/util/ScreenManager.h"
#include "core/util/TextManager.h"
#include "framework/EventDispatcher.h"
#include "inbox/InboxEvent.h"
#include "inbox/InboxType.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {
constexpr unsigned LABEL_COLOUR = 0x3C4565;
constexpr unsigned BUBBLE_COLOUR = 0x0099CC;
}  // namespace

InboxItem::InboxItem(QWidget* parent) : QWidget(parent) { setCursor(Qt::PointingHandCursor); }

// A null inbox, or a type InboxTile does not find, leaves the label and the icon empty.
void InboxItem::setData(const InboxPtr& inbox)
{
    inbox_ = inbox;
    const InboxTile* tile = inbox ? InboxTile::find(inbox->type) : nullptr;
    label_ = tile ? AppConfig::ui(tile->label) : QString();
    icon_ = QPixmap();
    // Without this reset, new data in a tile with unchanged room would pass for drawn in icon()
    // and keep the null pixmap set above.
    iconDrawnFor_.reset();
    pending_ = inbox && inbox->status == InboxStatusType::PENDING
                   ? Assets::bitmap(QStringLiteral("Pending"), 0.5 * ScreenManager::scale())
                   : QPixmap();
    setAccessibleName(label_);
    update();
}

bool InboxItem::showsBubble() const { return inbox_ && inbox_->unread > 0; }

// An inbox with isNew set and unread at 0 gets a bold name but no bubble.
bool InboxItem::isBold() const { return inbox_ && (inbox_->unread > 0 || inbox_->isNew); }

QRect InboxItem::bubbleRect() const
{
    if (!showsBubble())
        return {};
    const QFontMetrics fm(Ui::font(20));
    const QSize text = fm.size(Qt::TextSingleLine, QString::number(inbox_->unread));
    // The left edge is fixed, so a longer number widens the bubble to the right. Where px()
    // returns its argument, text of 12 by 26 gives a bubble of 22 by 36.
    return QRect(width() - ScreenManager::px(63), ScreenManager::px(15), text.width() + ScreenManager::px(10),
                 text.height() + ScreenManager::px(10));
}

QPixmap InboxItem::icon() const
{
    // Drawn once the tile has its height, at the size it shows; again when the room changes
    // (another height, or a name turned bold).
    const double room = iconRoom();
    // An empty optional differs from every number, so the first call after setData() gets here. A
    // null result is remembered too, which spares an unknown type a lookup at each paint.
    if (iconDrawnFor_ != room) {
        const InboxTile* tile = inbox_ ? InboxTile::find(inbox_->type) : nullptr;
        icon_ = !tile      ? QPixmap()
                : room > 0 ? Assets::bitmapWithin(tile->icon, 1.5 * ScreenManager::scale(), QSizeF(QWIDGETSIZE_MAX, room))
                           : Assets::bitmap(tile->icon, 1.5 * ScreenManager::scale());
        iconDrawnFor_ = room;
    }
    return icon_;
}

double InboxItem::iconRoom() const
{
    // Zero or less when the tile is too low for its margins and name; icon() and paintEvent() then
    // apply no height limit.
    return height() - ScreenManager::px(25) - ScreenManager::px(20) - QFontMetrics(Ui::font(22, isBold())).height() -
           ScreenManager::px(10);
}

void InboxItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (pressed_)
        p.fillRect(rect(), Ui::colour(0x8599E0, 0.15));

    // Icon 25 below the top, centred; the name 20 below the icon, centred, size 22. An icon
    // too tall for the tile is drawn smaller, so the name always shows.
    const QFont labelFont = Ui::font(22, isBold());
    int y = ScreenManager::px(25);
    if (const QPixmap shownIcon = icon(); !shownIcon.isNull()) {
        // Pixmap sizes count device pixels: 300 at a ratio of 2 covers 150 in the painter's units.
        const QSizeF logical = QSizeF(shownIcon.size()) / shownIcon.devicePixelRatio();
        const double room = iconRoom();
        // With a room of 100, an icon of 120 by 150 shrinks by 2/3 to 80 by 100; a smaller icon is
        // not enlarged.
        const double shrink = room > 0 && logical.height() > room ? room / logical.height() : 1.0;
        const QSizeF shown = logical * shrink;
        p.drawPixmap(QRectF((width() - shown.width()) / 2, y, shown.width(), shown.height()), shownIcon,
                     QRectF(shownIcon.rect()));
        y += int(std::lround(shown.height()));
    }
    y += ScreenManager::px(20);
    p.setFont(labelFont);
    p.setPen(Ui::colour(LABEL_COLOUR));
    const QRect labelRect(0, y, width(), height() - y);
    p.drawText(labelRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, label_);

    if (showsBubble()) {
        const QRect bubble = bubbleRect();
        p.setPen(Qt::NoPen);
        p.setBrush(Ui::colour(BUBBLE_COLOUR));
        const double r = ScreenManager::px(10) / 2.0;
        p.drawRoundedRect(bubble, r, r);
        p.setPen(Qt::white);
        p.setFont(Ui::font(20));
        p.drawText(bubble, Qt::AlignCenter, QString::number(inbox_->unread));
    }
    if (!pending_.isNull()) {
        const QSize logical = pending_.size() / pending_.devicePixelRatio();
        p.drawPixmap(width() - ScreenManager::px(35) - logical.width(), ScreenManager::px(100), pending_);
    }
}

void InboxItem::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        update();
    }
}

void InboxItem::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_)
        return;
    pressed_ = false;
    update();
    // Qt sends the release to the widget that took the press, even when the pointer has left it,
    // so sliding off cancels the tap.
    if (!rect().contains(event->position().toPoint()) || !inbox_)
        return;
    InboxEvent select(InboxEvent::SELECT_INBOX);
    select.inbox = inbox_;
    EventDispatcher::bubble(this, select);
}
