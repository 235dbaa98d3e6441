/*
 * Lays people out as tiles in a scrolling grid and turns taps on them into a selection. entries_
 * and tiles_ run in parallel, so one index serves both, while selected_ holds ids and survives a
 * change of entries. Changes to the selection go through setSelectedIds(), which filters the ids,
 * restyles the tiles and then emits the signal. Mouse events reach eventFilter() first, which
 * decides what is a tap and calls tap(). New entries, columns, search texts and viewport sizes end
 * in placeTiles().
 */
#include "view/ui/custom/pickers/PersonPicker.h"

#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/list/Scrolling.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The plain tile: the photo above the name, grey while selected.
class PersonTile : public QWidget {
public:
    // The name is only painted, so it is also set as the accessible name for screen readers.
    explicit PersonTile(const PickerEntry& entry) : entry_(entry) { setAccessibleName(entry.name); }
    void setSelected(bool on)
    {
        selected_ = on;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), selected_ ? Ui::colour(0xDDDDDD) : Ui::colour(0xFFFFFF));
        p.setPen(Ui::colour(0xCCCCCC));
        // A one-pixel outline is drawn one pixel beyond the rectangle's size; without the cut its
        // right and bottom edges would fall outside the tile.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        const int nameHeight = height() / 4;
        // In a tile of 120 by 120 the name takes the lowest 30 pixels and the photo box is 80 by
        // 80, starting at (20, 10).
        const QRect photoBox = rect().adjusted(width() / 6, height() / 12, -width() / 6, -nameHeight);
        if (!entry_.photo.isNull()) {
            const QPixmap scaled = entry_.photo.scaled(photoBox.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            p.drawPixmap(photoBox.center() - scaled.rect().center(), scaled);
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(Ui::colour(0xE6E6E6));
            // Without a photo a grey circle as wide as the box's shorter side takes its place.
            const int side = qMin(photoBox.width(), photoBox.height());
            p.drawEllipse(QRect(photoBox.center() - QPoint(side / 2, side / 2), QSize(side, side)));
        }
        p.setPen(Qt::black);
        p.setFont(Ui::font(20));
        const QRect nameBox(0, height() - nameHeight, width(), nameHeight);
        // The 4 pixels left free at either side are the 8 taken off the width for shortening the
        // name.
        p.drawText(nameBox.adjusted(4, 0, -4, 0), Qt::AlignCenter,
                   p.fontMetrics().elidedText(entry_.name, Qt::ElideRight, nameBox.width() - 8));
    }

private:
    PickerEntry entry_;
    bool selected_ = false;
};

}  // namespace

PersonPicker::PersonPicker(QWidget* parent) : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(Ui::px(15), Ui::px(10), Ui::px(15), Ui::px(15));
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(1);
    QPalette pal = frame->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    frame->setPalette(pal);
    auto* inFrame = new QVBoxLayout(frame);
    inFrame->setContentsMargins(1, 1, 1, 1);
    scroller_ = new QScrollArea(frame);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_ = new QWidget;
    // The scroll area takes ownership of the grid. It is not set to resize its widget, so
    // placeTiles() must size the grid itself.
    scroller_->setWidget(grid_);
    // The tiles' side follows the viewport's width, known only once the layout has sized it.
    scroller_->viewport()->installEventFilter(this);
    inFrame->addWidget(scroller_);
    outer->addWidget(frame);
}

void PersonPicker::setTileRenderer(TileFactory factory, TileStyler styler)
{
    factory_ = std::move(factory);
    styler_ = std::move(styler);
}

void PersonPicker::setColumns(int columns)
{
    // At least 1, since placeTiles() divides by it.
    columns_ = qMax(1, columns);
    placeTiles();
}

void PersonPicker::setEntries(const QList<PickerEntry>& entries)
{
    // Later: a tap's listeners may set new entries while the tapped tile's event runs.
    for (QWidget* tile : std::as_const(tiles_)) {
        tile->hide();
        // Deletion waits for the event loop, so the filter goes now and the old tiles' remaining
        // events no longer reach the picker.
        tile->removeEventFilter(this);
        tile->deleteLater();
    }
    tiles_.clear();
    // The pressed tile is about to be deleted; a release that follows must not match it.
    pressed_ = nullptr;
    entries_ = entries;
    for (int i = 0; i < entries_.size(); ++i) {
        // entries_ is already replaced here, so a host's factory can look up entries() at the
        // index it is given.
        QWidget* tile = factory_ ? factory_(i) : new PersonTile(entries_.at(i));
        tile->setParent(grid_);
        tile->installEventFilter(this);
        tile->show();
        tiles_.append(tile);
    }
    // Filters the old selection against the new entries: with 2 and 5 chosen and 5 no longer
    // offered, 2 stays and selectionChanged() is emitted. The call is needed even when nothing
    // drops out, as it also styles the new tiles.
    setSelectedIds(QList<int>(selected_));
    placeTiles();
}

void PersonPicker::setSelectedIds(const QList<int>& ids)
{
    QList<int> kept;
    // The outer loop runs over the ids, which keeps the caller's order, and repeats are dropped:
    // 5, 2, 5, 9 with 9 not offered becomes 5, 2, and for a single choice just 5.
    for (int id : ids)
        for (const PickerEntry& e : entries_)
            if (!e.selectsAll && e.id == id && !kept.contains(id))
                kept.append(id);
    if (mode_ == Selection::Single && kept.size() > 1)
        kept = {kept.first()};
    // The order counts too: the same ids in another order are a change.
    const bool changed = kept != selected_;
    selected_ = kept;
    // Tiles and selected_ are up to date before listeners hear of the change.
    restyle();
    if (changed)
        emit selectionChanged();
}

