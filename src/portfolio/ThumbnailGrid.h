#pragma once

#include "portfolio/Project.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class GroupedGrid;
class Spinner;

// One tile of a thumbnail grid (the e-project work list, the e-learning documents): a busy
// spinner while its item's picture loads, then the picture or, when there is none to be had,
// the white "No Thumbnail" face; the item's date along the bottom and the "new" badge.
class ThumbnailTile : public QWidget {
    Q_OBJECT
public:
    enum class Face { Spinner, Thumbnail, NoThumbnail };

    explicit ThumbnailTile(QWidget* parent = nullptr);

    Face face() const { return face_; }
    bool hasBadge() const { return badge_; }
    bool isPressed() const { return pressed_; }
    Spinner* spinner() const { return spinner_; }
    const std::shared_ptr<Project>& item() const { return item_; }
    // The rectangle the picture or the white box is drawn in.
    QRect pictureRect() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    friend class ThumbnailGrid;
    void show(const std::shared_ptr<Project>& item, bool badge);
    void showFace(Face face);
    void setPressed(bool pressed);
    void setBadge(bool badge);
    void release();

    std::shared_ptr<Project> item_;
    Face face_ = Face::Spinner;
    bool badge_ = false;
    bool pressed_ = false;
    Spinner* spinner_;
};

// A scrolling grid of portfolio items, three tiles to a row and five rows to the view, on the
// toolkit's grid (tiles exist only for the rows on screen). A tile's picture is asked for
// when its row first comes into view; loads still running when the grid leaves the screen
// are paused, and when it shows again they resume and every tile answers taps again. A tap
// on a tile whose picture or no-thumbnail face shows answers once: its badge goes and
// `tapped` runs with the item.
//
// Only the pictures of the items shown last, SCREENS_HELD screens of tiles, are held: an item
// further back lets its picture go (or its load pause) and loads it again when it shows.
class ThumbnailGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int SCREENS_HELD = 4;

    explicit ThumbnailGrid(QWidget* parent = nullptr);
    ~ThumbnailGrid() override;

    void setItems(const QList<std::shared_ptr<Project>>& items);
    void clear();
    const QList<std::shared_ptr<Project>>& items() const { return items_; }
    int count() const { return int(items_.size()); }

    std::function<void(const std::shared_ptr<Project>&)> tapped;

    GroupedGrid* grid() const { return grid_; }
    // The tile showing the item at `index` while its row is on screen, else null.
    ThumbnailTile* tileAt(int index) const;
    // Whether the item's tile still answers a tap.
    bool answersTaps(int index) const;
    // What the grid does when a tap lands on the item's tile (tests tap through this too).
    void tap(int index);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct State {
        bool tapped = false;
    };
    void bind(ThumbnailTile* tile, int index);
    void track(ThumbnailTile* tile, const std::shared_ptr<Project>& item);
    // Lets the items shown longest ago go, down to the held screens.
    void letGoOfOldPictures();

    GroupedGrid* grid_;
    QList<std::shared_ptr<Project>> items_;
    QList<State> states_;
    QList<int> shownOrder_;  // indices of the items bound, the latest last
    QPointer<ThumbnailTile> pressed_;
    bool hidden_ = false;
};
