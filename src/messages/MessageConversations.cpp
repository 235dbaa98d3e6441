/*
 * Shows a thread's messages in a scrolling column that keeps widgets on screen just for the
 * messages in view and reuses them as it scrolls. MessageConversations holds the header, the
 * banner and the Reply and Edit buttons, and hands the messages to MessageColumn, which shows each
 * as a MessageItem. Heights start as one shared estimate and are measured when a message comes
 * into view; a Fenwick tree over them turns an index into a position and back. Scrolling, resizing
 * and changed content lead to relayout, which repeats placeRows until the position settles, with
 * laying_ set to keep layouts from nesting.
 */
#include "messages/MessageConversations.h"

#include "attachments/AttachmentEvent.h"
#include "core/config/AppConfig.h"
#include "attachments/rows/AttachmentDisplayCommonView.h"
#include "core/util/StringManager.h"
#include "framework/EventDispatcher.h"
#include "messages/CommunicationEvent.h"
#include "messages/MessageHeader.h"
#include "messages/MessagePictures.h"
#include "messages/MessageStates.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/base/ViewBase.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/text/TextDisplay.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <QVBoxLayout>

namespace {
constexpr quint32 OWN_COLOUR = 0xFFF9D9;
}  // namespace

// ---- MessageItem

MessageItem::MessageItem(const Message& message, int userId, const QString& title, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("messageItem"));
    // paintEvent covers the whole block: what lies beneath it is not painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(Ui::px(10), Ui::px(8), Ui::px(10), Ui::px(8));
    box->setSpacing(Ui::px(4));
    sender_ = Ui::plainLabel(QString());
    sender_->setObjectName(QStringLiteral("senderLine"));
    sender_->setFont(Ui::font(20));
    Ui::setTextColour(sender_, 0x666666);
    box->addWidget(sender_);
    text_ = new TextDisplay(Ui::px(24), true, Ui::px(10));
    box->addWidget(text_);
    files_ = new AttachmentDisplayCommonView;
    files_->setAttachmentDisplayType(AttachmentDisplayType::LIST);
    // The block's own colour shows through the rows of the teacher's messages.
    files_->setHasBackground(false);
    box->addWidget(files_);
    setMessage(message, userId, title);
}

// Refills the block in place, so MessageColumn can use it for another message without building
// widgets again. own_ is settled here and picks the colour in paintEvent.
void MessageItem::setMessage(const Message& message, int userId, const QString& title)
{
    message_ = message;
    own_ = message.senderId == userId;
    sender_->setText(senderLine());
    text_->setText(message.content, title);
    if (!files_->rows().isEmpty())
        files_->clear();
    files_->setAttachmentList(message.attachments);
    // The layout's remembered heights were those of the message shown before.
    text_->updateGeometry();
    files_->updateGeometry();
    layout()->invalidate();
    update();
}

QString MessageItem::senderLine() const
{
    return MessagePictures::shownDate(message_.sentDate) + QStringLiteral(" (") + message_.senderName + QLatin1Char(')');
}

void MessageItem::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    // The whole rectangle must be filled, since the opaque attribute tells Qt not to clear it
    // first; a gap could show old pixels.
    p.fillRect(rect(), Ui::colour(own_ ? OWN_COLOUR : 0xFFFFFF));
    p.fillRect(QRect(0, height() - 1, width(), 1), Ui::colour(0xDDDDDD));
    QWidget::paintEvent(event);
}

// ---- MessageConversations

// ---- MessageColumn

MessageColumn::MessageColumn(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("messageScroller"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Below the last message the screen's own colour shows, as in a scroll area.
    viewport()->setBackgroundRole(QPalette::NoRole);
    verticalScrollBar()->setSingleStep(20);
    Ui::enableKineticScrolling(this);
    // The layout moves the bar itself, and the flag keeps those moves from asking for another
    // layout.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!laying_)
            relayout();
    });
}

