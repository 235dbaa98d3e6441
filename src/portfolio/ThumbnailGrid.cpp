/*
 * Shows portfolio items in a three-column grid of recycled tiles, bound by index. bind() puts an
 * item in a tile and starts its thumbnail; the item's ThumbnailEvent then turns the spinner into
 * the picture or the "No Thumbnail" face. Loads pause while the grid is hidden and go on when it
 * returns, and pictures shown longest ago are let go once too many are held. An item takes one tap
 * until the grid is refilled or shown again.
 */
#include "portfolio/ThumbnailGrid.h"

#include "core/config/AppConfig.h"
#include "core/util/ScreenManager.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/busy/Spinner.h"
#include "view/ui/custom/list/GroupedGrid.h"

#include <QEvent>
#include <QHideEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShowEvent>
#include <QVBoxLayout>

// ---- ThumbnailTile

ThumbnailTile::ThumbnailTile(QWidget* parent) : QWidget(parent), spinner_(new Spinner(0xFFFFFF, this))
{
    // Presses pass through the tile to the grid's viewport, where the event filter sees them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    spinner_->setScale(1.4 * ScreenManager::scale());
    spinner_->hide();
}

QRect ThumbnailTile::pictureRect() const
{
    // With px() at one to one, a 300 by 250 tile leaves 270 by 200 at (15, 25); the strip below
    // holds the date. The minimum of 1 covers a tile that has no real size yet.
    const int w = qMax(1, width() - Ui::px(30)), h = qMax(1, height() - Ui::px(50));
    return QRect(Ui::px(15), Ui::px(25), w, h);
}

void ThumbnailTile::show(const std::shared_ptr<Project>& item, bool badge)
{
    item_ = item;
    badge_ = badge;
    pressed_ = false;
    // Tested first, so a picture set on an item without an address still shows.
    if (item->hasPhoto())
        showFace(Face::Thumbnail);
    else if (!item->mayLoad() || (item->thumbnailStatus == Project::COMPLETED && !item->isThumbnailLoading()))
        // No address to load from, or the load failed for good: the face that still opens it.
        showFace(Face::NoThumbnail);
    else
        showFace(Face::Spinner);
}

void ThumbnailTile::showFace(Face face)
{
    face_ = face;
    if (face == Face::Spinner) {
        spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
        spinner_->show();
        spinner_->playAnim();
    } else {
        spinner_->stopAnim();
        spinner_->hide();
    }
    update();
}

void ThumbnailTile::setPressed(bool pressed)
{
    if (pressed_ == pressed)
        return;
    pressed_ = pressed;
    update();
}

void ThumbnailTile::setBadge(bool badge)
{
    badge_ = badge;
    update();
}

void ThumbnailTile::release()
{
    item_.reset();
    spinner_->stopAnim();
    spinner_->hide();
}

void ThumbnailTile::resizeEvent(QResizeEvent*)
{
    // The size can change after the face was chosen, so the spinner is centred again.
    spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
}

void ThumbnailTile::paintEvent(QPaintEvent*)
{
    if (!item_)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect box = pictureRect();
    if (face_ == Face::Thumbnail) {
        QRectF r(box);
        if (pressed_) {
            // Pressed: drawn at 85% about the tile's centre.
            const QPointF c = rect().center();
            // A corner 100 pixels from the centre moves to 85, and a width of 200 becomes 170.
            r = QRectF(c + (r.topLeft() - c) * 0.85, r.size() * 0.85);
        }
        // The picture is stretched to fill the box; its proportions are not kept.
        p.drawImage(r, item_->photo());
    } else if (face_ == Face::NoThumbnail) {
        p.fillRect(box, Qt::white);
        p.setFont(Ui::font(18, true));
        p.setPen(QColor(Qt::black));
        p.drawText(QRect(0, box.top(), width(), box.height()), Qt::AlignCenter, QStringLiteral("No Thumbnail"));
    }
    if (face_ != Face::Spinner) {
        p.setFont(Ui::font(18));
        p.setPen(Qt::white);
        const int line = Ui::px(25);
        p.drawText(QRect(Ui::px(15), height() - line, width() - Ui::px(15), line),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item_->createdDate);
        if (badge_) {
            const QString text = AppConfig::ui(msgkey::ui::Label117);
            const QFont font = Ui::font(20, true);
            const QFontMetrics m(font);
            const int margin = Ui::px(5);
            // A text 60 wide and 24 high with margins of 5 gives a badge of 70 by 34, starting at
            // x = 230 in a tile 300 wide.
            const QRect badge(width() - m.horizontalAdvance(text) - 2 * margin, 0, m.horizontalAdvance(text) + 2 * margin,
                              m.height() + 2 * margin);
            // Applies to the fill and the text alike, until it is set back to 1.
            p.setOpacity(0.8);
            p.fillRect(badge, QColor(0xF32323));
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(badge, Qt::AlignCenter, text);
            p.setOpacity(1);
        }
    }
}

