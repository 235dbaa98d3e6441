/*
 * Fills a panel with one event: heading, text and a row for each attachment, whose like and share
 * counts can be updated afterwards. setSchedule can be called again for the same event, first with
 * title and date and later with text and attachments, and it builds rows only when there are
 * attachments. cleanContent is what removes the rows of an event when the next one has none.
 * Reminder requests and share choices leave as events dispatched on the panel itself.
 */
#include "events/ScheduleDetails.h"

#include "core/files/AttachmentType.h"
#include "core/files/FileManager.h"
#include "core/util/Clock.h"
#include "core/util/StringManager.h"
#include "events/ScheduleEvent.h"
#include "events/ScheduleFilters.h"
#include "events/ScheduleMediaItem.h"
#include "likes/ShareLikeMediaEvent.h"
#include "likes/ShareSelectionPopup.h"
#include "framework/EventDispatcher.h"
#include "inbox/InboxType.h"
#include "view/ui/custom/bars/SubHeaderBar.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/base/ViewBase.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/text/TextDisplay.h"

#include <QScrollArea>
#include <QVBoxLayout>

ScheduleDetails::ScheduleDetails(ViewBase* view, QWidget* group, int state) : ViewPanel(view, group, state)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    subHeader_ = new SubHeaderBar(InboxType::EVENTS);
    box->addWidget(subHeader_);

    auto* column = new QWidget;
    content_ = new QVBoxLayout(column);
    content_->setContentsMargins(0, 0, 0, Ui::px(20));
    content_->setSpacing(0);
    text_ = new TextDisplay(Ui::px(24), true, Ui::px(10));
    content_->addWidget(text_);
    rule_ = new QWidget;
    // The floor of 1 keeps the rule visible when scaling rounds its height down to nothing.
    rule_->setFixedHeight(std::max(1, Ui::px(2)));
    Ui::setBackground(rule_, 0xBBBBBB);
    rule_->hide();
    content_->addWidget(rule_);
    // The rows get a container of their own, so rows added later land between the rule and the
    // stretch that fills the rest.
    auto* rows = new QWidget;
    rowsBox_ = new QVBoxLayout(rows);
    rowsBox_->setContentsMargins(0, 0, 0, 0);
    rowsBox_->setSpacing(0);
    content_->addWidget(rows);
    content_->addStretch(1);
    box->addWidget(Ui::verticalScroller(column), 1);
}

void ScheduleDetails::createHeader()
{
    ViewBase* screen = parentView();
    screen->addBackButton([this] { parentView()->onPreviousState(); });
    // Made once and used again when the header is rebuilt. Until the first call the pointer is
    // null, which is why setSchedule tests it.
    if (!reminderButton_) {
        reminderButton_ = new ImageButton(QStringLiteral("Reminder_up"), this);
        reminderButton_->hide();
        connect(reminderButton_, &QAbstractButton::clicked, this, [this] {
            // Before the first setSchedule there is no event to send, and a click does nothing.
            if (schedule_)
                EventDispatcher::of(this)->dispatch(ScheduleEvent(ScheduleEvent::REMIND_EVENT, schedule_));
        });
    }
    screen->setActionContent({reminderButton_});
    screen->removeResultLabel();
}

AttachmentList ScheduleDetails::rowOrder(const AttachmentList& attachments)
{
    // For a document, a video and two pictures, in that order, the rows are picture (no 1),
    // picture (no 2), video (no 3), document. The document keeps the number it came with.
    AttachmentList pictures, videos, others;
    for (const Attachment& a : attachments) {
        const QString kind = FileManager::getFileType(a.url);
        (kind == AttachmentType::PICTURE ? pictures : kind == AttachmentType::VIDEO ? videos : others).append(a);
    }
    AttachmentList rows = pictures + videos;
    for (int i = 0; i < rows.size(); ++i) {
        // Changes the copies in rows, so the attachments of the event passed in keep their own
        // numbers.
        rows[i].no = i + 1;
        rows[i].isEventGallery = true;
    }
    return rows + others;
}

