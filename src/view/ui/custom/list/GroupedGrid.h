#pragma once

#include "view/ui/custom/list/PagingWatch.h"
#include "view/ui/custom/list/Scrolling.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QVariant>
#include <QVector>

#include <functional>

// A scrolling grid of records, a fixed number of cells to a row, in sections that each
// start on a row of their own under a header (the gallery's months). Like the lazy list it
// makes cells only for the rows on screen and reuses them as rows scroll out and in, so a
// long album scrolls as fast as a short one; a cell is bound to its record each time it
// comes into view. The paging watch is the lazy list's (LazyLoadingEvent::LOAD on the grid).
class GroupedGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Makes an empty cell or header widget (parented to the grid's viewport by the grid).
    using WidgetFactory = std::function<QWidget*()>;
    // Shows a record in a cell; `index` is the record's place in the grid.
    using CellBinder = std::function<void(QWidget* cell, const QVariant& item, int index)>;
    using HeaderBinder = std::function<void(QWidget* header, const QString& title)>;
    // The title of the section a record belongs to; consecutive records with the same title
    // make one section, and an empty title gives a section without a header.
    using SectionKey = std::function<QString(const QVariant& item)>;

    explicit GroupedGrid(QWidget* parent = nullptr);
    ~GroupedGrid() override;

    // Without a renderer a cell is a framed label of the record's "label" (or text) and a
    // header a grey band with the title; widgets made earlier are dropped.
    void setCellRenderer(WidgetFactory factory, CellBinder binder);
    void setHeaderRenderer(WidgetFactory factory, HeaderBinder binder);
    // Regroups the records held; without a key the grid is one section without a header.
    void setSectionKey(SectionKey key);

    void setColumns(int columns);
    int columns() const { return columns_; }
    // The cell height is the view's height over this many rows; 0 (the default) gives square
    // cells.
    void setRowsPerView(int rows);
    void setHeaderHeight(int pixels);
    int headerHeight() const { return headerHeight_; }
    QSize cellSize() const;

    int count() const { return int(items_.size()); }
    QVariant itemAt(int index) const;
    void addItems(const QVariantList& items);
    // Replaces one record and binds its cell again when it is on screen.
    void setItemAt(int index, const QVariant& item);
    // Removes every record; the paging offset stays.
    void clear();

    int sectionCount() const { return int(sections_.size()); }
    QString sectionTitle(int section) const;
    int sectionOf(int index) const;

    // The cell that shows `index` while its row is on screen, else null.
    QWidget* cellAt(int index) const { return activeCells_.value(index); }
    // The header of a section while it is on screen, else null.
    QWidget* headerAt(int section) const { return activeHeaders_.value(section); }
    // Number of cell widgets that exist (those on screen plus the spare ones).
    int cellWidgetCount() const { return int(activeCells_.size() + spareCells_.size()); }
    // The record under a point of the viewport, or -1 (a header, a gap or nothing).
    int indexAt(const QPoint& viewportPos) const;
    // The top of the record's row in the content.
    int rowTop(int index) const;
    void scrollToIndex(int index);
    void scrollToEnd();

    // The end-of-grid watch: the host arms it after each page; LOAD is raised on the grid.
    PagingWatch& paging() { return paging_; }

    QSize sizeHint() const override;

signals:
    // A tap on a cell outside any of its buttons (not the end of a drag).
    void itemTapped(int index, QWidget* cell);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // A row of the content: a section's header or up to `columns` of its records.
    struct Row {
        int top = 0;
        int height = 0;
        int section = 0;
        int first = -1;  // the first record of a cell row; -1 for a header
        int count = 0;
    };
    struct Section {
        QString title;
        int first = 0;
        int count = 0;
    };

    void regroup();
    void buildRows();
    void followScroll(int value);
    void relayout(bool rebindAll);
    int rowAt(int contentY) const;
    int cellHeight() const;
    QWidget* take(QVector<QWidget*>& spare, const WidgetFactory& factory);
    void dropWidgets();

    QVariantList items_;
    QVector<Section> sections_;
    QVector<Row> rows_;
    QVector<int> rowOfItem_;
    WidgetFactory cellFactory_;
    CellBinder cellBinder_;
    WidgetFactory headerFactory_;
    HeaderBinder headerBinder_;
    SectionKey sectionKey_;
    QHash<int, QWidget*> activeCells_;
    QHash<int, QWidget*> activeHeaders_;
    QVector<QWidget*> spareCells_;
    QVector<QWidget*> spareHeaders_;
    int columns_ = 3;
    int rowsPerView_ = 0;
    int headerHeight_ = 0;
    int contentHeight_ = 0;
    int placedTop_ = 0;  // the scroll value the widgets on screen were placed for
    PagingWatch paging_;
    TapWatch taps_;
};
