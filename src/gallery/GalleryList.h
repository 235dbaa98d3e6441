#pragma once

#include "gallery/Media.h"
#include "view/ui/custom/base/ViewPanel.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <optional>

class GalleryItem;
class GroupedGrid;
class ImageButton;
class MyDropDownList;
class QCheckBox;
class QLabel;

// The gallery list (state 0): the category drop-down, the select-all box and the grid of
// cells, three to a row, made only for the rows on screen. Browse mode opens an item on a
// tap (or its tagged children on a tap of its tag mark); selection mode ticks items for an
// edit or a deletion. Only the teacher's own items that the server holds can be ticked: the
// items of other teachers and the uploads not yet registered never are. The ticked items are
// a set. Raises on itself: GET_LIST (searchVars offset: a page asked by the paging watch or by
// a new category), SELECT_MEDIA_GALLERY (an item to open, or the record of several to edit),
// SHOW_TAG_LIST, DELETE_CONFIRM, UPLOAD (the Browse button) and UPLOAD_RETRY (a tap on an
// upload that failed).
class GalleryList : public ViewPanel {
    Q_OBJECT
public:
    static constexpr int PAGE = 30;
    static constexpr int BROWSE_MODE = 1;
    static constexpr int EDIT_MODE = 2;

    GalleryList(ViewBase* parentView, QWidget* group, int stateIndex);

    void createHeader() override;
    void rescale() override;
    // Keeps the empty month's words over the grid's viewport.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The categories, the one with that id chosen (else the first); never a teacher's choice.
    void setCategories(const QList<Category>& categories, int selectedId);
    int chosenCategoryId() const;

    // Adds the items no cell shows yet (in list order) and binds the shown ones again; the
    // paging watch is armed while the total is above the items shown. An empty list shows
    // the empty text.
    void showMedia(const QList<Media>& items, int total);
    // The grid made again from the list, in its order.
    void reloadMedia(const QList<Media>& items, int total);
    // One item bound again where it is shown.
    void updateItem(const Media& item);
    // The cell of the item `id` shows `item` from now on (a registered upload: the server's
    // item in place of the pending one).
    void replaceItem(int id, const Media& item);
    // The grid shows its first row.
    void scrollToTop();
    void setCenterAdmin(bool admin) { centerAdmin_ = admin; }
    // Ids of the items shown, in grid order.
    QList<int> shownIds() const;
    int shownCount() const;

    int mode() const { return mode_; }
    void setMode(int mode);
    // The select-all box as the teacher uses it.
    void setAllTicked(bool ticked);
    // A tap on a cell's thumbnail or box in selection mode.
    void toggle(int id);
    // The ticked ids in grid order.
    QList<int> tickedIds() const;
    bool isTicked(int id) const { return ticked_.contains(id); }
    // Makes what Edit opens: the one ticked item itself, or the record of several (their ids,
    // and the caption and tags they all share). Nothing when none is ticked.
    std::optional<Media> editRecord() const;
    // Builds what several items have in common: the caption when they all have it, the tags
    // every one of them has (shared when shared on every one).
    static Media commonRecord(const QList<Media>& items);

    // The cell showing the item, while its row is on screen.
    GalleryItem* cellOf(int id) const;
    void setUploadProgress(int id, int percent);
    void setConverting(int id, bool busy);
    void setFailed(int id);

    GroupedGrid* grid() const { return grid_; }
    MyDropDownList* categoryList() const { return categories_; }
    QCheckBox* selectAllBox() const { return selectAll_; }
    QLabel* emptyLabel() const { return empty_; }
    ImageButton* browseButton() const { return browse_; }
    ImageButton* editButton() const { return edit_; }
    ImageButton* deleteButton() const { return delete_; }
    void setBrowseEnabled(bool enabled);

    // The grid's paging restarts at the first page.
    void restart();
    void cleanUp();

    // A tap on the cell of the record at `index`, at the part the press landed on.
    void onCellTapped(int index, int hit);

private:
    bool tickable(const Media& item) const { return !item.readOnly && !item.isLocal() && item.id > 0; }
    std::optional<Media> itemOf(int id) const;
    void bind(QWidget* cell, const QVariant& item);
    void refreshButtons();
    void refreshCells();
    void raise(const QString& type, std::optional<Media> item = std::nullopt, QVariantMap vars = {});

    MyDropDownList* categories_;
    QCheckBox* selectAll_;
    GroupedGrid* grid_;
    QLabel* empty_;
    ImageButton* browse_ = nullptr;
    ImageButton* edit_ = nullptr;
    ImageButton* delete_ = nullptr;
    QHash<int, int> indexOf_;  // id -> place in the grid
    QSet<int> ticked_;
    QHash<int, int> progress_;
    QSet<int> converting_;
    int mode_ = BROWSE_MODE;
    bool centerAdmin_ = false;
    bool browseEnabled_ = true;
};
