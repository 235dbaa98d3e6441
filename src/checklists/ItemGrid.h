#pragma once

#include <QList>
#include <QString>
#include <QWidget>

// A grid of checklist items, three to a row: each cell W/3 wide and W/5 high on a light grey
// field (0xF3F3F3) with a black outline, the item's title (two lines at most, centred) in
// the colour of its score. The cells are painted, not widgets, so a sheet of hundreds of
// items opens at once. A tap on a cell, while taps are on, reports its position.
class ItemGrid : public QWidget {
    Q_OBJECT
public:
    struct Cell {
        int id = 0;
        QString title;
        int score = 0;
        // With mixed rows: a full-width row (its text left-aligned) among the cells.
        bool wide = false;
    };

    explicit ItemGrid(QWidget* parent = nullptr);

    // The cells in order, scores 0; `width` is W, the grid's width.
    void setItems(const QList<Cell>& cells, int width);
    // Another width W for the same cells and scores (the sheet was resized).
    void setGridWidth(int width);
    // The grid's shape, before the items: `columns` cells of W/columns wide and W/heightDivisor
    // high (3 and 5 unless set).
    void setShape(int columns, int heightDivisor);
    // One full-width row per cell instead, `rowHeight` high, its text left-aligned.
    void setRows(int rowHeight);
    // Cells and full-width rows (the cells marked wide) in one grid, in their order: the cells
    // fill the columns row by row, and a wide one takes a line of its own, `rowHeight` high.
    void setMixedRows(int rowHeight);
    void setFontFamily(const QString& family) { family_ = family; }
    // The cell at this position takes the score.
    void setScoreAt(int index, int score);
    int count() const { return int(cells_.size()); }
    const Cell& cell(int index) const { return cells_.at(index); }
    // Every cell with this item id takes the score (0: black).
    void setScore(int itemId, int score);
    void clearScores();
    void setTappable(bool on) { tappable_ = on; }
    bool tappable() const { return tappable_; }
    // The cell's place in the grid.
    QRect cellRect(int index) const;
    // The text colour a cell shows now.
    QColor cellColour(int index) const;

    QSize sizeHint() const override;

signals:
    void tapped(int index);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QList<Cell> cells_;
    int width_ = 0;
    bool tappable_ = true;
    int columns_ = 3;
    int heightDivisor_ = 5;
    int rowHeight_ = 0;
    bool mixed_ = false;
    QList<QRect> mixedRects_;
    QString family_;

    bool isRow(int index) const { return rowHeight_ > 0 && (!mixed_ || cells_.at(index).wide); }
    void layoutMixed();
};
