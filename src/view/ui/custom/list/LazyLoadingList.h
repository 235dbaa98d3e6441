#pragma once

#include "view/ui/custom/list/ListRowModel.h"
#include "view/ui/custom/list/PagingWatch.h"
#include "view/ui/custom/list/Scrolling.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QPointer>
#include <QVector>

#include <functional>

// The scrolling list of a paged list (news, message threads, announcements). The host adds
// one record per row; the list shows them with recycled row widgets (only the rows on
// screen exist), so thousands of rows scroll as fast as twenty. When the host has armed the
// end-of-list watch and the user scrolls to the very end, the list disarms it, advances its
// paging offset by one page and raises LazyLoadingEvent::LOAD on itself.
class LazyLoadingList : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int PAGE_SIZE = PagingWatch::DEFAULT_PAGE_SIZE;

    // Makes an empty row widget (parented to the list's viewport by the list).
    using RowFactory = std::function<QWidget*()>;
    // Shows a record in a row widget; `index` is the row's place in the list (for striping).
    using RowBinder = std::function<void(QWidget* row, const QVariant& item, int index)>;

    explicit LazyLoadingList(QWidget* parent = nullptr);
    ~LazyLoadingList() override;

    // Replaces how rows look; rows made earlier are dropped. Without it a row is a one-line
    // label of the record's "label" (or text).
    void setRowRenderer(RowFactory factory, RowBinder binder);
    // Height of every row in pixels; by default the size hint of the first row made.
    void setRowHeight(int pixels);
    int rowHeight() const;
    // Rows as high as their content at the list's width (a daily log with its updates):
    // each row is measured when it is first shown (its height for the width, else its size
    // hint); rows not shown yet count as rowHeight() until then. A shown row whose content
    // grows calls updateGeometry() and is measured again.
    void setRowsSizedByContent(bool on);
    // The top of row `index` in the list's content (its scroll position).
    int rowTop(int index) const;
    // What a row shows, as one text: two rows of one key look the same (the same record,
    // unchanged; a binder that reads the row's index puts it in the key). With a key,
    // replaceItems keeps a row widget on screen bound to a row of its key, and a row sized by
    // content keeps the height measured for its key at the list's width until the width, the
    // scale or the renderer changes or the list is cleared.
    using RowKey = std::function<QString(const QVariant& item)>;
    void setRowKey(RowKey key);

    int count() const { return model_.size(); }
    QVariant getItemAt(int index) const;
    // Rows are laid out (and the scroll range set) once, when the event loop next turns or
    // at the next rowWidgetAt/scrollToIndex/scrollToEnd, however many were added; a page is
    // best given in one addItems.
    void addItem(const QVariant& item);
    void addItems(const QVariantList& items);
    // Appends `count` rows whose records `make` gives (with 0 .. count-1) only as each row is
    // first shown or read, so a long list opens as fast as a short one.
    void addItemsMade(int count, std::function<QVariant(int)> make);
    void addItemAt(const QVariant& item, int index);
    QVariant removeItemAt(int index);
    // Removes every row; the paging offset stays (a filter or a deletion redisplays rows
    // that are already loaded).
    void clear();
    // The rows become `items`, shown from the top (a filter of the rows): as clear() and
    // addItems(), but with a row key only what changed is bound and measured (see setRowKey).
    void replaceItems(const QVariantList& items);

    // true arms the end-of-list watch (once, however often it is armed), false disarms it.
    void setIsCheckPropertyChange(bool armed) { paging_.setArmed(armed); }
    bool isCheckPropertyChange() const { return paging_.armed(); }

    // The records a LOAD asks for and the step of its offset (PAGE_SIZE unless set).
    void setPageSize(int records) { paging_.setPageSize(records); }
    int pageSize() const { return paging_.pageSize(); }

    // The paging offset of the last LOAD (0 before the first).
    int offset() const { return paging_.offset(); }
    // The host asks for a first page again (e.g. after a class switch): the next LOAD then
    // asks for the page after it.
    void resetOffset() { paging_.reset(); }
    // The page of the last LOAD did not arrive: the next LOAD asks for it again instead of
    // skipping it.
    void loadFailed() { paging_.failed(); }

    const QAbstractItemModel* model() const { return &model_; }
    // The row widget that shows `index` while it is on screen, else null.
    QWidget* rowWidgetAt(int index);
    int indexAt(const QPoint& viewportPos) const;
    void scrollToIndex(int index);
    void scrollToEnd();
    // Number of row widgets that exist (those on screen plus the spare ones).
    int rowWidgetCount() const { return int(active_.size() + spare_.size()); }

    QSize sizeHint() const override;

signals:
    // A tap on a row outside any of its buttons (not the end of a drag).
    void itemTapped(int index, QWidget* row);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onScrollValue(int value);
    void modelChanged();
    void scheduleLayout();
    void flushLayout();  // runs a scheduled layout now
    void relayout();
    void updateRange();
    void placeRows();
    bool measureRows(int first, int last);
    int heightOf(int index) const;
    int indexAtContentY(int y) const;
    void heightsInserted(int first, int last);
    void forgetHeights();
    void heightsRemoved(int first, int last);
    void forgetKeyedHeights();
    QWidget* takeRowWidget();
    void spareRow(QWidget* row, const QString& key);
    QWidget* takeSpareOf(const QString& key);
    void dropRowWidgets();

    ListRowModel model_;
    RowFactory factory_;
    RowBinder binder_;
    QHash<int, QWidget*> active_;
    QVector<QWidget*> spare_;
    int rowHeight_ = 0;
    bool fixedRowHeight_ = false;
    bool sizedByContent_ = false;
    QVector<int> heights_;       // measured height of each row, 0 until it is shown
    mutable QVector<int> tops_;  // top of each row, and the content height at the end
    mutable bool topsDirty_ = true;
    bool remeasureShown_ = false;  // a shown row asked to be measured again
    bool layoutPending_ = false;
    bool rangePending_ = false;
    bool rebindAll_ = false;
    RowKey key_;
    QHash<QString, int> keyedHeights_;    // key -> height of a row freshly bound to it
    int keyedWidth_ = -1;                 // the width those heights were measured at
    bool replacing_ = false;              // in replaceItems: its model reset keeps the rows
    QHash<QWidget*, QString> spareKeys_;  // the key a spare row widget is still bound to
    PagingWatch paging_;
    TapWatch taps_;
};
