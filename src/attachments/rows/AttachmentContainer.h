#pragma once

#include "attachments/Attachment.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

class AttachmentItem;
class QLabel;
class QTimer;
class QVBoxLayout;

// The editable attachment list a composer places under its text: one AttachmentItem per
// attachment, the stored ones of the item first, then each file the teacher adds.
//
// What a host does with it:
// - fills it when it opens an item: reset(), then addExistingAttachments(stored, true);
//   setModule() once (message: InboxType::COMMUNICATION, daily log: InboxType::DAILY_LOG,
//   class news: nothing), setIsDirty(false) at each opening;
// - hands it each picked, captured or recorded file: addAttachmentToList(path, mode, dcodeId);
// - listens on EventDispatcher::of(container) for ATTACHMENT_ITEM_ADDED (after every addition
//   and removal) and UPDATE_ATTACHMENT_CHECKING_PROCESS (a video row started, finished or gave
//   up) and then keeps saving and sending disabled while checkProcessingAndErrorAttachments();
// - forwards the three delete events (they bubble from the container) to the bus; when the
//   server refuses one, it calls deletionFailed(id, text) with the id it forwarded, which puts
//   the row back where it was and shows the text;
// - reads attachments() when it saves, sends or leaves (this cancels video processing);
//   count() when it only needs the number.
//
// A long list is shown in slices: every row, its attachment and its events are there when
// addExistingAttachments (or takeSaved) returns, but after the first few rows each is shown,
// and its thumbnail asked for, a few at a time on the following turns of the event loop, so
// that no turn lays out and decodes the whole list at once. rowsPending() counts the rows not
// shown yet; reset() or the container's end drops what is left.
class AttachmentContainer : public QWidget {
    Q_OBJECT
public:
    explicit AttachmentContainer(QWidget* parent = nullptr);
    ~AttachmentContainer() override;

    // A new attachment of a device file, id -(n + 1) for n attachments shown (or the next
    // lower one no row holds); its row (a video
    // starts its upload at once), then ATTACHMENT_ITEM_ADDED. A path that is not a readable
    // file adds nothing and shows why; false then.
    bool addAttachmentToList(const QString& deviceFile, const QString& mode, const QString& dcodeId);
    // Each attachment with isDraft set to the flag, its row editable when the flag is true,
    // then ATTACHMENT_ITEM_ADDED for each.
    void addExistingAttachments(const QList<Attachment>& list, bool isDraft);

    // After a picture was turned in the viewer (the picture, with its new rotation) or a video
    // rotated on the server (the rotated attachment, and the address it had before): the row
    // of that id and address takes the new rotation, or the rotated video's stored state
    // (address, name, stored origin, draft); picture rows redraw.
    void updateDisplayAttachments(const std::optional<Attachment>& rotated = std::nullopt,
                                  const QString& previousUrl = QString());

    // The list to save or send: copies, in row order, of every row not in error; a row still
    // processing has its processing cancelled first (the copy stays marked processing).
    QList<Attachment> attachments();
    // The same copies as they stand, nothing cancelled (what a composer keeps while it stays).
    QList<Attachment> currentAttachments() const;
    int count() const;
    // The rows whose processing did not fail (rows still in processing count).
    int countWithoutFailed() const;
    // A row holds a new (negative id) attachment.
    bool hasAttachmentChanges() const;
    // A row is still uploading, converting or fetching its video; rows in error do not count.
    bool checkProcessingAndErrorAttachments() const;

    bool isDirty() const { return isDirty_; }
    void setIsDirty(bool dirty)
    {
        isDirty_ = dirty;
        storedRemoved_ = 0;
    }
    // An InboxType value: COMMUNICATION, DAILY_LOG, or empty for class news.
    void setModule(const QString& module) { module_ = module; }
    QString module() const { return module_; }

    // The server refused (or could not be asked) to delete the stored attachment of that id:
    // its row comes back at its place and the text shows above the list. False when no row
    // of that id was taken away.
    bool deletionFailed(int mediaId, const QString& message);
    // The deletion of that id went through; the container forgets where the row stood.
    void deletionDone(int mediaId);
    // The text of the last failure shown above the list (empty when none).
    QString notice() const;

    void reset();
    // A save went through: its stored attachments (rows marked as drafts) take the place of
    // every stored row and of each new row whose device file the save registered; new rows
    // it did not take (added since, or skipped on the way) stay after them as they are.
    void takeSaved(const QList<Attachment>& saved, const QStringList& registeredFiles);

    // The rows, in order (tests and screenshots).
    QList<AttachmentItem*> rows() const { return rows_; }
    // Rows given but not shown yet (see above).
    int rowsPending() const;

    // Rows shown in the call that gives them; a later turn shows rows while its time lasts,
    // at least one and at most LATER_SLICE_ROWS.
    static constexpr int FIRST_SLICE_ROWS = 4;
    static constexpr int LATER_SLICE_ROWS = 4;

private:
    // held: the row waits, hidden and without its thumbnail, for showPending().
    AttachmentItem* makeRow(const Attachment& attachment, int at = -1, bool held = false);
    // Shows the first rows still waiting (see FIRST_SLICE_ROWS) and comes back on the next
    // turn while any are left.
    void showPending(bool firstSlice);
    void onDeleteRequested(AttachmentItem* row);
    void showNotice(const QString& text);
    void raiseAdded(const Attachment& attachment);

    struct Removed {
        Attachment attachment;
        int position;
    };

    QVBoxLayout* box_;
    QLabel* notice_;
    QList<AttachmentItem*> rows_;
    QList<QPointer<AttachmentItem>> pending_;  // in the order they are to be shown
    QTimer* nextSlice_;
    QList<Removed> removed_;
    QString module_;
    bool isDirty_ = false;
    int storedRemoved_ = 0;  // stored rows taken away and not put back since the last opening
};
