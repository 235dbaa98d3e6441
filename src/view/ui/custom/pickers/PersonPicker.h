#pragma once

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <functional>

class QScrollArea;

// One person a picker offers: a child or a teacher by id, with the name the search reads.
// An entry that selects all stands for every other entry (the "all" tile).
struct PickerEntry {
    int id = 0;
    QString name;
    QPixmap photo;  // drawn by the default tile only
    bool selectsAll = false;
};

// A grid of person tiles, a fixed number to a row (square, a row's share of the width
// each), in a thin black frame, scrolling vertically: the child selections of the modules
// and the teacher choice of tagging. The picker keeps the selection (one person, or any
// number), an optional entry that selects all, and a search that shows only the people
// whose name holds the text. Tiles are the host's (a child tile, say) or a plain photo and
// name; the picker tells a tile whether it is selected and reports taps with tapped().
class PersonPicker : public QWidget {
    Q_OBJECT
public:
    enum class Selection { Single, Multiple };

    // Makes the tile of entries()[index] (parented by the picker). The styler shows a tile
    // selected or not.
    using TileFactory = std::function<QWidget*(int index)>;
    using TileStyler = std::function<void(QWidget* tile, bool selected)>;

    explicit PersonPicker(QWidget* parent = nullptr);

    // Takes effect at the next setEntries.
    void setTileRenderer(TileFactory factory, TileStyler styler);
    void setColumns(int columns);
    int columns() const { return columns_; }
    void setSelectionMode(Selection mode) { mode_ = mode; }
    Selection selectionMode() const { return mode_; }

    // Replaces the people and makes their tiles anew, in the given order; the selection
    // keeps those still offered.
    void setEntries(const QList<PickerEntry>& entries);
    const QList<PickerEntry>& entries() const { return entries_; }
    // Every tile in entry order, those the search hides too.
    const QList<QWidget*>& tiles() const { return tiles_; }
    QWidget* tileAt(int index) const { return tiles_.value(index); }

    // The selected ids, in the order they were chosen (all at once: in entry order); never
    // the id of the entry that selects all.
    const QList<int>& selectedIds() const { return selected_; }
    // Ids that are not offered are left out; one at most when a single person is picked.
    void setSelectedIds(const QList<int>& ids);
    bool isSelected(int id) const { return selected_.contains(id); }
    // True when every person is selected (and there is one at least).
    bool allSelected() const;
    void selectAll(bool on);
    // What a tap on the tile of entries()[index] does to the selection, then tapped().
    void tap(int index);

    // Shows only the people whose name holds the text, any case, in their order (the entry
    // that selects all hides while a text is set). Hidden people keep their selection.
    void setSearchText(const QString& text);
    const QString& searchText() const { return search_; }
    // The entries shown, in grid order.
    QList<int> shownIndexes() const;
    QScrollArea* scroller() const { return scroller_; }

signals:
    // After a tap has changed the selection.
    void tapped(int index);
    void selectionChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restyle();
    void placeTiles();
    bool shows(const PickerEntry& entry) const;

    QList<PickerEntry> entries_;
    QList<QWidget*> tiles_;
    QList<int> selected_;
    TileFactory factory_;
    TileStyler styler_;
    QString search_;
    QScrollArea* scroller_;
    QWidget* grid_;
    Selection mode_ = Selection::Multiple;
    int columns_ = 3;
    QPoint pressPos_;
    QWidget* pressed_ = nullptr;
};

// A picker whose tiles are all of one kind, for hosts that reach into them.
template <class Tile>
class TilePicker : public PersonPicker {
public:
    using PersonPicker::PersonPicker;
    QList<Tile*> items() const
    {
        QList<Tile*> out;
        for (QWidget* tile : tiles())
            out.append(static_cast<Tile*>(tile));
        return out;
    }
};