void MessageColumn::setMessages(const QList<Message>& messages, int userId, const QString& title)
{
    messages_ = messages;
    userId_ = userId;
    title_ = title;
    for (auto& [index, block] : shown_) {
        block->hide();
        spare_.append(block);
    }
    shown_.clear();
    // The old indexes now mean other messages, so no spare block may pass for one that already
    // holds the right text. The fill also leaves one entry for each spare block.
    spareIndex_.fill(-1, spare_.size());
    anchor_ = 0;
    anchorOffset_ = 0;
    // The range is computed from the heights, so they come first. estimate may add a spare block
    // here, which is why the two spare lists are matched before this.
    resetHeights();
    laying_ = true;
    updateRange();
    verticalScrollBar()->setValue(0);
    laying_ = false;
    // Placing waits for the event loop, so several calls in a row cost one layout.
    scheduleLayout();
}

void MessageColumn::clear() { setMessages({}, userId_, QString()); }

void MessageColumn::rescale()
{
    // The blocks took their sizes from the old scale, so they are deleted instead of being kept as
    // spares.
    for (auto& [index, block] : shown_)
        delete block;
    shown_.clear();
    qDeleteAll(spare_);
    spare_.clear();
    spareIndex_.clear();
    // Copies are passed because setMessages takes references and writes to the members they would
    // refer to.
    setMessages(QList<Message>(messages_), userId_, QString(title_));
}

void MessageColumn::resetHeights()
{
    const int n = count();
    measuredWidth_ = viewport()->width();
    const int h = n ? estimate() : 0;
    heights_.fill(h, n);
    measured_.fill(false, n);
    // The sums of a Fenwick tree made in one pass.
    sums_.fill(0, n + 1);
    // Each node passes its finished sum up to the next node that covers it. Four messages of 30
    // give sums_[1] to sums_[4] as 30, 60, 30 and 120.
    for (int i = 1; i <= n; ++i) {
        sums_[i] += h;
        if (const int up = i + (i & -i); up <= n)
            sums_[up] += sums_[i];
    }
}

// Adds up the heights before index, which is where that message's top lies. With four heights of
// 30, prefix(3) takes sums_[3] = 30 and sums_[2] = 60 and gives 90. An index past the end gives
// the whole height.
int MessageColumn::prefix(int index) const
{
    int sum = 0;
    for (int i = qMin(index, count()); i > 0; i -= i & -i)
        sum += sums_[i];
    return sum;
}

// Takes a 0-based index, while the tree counts from 1. With four heights of 30, adding 10 at index
// 1 raises sums_[2] to 70 and sums_[4] to 130, the two sums that cover it.
void MessageColumn::addHeight(int index, int delta)
{
    heights_[index] += delta;
    for (int i = index + 1; i <= count(); i += i & -i)
        sums_[i] += delta;
}

int MessageColumn::rowAt(int y) const
{
    // The last message whose top is at or above y.
    const int n = count();
    // Walks down the tree in halving steps. With four heights of 30 and y = 95, step 4 is too far
    // (120), step 2 takes 60 and leaves 35, step 1 takes 30 and leaves 5, so the answer is 3.
    int pos = 0;
    int rest = y;
    int step = 1;
    while (step * 2 <= n)
        step *= 2;
    for (; step > 0; step /= 2)
        if (pos + step <= n && sums_[pos + step] <= rest) {
            pos += step;
            rest -= sums_[pos];
        }
    // A y past the end gives the last message. An empty column gives 0, which is no valid index,
    // so the count must be checked before use.
    return qBound(0, pos, qMax(0, n - 1));
}

int MessageColumn::estimate()
{
    if (estimate_ > 0)
        return estimate_;
    // A block of one line of text stands for the messages not shown yet.
    Message probe;
    probe.content = QStringLiteral("Aa");
    MessageItem* block = makeBlock(probe);
    const int width = viewport()->width() > 0 ? viewport()->width() : Ui::px(640);
    block->resize(width, block->sizeHint().height());
    block->layout()->activate();
    estimate_ = qMax(1, block->heightForWidth(width));
    // The probe's block becomes a spare under -1, an index no message has, so it is refilled
    // before it is shown.
    spare_.append(block);
    spareIndex_.append(-1);
    return estimate_;
}

