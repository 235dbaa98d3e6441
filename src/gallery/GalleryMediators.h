#pragma once

#include "framework/Mediator.h"
#include "gallery/Media.h"

#include <QPointer>

#include <functional>

class AttachmentPicker;
class ClassEvent;
class DeleteMediaPopup;
class GalleryUploads;
class GalleryDetails;
class GalleryEdit;
class GalleryList;
class GalleryEvent;
class GalleryModel;
class GalleryView;
class MediaSharedListPopup;
class ConfirmationPopup;

// The gallery screen: opens on the list with the current month; a class switch empties the
// list and loads the new class's first page.
class GalleryMediator : public Mediator {
    Q_OBJECT
public:
    GalleryMediator(GalleryView* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

    // The question before a deletion, over `over`: `ok` after OK; `cancelled` after the close
    // image or a close without an answer (the back key).
    static DeleteMediaPopup* askDelete(QWidget* over, std::function<void()> ok, std::function<void()> cancelled);

private:
    GalleryView* screen() const;
    GalleryModel& model_;
};

// The list: the held list at once and the changes since its newest item, or the first page
// under the busy indicator; the next page at the end of the grid; a new category from its
// first page; other teachers' items read-only; an item opened, or several edited; the tagged
// children's popup (the roster loaded first when the tags carry no names); the ticked items
// deleted after the question, a failed deletion told with the selection kept. Browse (in the
// current month, while the main screen runs the uploads) picks photos and videos, which go in
// front of the grid and into the uploads of the shown class and category; the cells of
// pending items show their progress and then the registered item; a failed one asks whether
// to try again or to drop it.
class GalleryListMediator : public Mediator {
    Q_OBJECT
public:
    GalleryListMediator(GalleryList* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

    // Marks the items of other teachers read-only.
    static void markReadOnly(QList<Media>& items, int teacherId);
    // The items picked on the device and not yet registered.
    static int pendingCount(const QList<Media>& items);

private:
    GalleryList* panel() const;
    GalleryView* screen() const;
    void askPage(int offset);
    void show();
    void openTags(const Media& item);
    GalleryUploads* uploads();
    void refreshBrowse();
    void browse();
    void addPicked(const QStringList& files);
    void showPending();
    void askRetry(const Media& item);
    void followUploads();
    void onGetList(const GalleryEvent& e);
    void onSelectMedia(const GalleryEvent& e);
    void onShowTagList(const GalleryEvent& e);
    void onDeleteConfirm(const GalleryEvent& e);
    void onRosterLoaded(const ClassEvent& e);
    void onRosterNotLoaded(const ClassEvent& e);
    void onListLoaded(const GalleryEvent& e);
    void onListFailed(const GalleryEvent& e);
    void onDeleted(const GalleryEvent& e);

    GalleryModel& model_;
    AttachmentPicker* picker_ = nullptr;
    QPointer<ConfirmationPopup> retry_;
    QPointer<MediaSharedListPopup> tags_;
    QPointer<DeleteMediaPopup> confirm_;
    bool waitingRoster_ = false;
    bool categoryTaken_ = false;
    bool leaving_ = false;  // onRemove runs: the grid is not drawn again
};

// The details: the model's open item, numbered in list order, stepped without wrapping; a
// caption, a rotation, a deletion or an approval sent and, when it fails, the item shown as
// the model still holds it, with the command's text in a popup.
class GalleryDetailMediator : public Mediator {
    Q_OBJECT
public:
    GalleryDetailMediator(GalleryDetails* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    GalleryDetails* panel() const;
    GalleryView* screen() const;
    void show();
    void stepTo(int index);
    void onEdit(const GalleryEvent& e);
    void onDeleteConfirm(const GalleryEvent& e);
    // A rotation or an approval done: the list's cell and the details show the item anew.
    void onChanged(const GalleryEvent& e);
    void onChangeFailed(const GalleryEvent& e);
    void onDeleted(const GalleryEvent& e);
    void onDeleteFailed(const GalleryEvent& e);

    GalleryModel& model_;
    QPointer<DeleteMediaPopup> confirm_;
};

// The editor: the open item (or the record of several) and the class roster, loaded when
// missing; an edit of several items is asked about first; the save's ending returns to the
// list (several) or the details (one), a failure is told and the editor kept.
class GalleryEditMediator : public Mediator {
    Q_OBJECT
public:
    GalleryEditMediator(GalleryEdit* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    GalleryEdit* panel() const;
    GalleryView* screen() const;
    void send(const Media& record);
    void onRosterLoaded(const ClassEvent& e);
    void onRosterFailed(const ClassEvent& e);
    // Tick: one item is sent at once; several after the teacher confirms.
    void onEdit(const GalleryEvent& e);
    void onEditDone(const GalleryEvent& e);
    void onEditFailed(const GalleryEvent& e);

    GalleryModel& model_;
    QPointer<ConfirmationPopup> confirm_;
};