// ---- ThumbnailGrid

ThumbnailGrid::ThumbnailGrid(QWidget* parent) : QWidget(parent), grid_(new GroupedGrid(this))
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(grid_);
    grid_->setColumns(3);
    grid_->setRowsPerView(5);
    grid_->setFrameShape(QFrame::NoFrame);
    grid_->viewport()->setAutoFillBackground(false);
    grid_->setAutoFillBackground(false);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setCellRenderer([] { return new ThumbnailTile; },
                           [this](QWidget* cell, const QVariant&, int index) { bind(static_cast<ThumbnailTile*>(cell), index); });
    grid_->viewport()->installEventFilter(this);
    connect(grid_, &GroupedGrid::itemTapped, this, [this](int index, QWidget*) { tap(index); });
}

ThumbnailGrid::~ThumbnailGrid()
{
    for (const auto& item : std::as_const(items_))
        item->removeListeners(this);
}

void ThumbnailGrid::setItems(const QList<std::shared_ptr<Project>>& items)
{
    clear();
    // Items and states must be in place before addItems(), because bind() reads both by index.
    items_ = items;
    states_ = QList<State>(items.size());
    shownOrder_.clear();
    QVariantList indices;
    indices.reserve(items.size());
    for (int i = 0; i < items.size(); ++i)
        indices.append(i);
    grid_->addItems(indices);
}

void ThumbnailGrid::clear()
{
    for (const auto& item : std::as_const(items_)) {
        item->removeListeners(this);
        // The items are shared and may outlive this list, so a load is paused, not lost: a later
        // tile can resume it.
        if (item->thumbnailStatus == Project::LOADING)
            item->pauseThumbnail();
    }
    items_.clear();
    states_.clear();
    shownOrder_.clear();
    grid_->clear();
}

ThumbnailTile* ThumbnailGrid::tileAt(int index) const { return static_cast<ThumbnailTile*>(grid_->cellAt(index)); }

bool ThumbnailGrid::answersTaps(int index) const
{
    if (index < 0 || index >= states_.size() || states_.at(index).tapped)
        return false;
    // A tile still turning its spinner takes no tap.
    const auto& item = items_.at(index);
    // The same conditions by which ThumbnailTile::show() picks a face other than the spinner;
    // change both together.
    return item->hasPhoto() || !item->mayLoad() || (item->thumbnailStatus == Project::COMPLETED && !item->isThumbnailLoading());
}

void ThumbnailGrid::bind(ThumbnailTile* tile, int index)
{
    const auto& item = items_.at(index);
    // Only the tile's listening ends here. The earlier item's load runs on, unless
    // letGoOfOldPictures() pauses it.
    if (tile->item_ && tile->item_ != item)
        tile->item_->removeListeners(tile);
    // The item stays new after a tap, so the tapped flag is what keeps the badge off when the tile
    // is bound again.
    tile->show(item, item->isNew && !states_.at(index).tapped);
    // Nothing starts while the grid is hidden; showEvent() binds the tiles again.
    if (tile->face() == ThumbnailTile::Face::Spinner && !hidden_) {
        // Tracked before the start, so that a load that ends at once still reaches the tile.
        track(tile, item);
        item->startThumbnail(tile->width(), tile->height());
    }
    // Each index stands here once, the longest unseen first: binding 1 again turns 0, 1, 2 into 0,
    // 2, 1.
    shownOrder_.removeOne(index);
    shownOrder_.append(index);
    letGoOfOldPictures();
}

