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
#include "view/ui/custom/bars/VettingNotificationHeader.h"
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

MessageItem::MessageItem(const Message& message, int userId, const QString& title, QWidget* parent)
    : QWidget(parent), message_(message), own_(message.senderId == userId)
{
    setObjectName(QStringLiteral("messageItem"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(Ui::px(10), Ui::px(8), Ui::px(10), Ui::px(8));
    box->setSpacing(Ui::px(4));
    QLabel* sender = Ui::plainLabel(senderLine());
    sender->setObjectName(QStringLiteral("senderLine"));
    sender->setFont(Ui::font(20));
    Ui::setTextColour(sender, 0x666666);
    box->addWidget(sender);
    text_ = new TextDisplay(Ui::px(24), true, Ui::px(10));
    text_->setText(message.content);
    text_->addCalendarLink(title);
    box->addWidget(text_);
    files_ = new AttachmentDisplayCommonView;
    files_->setAttachmentDisplayType(AttachmentDisplayType::LIST);
    // The block's own colour shows through the rows of the teacher's messages.
    files_->setHasBackground(false);
    files_->setAttachmentList(message.attachments);
    box->addWidget(files_);
}

QString MessageItem::senderLine() const
{
    return MessagePictures::shownDate(message_.sentDate) + QStringLiteral(" (") + message_.senderName + QLatin1Char(')');
}

void MessageItem::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(rect(), Ui::colour(own_ ? OWN_COLOUR : 0xFFFFFF));
    p.fillRect(QRect(0, height() - 1, width(), 1), Ui::colour(0xDDDDDD));
    QWidget::paintEvent(event);
}

// ---- MessageConversations

MessageConversations::MessageConversations(ViewBase* view, QWidget* group, int state) : ViewPanel(view, group, state)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    header_ = new MessageHeader;
    box->addWidget(header_);
    bannerArea_ = new QWidget;
    auto* bannerBox = new QVBoxLayout(bannerArea_);
    bannerBox->setContentsMargins(0, 0, 0, 0);
    box->addWidget(bannerArea_);
    auto* scroller = new QScrollArea;
    scroller_ = scroller;
    scroller->setObjectName(QStringLiteral("messageScroller"));
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Ui::enableKineticScrolling(scroller);
    column_ = new QWidget;
    columnBox_ = new QVBoxLayout(column_);
    columnBox_->setContentsMargins(0, 0, 0, 0);
    columnBox_->setSpacing(0);
    columnBox_->addStretch(1);
    scroller->setWidget(column_);
    box->addWidget(scroller, 1);
    QScrollBar* bar = scroller->verticalScrollBar();
    const auto nearEnd = [this, bar] {
        if (bar->value() >= bar->maximum() - scroller_->viewport()->height())
            showMore();
    };
    connect(bar, &QScrollBar::valueChanged, this, nearEnd);
    connect(bar, &QScrollBar::rangeChanged, this, nearEnd);
}

void MessageConversations::showMore()
{
    if (!thread_.messages || built_ >= thread_.messages->size())
        return;
    const QString subject = StringManager::removeMultipleSingleQoutes(thread_.theme);
    const int end = std::min<int>(built_ + BATCH, int(thread_.messages->size()));
    for (; built_ < end; ++built_)
        columnBox_->insertWidget(built_, new MessageItem(thread_.messages->at(built_), userId, subject));
}

void MessageConversations::createHeader()
{
    ViewBase* screen = parentView();
    screen->addBackButton([this] { parentView()->setSelectedState(MessageStates::LIST_STATE); });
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
    delete banner_;
    banner_ = nullptr;
    for (MessageItem* item : items())
        delete item;
    built_ = 0;
    header_->clear();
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
    for (ImageButton* b : {button_, editButton_})
        b->setEnabled(thread_.messages.has_value() && allowEditReply);
}

ImageButton* MessageConversations::replyButton() const
{
    if (!button_)
        return nullptr;
    return thread_.editable() ? editButton_ : button_;
}

QList<MessageItem*> MessageConversations::items() const
{
    return column_->findChildren<MessageItem*>(QString(), Qt::FindDirectChildrenOnly);
}

void MessageConversations::setCommunication(const Communication& thread)
{
    thread_ = thread;
    const QString subject = StringManager::removeMultipleSingleQoutes(thread.theme);
    header_->setTitle(subject);
    header_->setPhoto(QPixmap());
    delete banner_;
    banner_ = nullptr;
    if (thread.messages) {
        parentView()->removeSpinner();
        for (MessageItem* item : items())
            delete item;
        built_ = 0;
        scroller_->verticalScrollBar()->setValue(0);
        showMore();
        const bool hasDraft = std::any_of(thread.messages->cbegin(), thread.messages->cend(),
                                          [](const Message& m) { return m.approved == Message::DRAFT; });
        if (thread.editable() && !hasDraft) {
            banner_ = new VettingNotificationHeader(0xC3C3C3);
            banner_->setText(AppConfig::ui(QStringLiteral("Label94")));
            bannerArea_->layout()->addWidget(banner_);
        }
    }
    showButton();
    const auto show = [this, id = thread.id](const QPixmap& p) {
        if (thread_.id == id)
            header_->setPhoto(p);
    };
    if (thread.childId > 0)
        MessagePictures::loadChild(thread, this, show);
    else
        MessagePictures::loadClass(currentClass, this, show);
}
