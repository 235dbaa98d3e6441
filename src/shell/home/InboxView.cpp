/*
 * Lays the home tiles out in a scrolling grid, whichever comes first, the list or the width.
 * setInboxTypes() builds at once if the tile size is known; otherwise pending_ leaves it to
 * resizeEvent(). build() replaces the tiles and place() alone sets their geometry, so a later
 * resize moves them without making them anew.
 */
#include "shell/home/InboxView.h"

#include "core/util/ScreenManager.h"
#include "shell/home/InboxItem.h"
#include "view/ui/custom/base/Ui.h"

#include <QResizeEvent>

InboxView::InboxView(QWidget* parent) : QScrollArea(parent), content_(new QWidget)
{
    setObjectName(QStringLiteral("inboxView"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scrolled by touch, wheel and drag; a bar would take width from the third column.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // place() sizes the content itself.
    setWidgetResizable(false);
    content_->setObjectName(QStringLiteral("inboxContent"));
    Ui::setBackground(viewport(), 0xFFFFFF);
    Ui::setBackground(content_, 0xFFFFFF);
    setWidget(content_);
    Ui::enableKineticScrolling(this);
}

void InboxView::setInboxTypes(const InboxList& list)
{
    list_ = list;
    if (tileSize_.isEmpty()) {
        pending_ = true;
        return;
    }
    build();
}

void InboxView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    if (viewport()->width() <= 0)
        return;
    // Read before tileSize_ is set below, or the waiting list would never be built.
    const bool first = tileSize_.isEmpty();
    // Three columns across whatever width the grid gets.
    tileSize_ = QSize(viewport()->width() / 3, ScreenManager::px(200));
    if (first && pending_)
        build();
    else
        place();
}

void InboxView::build()
{
    pending_ = false;
    qDeleteAll(items_);
    items_.clear();
    // A null list counts as empty and clears the grid.
    const int count = list_ ? int(list_->size()) : 0;
    for (int i = 0; i < count; ++i) {
        auto* item = new InboxItem(content_);
        item->setData(list_->at(i));
        // Qt keeps a child hidden when it is added to a parent already visible.
        item->show();
        items_.append(item);
    }
    place();
}

void InboxView::place()
{
    // Tile 4 lands in column 1, row 1.
    for (int i = 0; i < items_.size(); ++i)
        items_[i]->setGeometry((i % 3) * tileSize_.width(), (i / 3) * tileSize_.height(), tileSize_.width(), tileSize_.height());
    // Rounds up: 7 tiles need 3 rows, 0 need none.
    const int rows = (int(items_.size()) + 2) / 3;
    content_->resize(viewport()->width(), rows * tileSize_.height());
}