AttachmentList ScheduleDetails::viewerList(const AttachmentList& rows)
{
    // Keeps the order of the rows, so the viewer steps through the media as the panel shows them.
    AttachmentList out;
    for (const Attachment& a : rows)
        if (FileManager::isValidGalleryFile(a.url))
            out.append(a);
    return out;
}

void ScheduleDetails::cleanContent()
{
    subHeader_->clear();
    text_->clear();
    // Deleting a widget also takes it out of its layout. The list is cleared straight after, since
    // its pointers are dangling by then.
    qDeleteAll(rows_);
    rows_.clear();
    rule_->hide();
}

ShareSelectionPopup* ScheduleDetails::sharePopup() const { return chooser_; }

void ScheduleDetails::showShareMediaPopup(const Attachment& media)
{
    // chooser_ is a QPointer and turns null when the popup is deleted, so a chooser that is
    // already gone is not touched.
    if (chooser_)
        chooser_->close();
    chooser_ = new ShareSelectionPopup(media, this);
    // The choice comes again from the panel, where the mediator hears it.
    EventDispatcher::of(chooser_)->listen<ShareLikeMediaEvent>(
        ShareLikeMediaEvent::SHARE, this, [this](const ShareLikeMediaEvent& e) {
            // Stopped before it is sent again, so a listener further up does not hear the same
            // choice twice, from the chooser and from the panel.
            e.stopPropagation();
            EventDispatcher::of(this)->dispatch(ShareLikeMediaEvent(e.type(), e.sharedObject, e.sharedType));
        });
    chooser_->open(parentView(), true);
}

void ScheduleDetails::updateLikeStatus(const Attachment& media)
{
    for (ScheduleMediaItem* row : std::as_const(rows_))
        if (row->attachment().id == media.id) {
            // Only the counts are taken over into the row's own record. The number and the gallery
            // mark that rowOrder set there would be lost if media replaced it whole.
            Attachment a = row->attachment();
            a.liked = media.liked;
            a.likes = media.likes;
            row->setAttachment(a);
            return;
        }
}

void ScheduleDetails::updateShareStatus(const Attachment& media)
{
    for (ScheduleMediaItem* row : std::as_const(rows_))
        if (row->attachment().id == media.id) {
            // As for likes, the row's record is kept and only its share count changes.
            Attachment a = row->attachment();
            a.shares = media.shares;
            row->setAttachment(a);
            return;
        }
}

void ScheduleDetails::setSchedule(const Schedule& s)
{
    schedule_ = s;
    // Hidden first, so a button left over from the previous event is gone while the new one has no
    // text yet. It returns below only with text and enough time ahead.
    if (reminderButton_)
        reminderButton_->hide();
    subHeader_->setTitle(StringManager::removeMultipleSingleQoutes(s.title));
    subHeader_->setIsEditable(false);
    subHeader_->setDate(s.dateTime);
    text_->clear();
    if (!s.content.isEmpty()) {
        // The gate and the date shown read the event's time in the centre's zone alike.
        if (reminderButton_)
            reminderButton_->setVisible(ScheduleFilters::mayRemind(s, Clock::now()));
        text_->setText(s.content, s.title);
    }
    // Without attachments the rows stay as they are (the opener emptied them first).
    if (s.attachments.isEmpty())
        return;
    // The old rows go before the new ones are made, so showing the same event a second time does
    // not double them.
    qDeleteAll(rows_);
    rows_.clear();
    rule_->show();
    // rows_ and the layout are filled in the same order, so mediaRows() matches what is on screen.
    for (const Attachment& a : rowOrder(s.attachments)) {
        auto* row = new ScheduleMediaItem;
        row->setAttachment(a);
        rowsBox_->addWidget(row);
        rows_.append(row);
    }
}