MessageItem* MessageColumn::takeBlock(int index)
{
    // A spare block that last showed this message needs no new text.
    if (const qsizetype at = spareIndex_.indexOf(index); at >= 0) {
        // spare_ and spareIndex_ run side by side, so an entry leaves both at the same position.
        MessageItem* block = spare_.takeAt(at);
        spareIndex_.removeAt(at);
        return block;
    }
    if (!spare_.isEmpty()) {
        MessageItem* block = spare_.takeLast();
        spareIndex_.removeLast();
        block->setMessage(messages_.at(index), userId_, title_);
        return block;
    }
    return makeBlock(messages_.at(index));
}

MessageItem* MessageColumn::makeBlock(const Message& message)
{
    // Made empty and given the column's width before its message, so its text is laid out
    // once, at the width it is shown at, not first at a new widget's narrow default width.
    auto* block = new MessageItem(Message(), userId_, title_, viewport());
    block->hide();
    block->installEventFilter(this);
    const int width = viewport()->width() > 0 ? viewport()->width() : Ui::px(640);
    block->resize(width, block->sizeHint().height());
    block->layout()->activate();
    block->setMessage(message, userId_, title_);
    return block;
}

void MessageColumn::recycle(int index, MessageItem* block)
{
    block->hide();
    spare_.append(block);
    // The index is remembered so takeBlock can hand the block back untouched if this message
    // returns to view.
    spareIndex_.append(index);
}

void MessageColumn::updateRange()
{
    QScrollBar* bar = verticalScrollBar();
    const int visible = viewport()->height();
    bar->setPageStep(qMax(1, visible));
    // A new range can move the bar's value, so callers set laying_ first. Content of 1000 in a
    // view of 400 gives a maximum of 600; content that fits gives 0.
    bar->setRange(0, qMax(0, contentHeight() - visible));
}

void MessageColumn::scheduleLayout()
{
    if (layoutPending_)
        return;
    layoutPending_ = true;
    QMetaObject::invokeMethod(this, &MessageColumn::flushLayout, Qt::QueuedConnection);
}

void MessageColumn::flushLayout()
{
    // Runs a waiting layout at once; the queued call that comes later finds the flag cleared and
    // does nothing.
    if (layoutPending_)
        relayout();
}

void MessageColumn::relayout()
{
    layoutPending_ = false;
    if (laying_)
        return;
    laying_ = true;
    if (viewport()->width() != measuredWidth_) {
        // Every height changes with the width: measured again as each message is shown, the
        // message at the top staying where it was.
        resetHeights();
        updateRange();
        // The range has to be renewed first, or the bar could clip this value. With message 5 at
        // the top, 12 pixels of it scrolled off and estimates of 30, the bar goes to 5 x 30 + 12 =
        // 162.
        verticalScrollBar()->setValue(prefix(anchor_) + anchorOffset_);
    }
    // A few passes at most: each measures the messages it newly shows.
    for (int pass = 0; pass < 8 && !placeRows(); ++pass) {
    }
    laying_ = false;
}

