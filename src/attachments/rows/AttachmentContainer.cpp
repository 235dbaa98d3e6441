#include "attachments/rows/AttachmentContainer.h"

#include "attachments/AttachmentEvent.h"
#include "attachments/rows/AttachmentItem.h"
#include "core/config/AppConfig.h"
#include "core/files/AttachmentType.h"
#include "core/util/LogManager.h"
#include "framework/EventDispatcher.h"
#include "inbox/InboxType.h"
#include "view/ui/custom/base/Ui.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// A later slice ends early when its rows took this long: the turn must leave time to lay out,
// paint and take in the thumbnails that came.
constexpr qint64 SLICE_MS = 4;
}  // namespace

AttachmentContainer::AttachmentContainer(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("attachmentContainer"));
    // Rows stack from the top: when the list grows (a slice of rows shown) only what is new
    // is painted, not every row above it again.
    setAttribute(Qt::WA_StaticContents);
    box_ = new QVBoxLayout(this);
    box_->setContentsMargins(0, 0, 0, 0);
    box_->setSpacing(0);
    notice_ = Ui::plainLabel(QString(), this);
    notice_->setObjectName(QStringLiteral("notice"));
    notice_->setFont(Ui::font(20));
    notice_->setWordWrap(true);
    notice_->setContentsMargins(Ui::px(20), Ui::px(6), Ui::px(20), Ui::px(6));
    Ui::setTextColour(notice_, 0xD32F2F);
    notice_->hide();
    box_->addWidget(notice_);
    nextSlice_ = new QTimer(this);
    nextSlice_->setSingleShot(true);
    nextSlice_->setInterval(0);
    connect(nextSlice_, &QTimer::timeout, this, [this] { showPending(false); });
}

AttachmentContainer::~AttachmentContainer() = default;

int AttachmentContainer::count() const { return int(rows_.size()); }

int AttachmentContainer::countWithoutFailed() const
{
    return int(std::count_if(rows_.begin(), rows_.end(), [](const AttachmentItem* r) { return !r->errorAttachment(); }));
}

int AttachmentContainer::rowsPending() const
{
    return int(std::count_if(pending_.begin(), pending_.end(),
                             [this](const QPointer<AttachmentItem>& r) { return r && rows_.contains(r.data()); }));
}

AttachmentItem* AttachmentContainer::makeRow(const Attachment& attachment, int at, bool held)
{
    auto* row = new AttachmentItem(AttachmentDisplayType::LIST, true, this);
    row->setIsEdit(attachment.isDraft);
    if (held) {
        // Hidden before the layout takes it, so that the layout does not show it on its own.
        row->hide();
        row->setHoldsThumbnail(true);
        pending_.append(row);
    }
    // The row's reports are heard before it is set up: a video starts at once.
    EventDispatcher* events = EventDispatcher::of(row);
    events->listen<AttachmentEvent>(AttachmentEvent::DELETE_ATTACHMENT, this, [this, row](const AttachmentEvent& e) {
        e.stopPropagation();
        onDeleteRequested(row);
    });
    events->listen<AttachmentEvent>(
        AttachmentEvent::UPDATE_ATTACHMENT_CHECKING_PROCESS, this, [this, row](const AttachmentEvent&) {
            // A row already taken out of the list goes on to its end without any effect.
            if (rows_.contains(row))
                EventDispatcher::of(this)->dispatch(AttachmentEvent(AttachmentEvent::UPDATE_ATTACHMENT_CHECKING_PROCESS));
        });
    const int position = at < 0 || at > rows_.size() ? int(rows_.size()) : at;
    rows_.insert(position, row);
    // The notice stands first; rows follow it.
    box_->insertWidget(position + 1, row);
    row->setAttachment(attachment);
    return row;
}

bool AttachmentContainer::addAttachmentToList(const QString& deviceFile, const QString& mode, const QString& dcodeId)
{
    const QFileInfo info(deviceFile);
    if (deviceFile.isEmpty() || !info.isFile() || !info.isReadable()) {
        LogManager::log(QStringLiteral("attachment list: not a readable file: ") + LogManager::shorten(info.fileName()));
        showNotice(AppConfig::sys(msgkey::sys::attachUnreadable).replace(QStringLiteral("[file]"), info.fileName()));
        return false;
    }
    // -(n + 1) unless a row holds that id already (a removal frees a place, not its id): ids
    // stay unique within the list, so a redraw finds each row's own attachment.
    int id = -(count() + 1);
    while (std::any_of(rows_.begin(), rows_.end(), [id](const AttachmentItem* r) { return r->attachment().id == id; }))
        --id;
    Attachment a = Attachment::fromDeviceFile(id, QFileInfo(info.absoluteFilePath()));
    a.mode = mode;
    a.dcodeId = dcodeId;
    a.isDraft = false;
    // What went wrong before is no longer the news once the teacher goes on.
    showNotice(QString());
    makeRow(a);
    raiseAdded(rows_.last()->attachment());
    return true;
}

void AttachmentContainer::addExistingAttachments(const QList<Attachment>& list, bool isDraft)
{
    for (Attachment a : list) {
        a.isDraft = isDraft;
        AttachmentItem* row = makeRow(a, -1, true);
        raiseAdded(row->attachment());
    }
    showPending(true);
}

void AttachmentContainer::showPending(bool firstSlice)
{
    QElapsedTimer clock;
    clock.start();
    int shown = 0;
    const int most = firstSlice ? FIRST_SLICE_ROWS : LATER_SLICE_ROWS;
    while (!pending_.isEmpty() && shown < most) {
        // The first slice is always whole, so that a short list is all there at once.
        if (!firstSlice && shown > 0 && clock.elapsed() >= SLICE_MS)
            break;
        const QPointer<AttachmentItem> row = pending_.takeFirst();
        if (!row || !rows_.contains(row.data()))
            continue;  // taken away before its turn
        row->startHeldThumbnail();
        row->show();
        ++shown;
    }
    if (!pending_.isEmpty())
        nextSlice_->start();
}

