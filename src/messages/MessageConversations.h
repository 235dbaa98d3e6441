#pragma once

#include "classes/TeacherClass.h"
#include "messages/Communication.h"
#include "view/ui/custom/bars/VettingBannerSlot.h"
#include "view/ui/custom/base/ViewPanel.h"

#include <QAbstractScrollArea>

#include <map>

class AttachmentDisplayCommonView;
class ImageButton;
class MessageHeader;
class QLabel;
class TextDisplay;
class VettingNotificationHeader;

// One message of a thread: the date and sender, the text (plain text; dates in it add
// calendar entries titled with the subject; a long press copies it) and its files. The signed-in
// teacher's own messages are tinted #FFF9D9. A block can be given another message, so the
// thread's column reuses the blocks that scroll out of view.
class MessageItem : public QWidget {
    Q_OBJECT
public:
    MessageItem(const Message& message, int userId, const QString& title, QWidget* parent = nullptr);

    // Shows another message (same rules as the constructor).
    void setMessage(const Message& message, int userId, const QString& title);

    const Message& message() const { return message_; }
    bool isOwn() const { return own_; }
    QString senderLine() const;
    TextDisplay* text() const { return text_; }
    AttachmentDisplayCommonView* files() const { return files_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Message message_;
    bool own_ = false;
    QLabel* sender_;
    TextDisplay* text_;
    AttachmentDisplayCommonView* files_;
};

// The message column of a thread: a block only for each message on screen. The blocks that
// scroll out are given the messages that scroll in, so a thread of 10,000 messages opens,
// scrolls and weighs what one screenful does. A message's height is measured when it is
// first shown (until then an estimate stands for it); a message measured above the one at
// the top of the screen moves the scroll position with it, so what is on screen never jumps.
class MessageColumn : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit MessageColumn(QWidget* parent = nullptr);

    // Shows the messages from the top; `title` is given to each block.
    void setMessages(const QList<Message>& messages, int userId, const QString& title);
    // A new screen scale: every block made again at its sizes, the messages kept.
    void rescale();
    void clear();
    int count() const { return int(messages_.size()); }

    // The blocks on screen, in the thread's order (a scheduled layout is done first).
    QList<MessageItem*> shownItems();
    // The index of the message a block shows, -1 for a block that is not on screen.
    int indexOf(const MessageItem* item) const;
    // Blocks that exist: those on screen and the spare ones.
    int blockCount() const { return int(shown_.size() + spare_.size()); }
    // Top of a message in the column (measured or estimated above it).
    int topOf(int index) const { return prefix(index); }
    int contentHeight() const { return prefix(count()); }
    void scrollToEnd();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void scheduleLayout();
    void flushLayout();
    void relayout();
    bool placeRows();
    void updateRange();
    void resetHeights();
    int rowAt(int y) const;
    int prefix(int index) const;
    void addHeight(int index, int delta);
    int estimate();
    MessageItem* takeBlock(int index);
    MessageItem* makeBlock(const Message& message);
    void recycle(int index, MessageItem* block);

    QList<Message> messages_;
    int userId_ = 0;
    QString title_;
    // Height of each message (measured, or the estimate) and their sums (a Fenwick tree).
    QVector<int> heights_;
    QVector<bool> measured_;
    QVector<int> sums_;
    int measuredWidth_ = -1;
    int estimate_ = 0;
    std::map<int, MessageItem*> shown_;
    QVector<MessageItem*> spare_;
    QVector<int> spareIndex_;  // the message each spare block last showed, -1 for none
    // The message at the top of the screen at the last layout and how far its top was above
    // the screen's top.
    int anchor_ = 0;
    int anchorOffset_ = 0;
    bool layoutPending_ = false;
    bool laying_ = false;
};

// The thread panel of the messages screen (state 1): the header with the child's picture (the
// class's without a child) and the subject, a vetting banner while the thread is editable
// and holds no draft, and every message. Its action button is Edit for an editable thread,
// Reply otherwise, enabled once the messages are there and when allowEditReply. Raises on
// itself EDIT_CONVERSATION (the thread) or REPLY_CONVERSATION; files raise OPEN_ATTACHMENT.
class MessageConversations : public ViewPanel {
    Q_OBJECT
public:
    MessageConversations(ViewBase* view, QWidget* group, int state);

    int userId = 0;
    bool allowEditReply = true;
    TeacherClassPtr currentClass;

    void createHeader() override;
    // A new screen scale: the header and the message blocks made again at its sizes.
    void rescale() override;
    void setCommunication(const Communication& thread);
    const Communication& communication() const { return thread_; }
    void clear();

    MessageHeader* header() const { return header_; }
    VettingNotificationHeader* banner() const { return banner_->banner(); }
    // The action button shown: Edit for an editable thread, else Reply; null before the
    // first showing.
    ImageButton* replyButton() const;
    // The message blocks on screen, in order.
    QList<MessageItem*> items() const;
    MessageColumn* scroller() const { return column_; }

private:
    void showButton();

    Communication thread_;
    MessageHeader* header_;
    VettingBannerSlot* banner_;
    MessageColumn* column_;
    ImageButton* button_ = nullptr;
    ImageButton* editButton_ = nullptr;
};