// Places blocks for the bar's current position and tells whether that position held. Measuring can
// move the bar, and false then asks relayout for another pass.
bool MessageColumn::placeRows()
{
    QScrollBar* bar = verticalScrollBar();
    const int n = count();
    const int width = viewport()->width();
    const int visible = viewport()->height();
    const int top = bar->value();
    // At the end, the end stays shown however the messages measured on the way change it.
    const bool atEnd = top > 0 && top == bar->maximum();
    const int first = rowAt(top);
    // Only a guess, as unmeasured messages count with their estimate; the placing loop goes by the
    // real heights.
    const int guessedLast = n ? rowAt(top + qMax(0, visible - 1)) : -1;
    // Blocks surely off screen go first, so the new messages take them.
    for (auto it = shown_.begin(); it != shown_.end();) {
        if (it->first < first || it->first > guessedLast) {
            recycle(it->first, it->second);
            it = shown_.erase(it);
        } else {
            ++it;
        }
    }
    int shift = 0;
    bool resized = false;
    // Zero or negative when there are messages: with the view's top at 95 and message 3 starting
    // at 90, its block is placed at -5.
    int y = prefix(first) - top;
    int i = first;
    for (; i < n && y < visible; ++i) {
        MessageItem* block;
        if (auto it = shown_.find(i); it != shown_.end()) {
            block = it->second;
        } else {
            block = takeBlock(i);
            shown_.emplace(i, block);
        }
        if (!measured_[i]) {
            // The block needs its width and an active layout before heightForWidth can tell its
            // height.
            block->setGeometry(0, y, width, heights_[i]);
            block->layout()->activate();
            const int h = qMax(1, block->heightForWidth(width));
            measured_[i] = true;
            if (h != heights_[i]) {
                // A change above the message last recorded at the top would move it on screen, so
                // it is added to the scroll position. A message above it estimated at 30 and
                // measured at 80 gives a shift of 50.
                if (i < anchor_)
                    shift += h - heights_[i];
                addHeight(i, h - heights_[i]);
                resized = true;
            }
        }
        block->setGeometry(0, y, width, heights_[i]);
        block->show();
        y += heights_[i];
    }
    // Heights larger than their estimates fill the view sooner, so blocks kept by the guess may
    // now lie past its end.
    for (auto it = shown_.lower_bound(i); it != shown_.end();) {
        recycle(it->first, it->second);
        it = shown_.erase(it);
    }
    if (resized)
        updateRange();
    if (shift != 0)
        bar->setValue(top + shift);  // what was on screen stays where it was
    else if (atEnd)
        bar->setValue(bar->maximum());
    if (bar->value() != top)
        return false;  // placed again from the new position
    // Recorded only once the position has held; relayout returns to this message and offset after
    // a change of width.
    anchor_ = first;
    anchorOffset_ = top - prefix(first);
    return true;
}

QList<MessageItem*> MessageColumn::shownItems()
{
    // Without this the list could still be that of the layout before. The map's order then gives
    // the blocks from top to bottom.
    flushLayout();
    QList<MessageItem*> blocks;
    blocks.reserve(qsizetype(shown_.size()));
    for (const auto& [index, block] : shown_)
        blocks.append(block);
    return blocks;
}

int MessageColumn::indexOf(const MessageItem* item) const
{
    for (const auto& [index, block] : shown_)
        if (block == item)
            return index;
    return -1;
}

