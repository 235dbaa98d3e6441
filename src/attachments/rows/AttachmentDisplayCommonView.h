#pragma once

#include "attachments/Attachment.h"

#include <QWidget>

class AttachmentItem;
class QGridLayout;
class QVBoxLayout;

// The attachments of an item that is read, not edited: one block of rows that offer no
// deletion; a tap on a row raises OPEN_ATTACHMENT, which bubbles to the screen's mediator.
//
// The settings are written first: setAttachmentList builds the rows with the settings in
// force at that moment. Writing a list again appends; clear() empties the block.
// In album display only pictures and videos get a tile, three tiles to a line.
class AttachmentDisplayCommonView : public QWidget {
    Q_OBJECT
public:
    explicit AttachmentDisplayCommonView(QWidget* parent = nullptr);

    void setAttachmentDisplayType(const QString& type);
    QString attachmentDisplayType() const { return displayType_; }
    void setHasBackground(bool on) { hasBackground_ = on; }
    // Side of a row's thumbnail box (list) or of a tile (album), screen pixels; 0: the row's
    // default.
    void setThumbSize(int pixels) { thumbSize_ = pixels; }
    // Design size of the row titles; 0 leaves the row's own.
    void setFontSize(int designSize) { fontSize_ = designSize; }
    void setDisplayedLines(bool oneLine) { oneLine_ = oneLine; }

    void setAttachmentList(const QList<Attachment>& list);
    void clear();

    QList<AttachmentItem*> rows() const { return rows_; }
    // Column and line of a tile in album display; (-1, -1) for a row that is not a tile.
    QPoint tileCell(const AttachmentItem* tile) const;

private:
    QString displayType_;
    bool hasBackground_ = true;
    int thumbSize_ = 0;
    int fontSize_ = 0;
    bool oneLine_ = false;
    QVBoxLayout* box_;
    QWidget* gridArea_ = nullptr;
    QGridLayout* grid_ = nullptr;
    int tiles_ = 0;
    QList<AttachmentItem*> rows_;
};