bool PersonPicker::allSelected() const
{
    int people = 0;
    for (const PickerEntry& e : entries_) {
        if (e.selectsAll)
            continue;
        ++people;
        if (!selected_.contains(e.id))
            return false;
    }
    return people > 0;
}

void PersonPicker::selectAll(bool on)
{
    // While a single person is picked, setSelectedIds() cuts the full list to its first person.
    QList<int> ids;
    if (on)
        for (const PickerEntry& e : entries_)
            if (!e.selectsAll)
                ids.append(e.id);
    setSelectedIds(ids);
}

void PersonPicker::tap(int index)
{
    if (index < 0 || index >= entries_.size())
        return;
    // The entry is read only before setSelectedIds() is called, because a listener may replace
    // entries_ and end the reference.
    const PickerEntry& entry = entries_.at(index);
    if (entry.selectsAll) {
        // With some people selected the tap adds the rest; only a full selection is cleared. For a
        // single choice the tile changes nothing, yet tapped() still follows.
        if (mode_ == Selection::Multiple)
            selectAll(!allSelected());
    } else if (selected_.contains(entry.id)) {
        QList<int> ids = selected_;
        ids.removeAll(entry.id);
        setSelectedIds(ids);
    } else {
        // A single choice replaces the previous person; otherwise the id goes to the end, which
        // keeps the order of choosing.
        setSelectedIds(mode_ == Selection::Single ? QList<int>{entry.id} : selected_ + QList<int>{entry.id});
    }
    emit tapped(index);
}

void PersonPicker::restyle()
{
    // Worked out once before the loop, since it walks through the entries itself.
    const bool all = allSelected();
    for (int i = 0; i < tiles_.size(); ++i) {
        const PickerEntry& e = entries_.at(i);
        const bool on = e.selectsAll ? all : selected_.contains(e.id);
        // A host's styler comes first. Host tiles without one are left as they are, because the
        // cast below holds only for tiles made as PersonTile.
        if (styler_)
            styler_(tiles_.at(i), on);
        else if (!factory_)
            static_cast<PersonTile*>(tiles_.at(i))->setSelected(on);
    }
}

bool PersonPicker::shows(const PickerEntry& entry) const
{
    if (search_.isEmpty())
        return true;
    return !entry.selectsAll && entry.name.contains(search_, Qt::CaseInsensitive);
}

void PersonPicker::setSearchText(const QString& text)
{
    // A text of blanks alone becomes empty and so shows everyone again.
    search_ = text.trimmed();
    placeTiles();
    // Back to the top, as the matches are placed from the first row on.
    scroller_->ensureVisible(0, 0);
}

QList<int> PersonPicker::shownIndexes() const
{
    QList<int> out;
    for (int i = 0; i < entries_.size(); ++i)
        if (shows(entries_.at(i)))
            out.append(i);
    return out;
}

void PersonPicker::placeTiles()
{
    const int width = scroller_->viewport()->width();
    const double side = double(width) / columns_;
    // Counts only the shown tiles, so hidden ones leave no holes in the grid.
    int n = 0;
    for (int i = 0; i < tiles_.size(); ++i) {
        QWidget* tile = tiles_.at(i);
        if (!shows(entries_.at(i))) {
            tile->hide();
            continue;
        }
        const int column = n % columns_;
        const int row = n / columns_;
        const int x = int(side * column);
        const int y = int(side * row);
        // The size is the distance to the next tile's rounded edge, so neighbours meet without
        // gaps: a width of 100 in 3 columns gives tiles 33, 33 and 34 wide.
        tile->setGeometry(x, y, int(side * (column + 1)) - x, int(side * (row + 1)) - y);
        tile->show();
        ++n;
    }
    // Rounds up to count a partly filled row: 7 tiles in 3 columns make 3 rows, no tiles make 0.
    const int rows = (n + columns_ - 1) / columns_;
    grid_->resize(width, int(side * rows));
}

bool PersonPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == scroller_->viewport()) {
        // The resize only triggers the placing; the event itself still goes on to the viewport.
        if (event->type() == QEvent::Resize)
            placeTiles();
        return QWidget::eventFilter(watched, event);
    }
    auto* tile = qobject_cast<QWidget*>(watched);
    if (!tile || !tiles_.contains(tile))
        return QWidget::eventFilter(watched, event);
    // The picker owns the selection: a tile's own tap handling never runs.
    if (event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        // A press with another button forgets an earlier one, so its release cannot count as a
        // tap.
        pressed_ = e->button() == Qt::LeftButton ? tile : nullptr;
        // Kept in screen coordinates, because a tile moves along with the scrolled grid and a
        // position within it would hide the drag.
        pressPos_ = e->globalPosition().toPoint();
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* e = static_cast<QMouseEvent*>(event);
        const bool wasPressed = pressed_ == tile;
        pressed_ = nullptr;
        // Press and release must be on the same tile with the left button, the release inside it,
        // and isTap() must accept the two positions; otherwise the release is swallowed without
        // effect.
        if (wasPressed && e->button() == Qt::LeftButton && tile->rect().contains(e->position().toPoint()) &&
            isTap(pressPos_, e->globalPosition().toPoint(), scroller_->viewport()))
            tap(int(tiles_.indexOf(tile)));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