void MessageColumn::scrollToEnd()
{
    flushLayout();
    // A changed value starts a layout through the bar's signal. If measuring the last messages
    // lengthens the column, placeRows moves on to the new end.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

bool MessageColumn::eventFilter(QObject* watched, QEvent* event)
{
    // A block whose content grows or shrinks on screen (more of a long text, a file row's
    // name) is measured again.
    if (event->type() == QEvent::LayoutRequest && !laying_) {
        // The cast needs every watched object that sends a layout request to be a block; makeBlock
        // installs the filter on blocks, and it must not be put on other widgets.
        auto* block = static_cast<MessageItem*>(watched);
        const int index = indexOf(block);
        // A request that leaves the height as it was is ignored, as are spare blocks, for which
        // indexOf gives -1. Clearing the measured mark makes placeRows take the height again.
        if (index >= 0 && measured_[index] && block->heightForWidth(viewport()->width()) != heights_[index]) {
            measured_[index] = false;
            relayout();
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void MessageColumn::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The bar's signal is muted while the range changes, so the resize leads to one layout, which
    // also notices a new width.
    laying_ = true;
    updateRange();
    laying_ = false;
    relayout();
}

void MessageColumn::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    flushLayout();
}

void MessageColumn::scrollContentsBy(int, int dy)
{
    // The blocks on screen move with what is drawn, so only the strip that comes into view is
    // painted; the layout that follows (from the scroll bar's value) places the blocks that
    // come in and checks where the others are.
    viewport()->scroll(0, dy);
}

// ---- MessageConversations

MessageConversations::MessageConversations(ViewBase* view, QWidget* group, int state) : ViewPanel(view, group, state)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    header_ = new MessageHeader;
    box->addWidget(header_);
    banner_ = new VettingBannerSlot(0xC3C3C3);
    box->addWidget(banner_);
    column_ = new MessageColumn;
    box->addWidget(column_, 1);
}

void MessageConversations::rescale()
{
    header_->rescale();
    column_->rescale();
}

void MessageConversations::createHeader()
{
    ViewBase* screen = parentView();
    screen->addBackButton([this] { parentView()->setSelectedState(MessageStates::LIST_STATE); });
    // Made once; later calls reuse the buttons, so the clicks are not connected twice.
    if (!button_) {
        button_ = new ImageButton(QStringLiteral("ReplyMessage"));
        editButton_ = new ImageButton(QStringLiteral("Edit_up"));
        for (ImageButton* b : {button_, editButton_}) {
            b->setEnabled(false);
            connect(b, &QAbstractButton::clicked, this, [this] {
                if (thread_.editable())
                    EventDispatcher::of(this)->dispatch(CommunicationEvent(CommunicationEvent::EDIT_CONVERSATION, thread_));
                else
                    EventDispatcher::of(this)->dispatch(CommunicationEvent(CommunicationEvent::REPLY_CONVERSATION));
            });
        }
        editButton_->hide();
    }
    screen->setActionContent({button_, editButton_});
    showButton();
    screen->removeResultLabel();
}

void MessageConversations::clear()
{
    banner_->clear();
    column_->clear();
    header_->clear();
    // With no messages held, showButton disables both buttons.
    thread_ = Communication();
    showButton();
}

void MessageConversations::showButton()
{
    if (!button_)
        return;
    const bool edit = thread_.editable();
    editButton_->setVisible(edit);
    button_->setVisible(!edit);
    // A thread may be set before its messages are there; until they are, it can be neither
    // answered nor edited.
    for (ImageButton* b : {button_, editButton_})
        b->setEnabled(thread_.messages.has_value() && allowEditReply);
}

ImageButton* MessageConversations::replyButton() const
{
    if (!button_)
        return nullptr;
    return thread_.editable() ? editButton_ : button_;
}

QList<MessageItem*> MessageConversations::items() const { return column_->shownItems(); }

void MessageConversations::setCommunication(const Communication& thread)
{
    thread_ = thread;
    const QString subject = StringManager::removeMultipleSingleQoutes(thread.theme);
    header_->setTitle(subject);
    header_->setPhoto(QPixmap());
    banner_->clear();
    // Without messages the column keeps what it showed and the spinner is left alone; the header
    // and the buttons still follow the new thread.
    if (thread.messages) {
        parentView()->removeSpinner();
        column_->setMessages(*thread.messages, userId, subject);
        const bool hasDraft = std::any_of(thread.messages->cbegin(), thread.messages->cend(),
                                          [](const Message& m) { return m.approved == Message::DRAFT; });
        if (thread.editable() && !hasDraft)
            banner_->showBanner(AppConfig::ui(msgkey::ui::Label94));
    }
    showButton();
    // The id captured here is compared when the photo arrives, so one that belongs to a thread no
    // longer shown is dropped.
    const auto show = [this, id = thread.id](const QPixmap& p) {
        if (thread_.id == id)
            header_->setPhoto(p);
    };
    if (thread.childId > 0)
        MessagePictures::loadChild(thread, this, show);
    else
        MessagePictures::loadClass(currentClass, this, show);
}
