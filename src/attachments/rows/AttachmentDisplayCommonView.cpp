#include "attachments/rows/AttachmentDisplayCommonView.h"

#include "attachments/rows/AttachmentItem.h"
#include "core/files/FileManager.h"

#include <QGridLayout>
#include <QVBoxLayout>

AttachmentDisplayCommonView::AttachmentDisplayCommonView(QWidget* parent)
    : QWidget(parent), displayType_(AttachmentDisplayType::LIST)
{
    setObjectName(QStringLiteral("attachmentDisplay"));
    box_ = new QVBoxLayout(this);
    box_->setContentsMargins(0, 0, 0, 0);
    box_->setSpacing(0);
}

void AttachmentDisplayCommonView::setAttachmentDisplayType(const QString& type)
{
    displayType_ = type == AttachmentDisplayType::ALBUM ? AttachmentDisplayType::ALBUM : AttachmentDisplayType::LIST;
    if (displayType_ == AttachmentDisplayType::ALBUM && !gridArea_) {
        gridArea_ = new QWidget(this);
        grid_ = new QGridLayout(gridArea_);
        grid_->setContentsMargins(0, 0, 0, 0);
        grid_->setSpacing(0);
        grid_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        box_->addWidget(gridArea_);
    }
}

void AttachmentDisplayCommonView::setAttachmentList(const QList<Attachment>& list)
{
    const bool album = displayType_ == AttachmentDisplayType::ALBUM;
    for (const Attachment& a : list) {
        // An album shows pictures and videos only.
        if (album && !FileManager::isValidGalleryFile(a.url))
            continue;
        auto* row = new AttachmentItem(displayType_, hasBackground_, album ? gridArea_ : this);
        row->setIsEdit(false);
        // Shown, not edited: a local video of a kept item is not sent again from here.
        row->setRunsVideoPipeline(false);
        if (album || thumbSize_ > 0)
            row->setThumbSize(thumbSize_);
        if (fontSize_ > 0)
            row->setLblNameFontSize(fontSize_);
        if (oneLine_)
            row->setLblNameSetDisplayedLines();
        row->setAttachment(a);
        rows_ << row;
        if (album) {
            grid_->addWidget(row, tiles_ / 3, tiles_ % 3);
            ++tiles_;
        } else {
            box_->addWidget(row);
        }
    }
}

QPoint AttachmentDisplayCommonView::tileCell(const AttachmentItem* tile) const
{
    if (!grid_)
        return {-1, -1};
    const int index = grid_->indexOf(tile);
    if (index < 0)
        return {-1, -1};
    int line = 0, column = 0, lines = 0, columns = 0;
    grid_->getItemPosition(index, &line, &column, &lines, &columns);
    return {column, line};
}

void AttachmentDisplayCommonView::clear()
{
    for (AttachmentItem* row : std::as_const(rows_)) {
        row->hide();
        row->deleteLater();
    }
    rows_.clear();
    tiles_ = 0;
    if (gridArea_) {
        delete gridArea_;
        gridArea_ = nullptr;
        grid_ = nullptr;
        if (displayType_ == AttachmentDisplayType::ALBUM)
            setAttachmentDisplayType(displayType_);
    }
}
