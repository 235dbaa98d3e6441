#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

// Square tiles, a fixed number to a row, filling the grid's width: each tile's side is the
// width over the number of columns less a quarter pixel, tile i at x = side × (i mod columns)
// and y = side × (i div columns). The grid is as high as its rows, follows its width at every
// resize, and owns the tiles it is given.
class SquareTileGrid : public QWidget {
    Q_OBJECT
public:
    explicit SquareTileGrid(int columns = 4, QWidget* parent = nullptr);

    void addTile(QWidget* tile);
    // Deletes every tile.
    void clear();
    QList<QWidget*> tiles() const;
    int count() const { return int(tiles_.size()); }
    int columns() const { return columns_; }

    double side() const { return sideFor(width()); }
    // Tile i's place at the grid's width.
    QRect tileRect(int index) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    double sideFor(int width) const;
    void layOutTiles();

    int columns_;
    QList<QPointer<QWidget>> tiles_;
};