void ThumbnailGrid::letGoOfOldPictures()
{
    const int cellHeight = std::max(1, grid_->cellSize().height());
    // A viewport 900 high with cells of 200 gives 4 + 1 = 5 rows, the extra one for rows cut by
    // the edges. With 3 columns that is 15 tiles a screen, times SCREENS_HELD.
    const int rowsOnScreen = grid_->viewport()->height() / cellHeight + 1;
    const int held = SCREENS_HELD * rowsOnScreen * grid_->columns();
    // Removing an entry brings the next one to i, so i moves on only past tiles still on screen.
    // If those alone exceed the limit, the list stays longer than it.
    for (int i = 0; shownOrder_.size() > held && i < shownOrder_.size();) {
        const int index = shownOrder_.at(i);
        if (tileAt(index)) {
            ++i;  // still on screen
            continue;
        }
        // This also pauses a load under way; an item whose picture could not be loaded again keeps
        // it.
        items_.at(index)->releasePhoto();
        shownOrder_.removeAt(i);
    }
}

void ThumbnailGrid::track(ThumbnailTile* tile, const std::shared_ptr<Project>& item)
{
    item->removeListeners(tile);
    // The tile may show another item by the time the load ends: it then ignores it.
    std::weak_ptr<Project> weak = item;
    // The item itself stores this callback, so a shared_ptr in it would keep the item alive for as
    // long as it is listened to.
    auto ended = [tile, weak](const ThumbnailEvent&) {
        const auto item = weak.lock();
        if (!item)
            return;
        item->removeListeners(tile);
        // The face follows the picture, not the event type: after a failed load an older picture
        // still shows.
        if (tile->item_ == item)
            tile->showFace(item->hasPhoto() ? ThumbnailTile::Face::Thumbnail : ThumbnailTile::Face::NoThumbnail);
    };
    item->listen<ThumbnailEvent>(ThumbnailEvent::COMPLETE, tile, ended);
    item->listen<ThumbnailEvent>(ThumbnailEvent::IO_ERROR, tile, ended);
}

void ThumbnailGrid::tap(int index)
{
    if (!answersTaps(index))
        return;
    // Marked before the callback runs, so a quick second tap cannot open the item twice.
    states_[index].tapped = true;
    if (ThumbnailTile* tile = tileAt(index)) {
        tile->setBadge(false);
        tile->setPressed(false);
    }
    if (tapped)
        tapped(items_.at(index));
}

void ThumbnailGrid::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, as when a minimised window returns; they
    // neither reset taps nor rebind.
    if (!hidden_ || event->spontaneous())
        return;
    // Must be false before the binds below, or bind() would start no load.
    hidden_ = false;
    // Back on screen: every tile answers again and the paused loads go on.
    for (State& s : states_)
        s = State{};
    for (int i = 0; i < items_.size(); ++i)
        if (ThumbnailTile* tile = tileAt(i))
            bind(tile, i);
}

void ThumbnailGrid::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    hidden_ = true;
    // Items with a finished or unstarted thumbnail keep their status.
    for (const auto& item : std::as_const(items_))
        if (item->thumbnailStatus == Project::LOADING)
            item->pauseThumbnail();
}

bool ThumbnailGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const int index = grid_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            ThumbnailTile* tile = tileAt(index);
            // Only a tile with a picture shrinks under the pointer; one without a thumbnail takes
            // the tap but looks the same.
            if (tile && answersTaps(index) && tile->face() == ThumbnailTile::Face::Thumbnail) {
                pressed_ = tile;
                tile->setPressed(true);
            }
        } else if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::Leave) {
            // Leaving the viewport counts as letting go, so no tile stays shrunk when the release
            // happens elsewhere.
            if (ThumbnailTile* tile = pressed_)
                tile->setPressed(false);
            pressed_ = nullptr;
        }
    }
    // The press is only watched, never consumed, so the grid still gets it and can raise
    // itemTapped.
    return QWidget::eventFilter(watched, event);
}