void AttachmentContainer::updateDisplayAttachments(const std::optional<Attachment>& rotated, const QString& previousUrl)
{
    for (AttachmentItem* row : std::as_const(rows_)) {
        Attachment a = row->attachment();
        if (rotated && rotated->type == AttachmentType::PICTURE) {
            // A picture turned in the viewer keeps its file; only its rotation is new.
            if (a.id == rotated->id && a.url == rotated->url && a.rotation != rotated->rotation) {
                a.rotation = rotated->rotation;
                row->setAttachment(a);
            }
        } else if (rotated && a.id == rotated->id && a.url == previousUrl) {
            // The rotated video is the server's file now: the row takes its stored state, so
            // nothing of it is left to upload.
            a.file.clear();
            a.thumbPhoto = QImage();
            a.photo = QImage();
            a.isDraft = true;
            a.url = rotated->url;
            a.name = rotated->url.section(QLatin1Char('/'), -1);
            a.origin = rotated->origin;
            a.converted = false;
            row->setIsEdit(true);
            row->setAttachment(a);
        }
    }
    for (AttachmentItem* row : std::as_const(rows_))
        row->reloadData();
}

QList<Attachment> AttachmentContainer::attachments()
{
    QList<Attachment> out;
    for (AttachmentItem* row : std::as_const(rows_)) {
        if (row->isProcessing())
            row->cancelProcessingAttachment();
        if (!row->errorAttachment())
            out << row->attachment().cloned();
    }
    return out;
}

QList<Attachment> AttachmentContainer::currentAttachments() const
{
    QList<Attachment> out;
    for (const AttachmentItem* row : rows_)
        if (!row->errorAttachment())
            out << row->attachment().cloned();
    return out;
}

bool AttachmentContainer::hasAttachmentChanges() const
{
    return std::any_of(rows_.begin(), rows_.end(), [](const AttachmentItem* r) { return r->attachment().id < 0; });
}

bool AttachmentContainer::checkProcessingAndErrorAttachments() const
{
    return std::any_of(rows_.begin(), rows_.end(), [](const AttachmentItem* r) { return r->isProcessing(); });
}

void AttachmentContainer::onDeleteRequested(AttachmentItem* row)
{
    const int p = int(rows_.indexOf(row));
    if (p < 0)
        return;
    const Attachment removed = row->attachment();
    showNotice(QString());
    rows_.removeAt(p);
    box_->removeWidget(row);
    row->hide();
    if (!removed.isLocal()) {
        removed_.append({removed, p});
        ++storedRemoved_;
        isDirty_ = true;
        const QString type = module_ == InboxType::COMMUNICATION ? AttachmentEvent::DELETE_COMMUNICATION_ATTACHMENT
                             : module_ == InboxType::DAILY_LOG   ? AttachmentEvent::DELETE_LOG_ATTACHMENT
                                                                 : AttachmentEvent::DELETE_ATTACHMENT_ON_SERVER;
        EventDispatcher::bubble(this, AttachmentEvent(type, removed, true));
    }
    EventDispatcher::bubble(this, AttachmentEvent(AttachmentEvent::ATTACHMENT_ITEM_DELETED, removed, true));
    // A pipeline still running on the row ends with it; nothing of it reaches the list.
    row->deleteLater();
    raiseAdded(removed);
}

bool AttachmentContainer::deletionFailed(int mediaId, const QString& message)
{
    for (qsizetype i = removed_.size() - 1; i >= 0; --i) {
        if (removed_[i].attachment.id != mediaId)
            continue;
        const Removed back = removed_.takeAt(i);
        makeRow(back.attachment, back.position);
        --storedRemoved_;
        isDirty_ = storedRemoved_ > 0;
        showNotice(message);
        raiseAdded(back.attachment);
        return true;
    }
    return false;
}

void AttachmentContainer::deletionDone(int mediaId)
{
    removed_.removeIf([mediaId](const Removed& r) { return r.attachment.id == mediaId; });
}

void AttachmentContainer::showNotice(const QString& text)
{
    notice_->setText(text);
    notice_->setVisible(!text.isEmpty());
}

QString AttachmentContainer::notice() const { return notice_->isHidden() ? QString() : notice_->text(); }

void AttachmentContainer::raiseAdded(const Attachment& attachment)
{
    EventDispatcher::of(this)->dispatch(AttachmentEvent(AttachmentEvent::ATTACHMENT_ITEM_ADDED, attachment));
}

void AttachmentContainer::takeSaved(const QList<Attachment>& saved, const QStringList& registeredFiles)
{
    for (qsizetype i = rows_.size() - 1; i >= 0; --i) {
        AttachmentItem* row = rows_.at(i);
        const Attachment a = row->attachment();
        if (a.isLocal() && !registeredFiles.contains(a.file))
            continue;
        rows_.removeAt(i);
        box_->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    removed_.clear();
    showNotice(QString());
    int at = 0;
    for (Attachment a : saved) {
        a.isDraft = true;
        raiseAdded(makeRow(a, at++, true)->attachment());
    }
    showPending(true);
}

void AttachmentContainer::reset()
{
    for (AttachmentItem* row : std::as_const(rows_)) {
        box_->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    rows_.clear();
    pending_.clear();
    nextSlice_->stop();
    removed_.clear();
    showNotice(QString());
}
