#pragma once

#include "classes/TeacherClass.h"
#include "messages/Communication.h"
#include "view/ui/custom/base/ViewPanel.h"

class AttachmentDisplayCommonView;
class ImageButton;
class MessageHeader;
class QScrollArea;
class QVBoxLayout;
class TextDisplay;
class VettingNotificationHeader;

// One message of a thread: the date and sender, the text (plain text; dates in it add
// calendar entries titled with the subject; a long press copies it) and its files. The signed-in
// teacher's own messages are tinted #FFF9D9.
class MessageItem : public QWidget {
    Q_OBJECT
public:
    MessageItem(const Message& message, int userId, const QString& title, QWidget* parent = nullptr);

    const Message& message() const { return message_; }
    bool isOwn() const { return own_; }
    QString senderLine() const;
    TextDisplay* text() const { return text_; }
    AttachmentDisplayCommonView* files() const { return files_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Message message_;
    bool own_;
    TextDisplay* text_;
    AttachmentDisplayCommonView* files_;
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
    void setCommunication(const Communication& thread);
    const Communication& communication() const { return thread_; }
    void clear();

    MessageHeader* header() const { return header_; }
    VettingNotificationHeader* banner() const { return banner_; }
    // The action button shown: Edit for an editable thread, else Reply; null before the
    // first showing.
    ImageButton* replyButton() const;
    // The message blocks built so far, in order.
    QList<MessageItem*> items() const;
    QScrollArea* scroller() const { return scroller_; }
    // Blocks are built a batch at a time, the next batch when the column is scrolled near its
    // end, so a thread opens and scrolls alike whatever its length.
    static constexpr int BATCH = 25;

private:
    void showButton();
    void showMore();

    Communication thread_;
    MessageHeader* header_;
    QWidget* bannerArea_;
    VettingNotificationHeader* banner_ = nullptr;
    QWidget* column_;
    QVBoxLayout* columnBox_;
    ImageButton* button_ = nullptr;
    ImageButton* editButton_ = nullptr;
    QScrollArea* scroller_;
    int built_ = 0;  // blocks built of the shown thread's messages
};
