/*
 * Lets a teacher write a new message, reply to a thread or edit a stored message, and keeps Save,
 * Send and Delete in step with what is written. init fills the widgets from a thread, draft or
 * template; text and files then live in those widgets until putComposition copies them into a
 * Communication for an event. Changes to text, subject or files reach runCheck, which gathers the
 * state into a ComposerCheck, has check decide and hands the result to apply. The buttons exist
 * once createHeader has made them, so code that may run earlier tests for null.
 */
#include "messages/MessageComposer.h"

#include "attachments/AttachmentEvent.h"
#include "attachments/rows/AttachmentContainer.h"
#include "classes/TeacherRole.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/util/Clock.h"
#include "core/util/DateTimeManager.h"
#include "core/util/Manager.h"
#include "core/util/StringManager.h"
#include "core/util/TextManager.h"
#include "framework/EventDispatcher.h"
#include "inbox/InboxType.h"
#include "messages/CommunicationEvent.h"
#include "messages/MessageConversations.h"
#include "messages/MessageHeader.h"
#include "messages/MessagePictures.h"
#include "messages/MessageStates.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/base/ViewBase.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/input/ContentInput.h"

#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
QString marked(const QString& text)
{
    // A tab, a carriage return and a line feed give a mark each, while a run of two or more blanks
    // gives one. So two blanks between words equal a tab, a single blank stays a blank and equals
    // neither, and a carriage return with a line feed gives two marks.
    static const QRegularExpression marks(QStringLiteral("[\\t\\r\\n]| {2,}"));
    return text.toLower().replace(marks, QStringLiteral("\x01"));
}
}  // namespace

// The test is one-sided: an empty a gives false whatever b holds. Callers must therefore pass the
// stored value first and the written one second, as check does.
bool MessageComposer::differs(const QString& a, const QString& b) { return !Manager::isTextEmpty(a) && marked(a) != marked(b); }

QString MessageComposer::themeFor(const QString& subject, const QString& content)
{
    // The header's default title stands for no subject, so it is treated like an empty one and the
    // text supplies the subject.
    if (!subject.isEmpty() && subject != MessageHeader::defaultTitleText())
        return StringManager::removeMultipleSingleQoutes(subject);
    // The cut comes last, so the 25 characters are counted after the bullet handling and with line
    // breaks already turned into blanks.
    return TextManager::addBulletTexts(content).replace(QLatin1Char('\n'), QLatin1Char(' ')).left(25);
}

ComposerButtons MessageComposer::check(const ComposerCheck& c)
{
    ComposerButtons b;
    const bool mayDraft = TeacherRole::keepsDrafts(c.roleId);
    // Shows exactly one of Save and Delete: a role that keeps drafts gets Save, another role gets
    // Delete.
    const auto fullSet = [&] {
        b.showSave = mayDraft;
        b.showDelete = !mayDraft;
    };
    const auto deleteSet = [&] {
        b.showSave = false;
        b.showDelete = true;
    };
    // Files still in process hold back both buttons; missing recipients hold back Send alone, so
    // such a message can still be saved.
    const auto byAttachments = [&] {
        fullSet();
        b.saveEnabled = !c.processing;
        b.sendEnabled = !c.processing && c.hasRecipients;
    };
    // Set ahead of the early return, so every path carries the lock.
    b.deleteEnabled = !c.deleteLocked;
    const bool empty = c.content.trimmed().isEmpty();
    // Returns before the switch, so with a template neither the mode nor any change to a stored
    // message plays a part.
    if (c.withTemplate) {
        // A template's text is written text: sent as it stands once someone is chosen.
        fullSet();
        b.saveEnabled = !empty && !c.processing;
        b.sendEnabled = b.saveEnabled && c.hasRecipients;
        return b;
    }
    switch (c.mode) {
    case ComposerCheck::Mode::New:
        if (empty) {
            deleteSet();
            b.saveEnabled = b.sendEnabled = false;
        } else {
            byAttachments();
        }
        break;
    // Unlike an empty new message, an empty reply keeps the role's choice of Save or Delete and
    // just disables Save and Send.
    case ComposerCheck::Mode::Reply:
        fullSet();
        b.saveEnabled = !empty && !c.processing;
        b.sendEnabled = b.saveEnabled && c.hasRecipients;
        break;
    case ComposerCheck::Mode::Edit: {
        if (empty) {
            deleteSet();
            b.saveEnabled = b.sendEnabled = false;
            break;
        }
        // Changed text settles the matter; subject, files and recipients are looked at only when
        // the text counts as the same. As case is ignored, "Hello" rewritten as "HELLO" goes on to
        // those tests.
        if (differs(c.storedContent, c.content)) {
            byAttachments();
            break;
        }
        const bool subjectChanged = differs(c.threadTheme, c.subject);
        const bool change =
            subjectChanged || c.newAttachment || c.rotated || c.recipientsChanged || (c.storedHasAttachments && c.removedStored);
        if (change) {
            byAttachments();
        } else {
            // With nothing changed there is nothing to save, but the message can still be sent as
            // it stands if it has recipients.
            deleteSet();
            b.saveEnabled = false;
            b.sendEnabled = c.hasRecipients;
        }
        break;
    }
    }
    return b;
}

MessageComposer::MessageComposer(ViewBase* view, QWidget* group, int state) : ViewPanel(view, group, state)
{
    box_ = new QVBoxLayout(this);
    box_->setContentsMargins(0, 0, 0, 0);
    box_->setSpacing(0);
    banner_ = new VettingBannerSlot(0xC3C3C3);
    box_->addWidget(banner_);
    content_ = new ContentInput;
    content_->setObjectName(QStringLiteral("messageContent"));
    content_->setMinimumHeight(Ui::px(300));
    // A signal that comes while the composer is still being built does nothing, as runCheck
    // returns until buildHeader has made header_.
    connect(content_, &ContentInput::changed, this, [this] { runCheck(); });
    box_->addWidget(content_, 2);
    auto* scroller = new QScrollArea;
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Ui::enableKineticScrolling(scroller);
    auto* column = new QWidget;
    auto* columnBox = new QVBoxLayout(column);
    columnBox->setContentsMargins(0, 0, 0, 0);
    columnBox->setSpacing(0);
    attachments_ = new AttachmentContainer;
    attachments_->setModule(InboxType::COMMUNICATION);
    columnBox->addWidget(attachments_);
    earlier_ = new QWidget;
    auto* earlierBox = new QVBoxLayout(earlier_);
    earlierBox->setContentsMargins(0, 0, 0, 0);
    earlierBox->setSpacing(0);
    columnBox->addWidget(earlier_);
    columnBox->addStretch(1);
    scroller->setWidget(column);
    box_->addWidget(scroller, 3);
    for (const QString& type : {AttachmentEvent::ATTACHMENT_ITEM_ADDED, AttachmentEvent::UPDATE_ATTACHMENT_CHECKING_PROCESS})
        EventDispatcher::of(attachments_)->listen<AttachmentEvent>(type, this, [this](const AttachmentEvent&) { runCheck(); });
    buildHeader(true);
}

void MessageComposer::buildHeader(bool withInput)
{
    // A header of the right kind is kept with its contents. A replacement starts blank, so title,
    // subtitle and photo have to be set after this call, as init does.
    if (header_ && header_->hasInput() == withInput)
        return;
    delete header_;
    header_ = new MessageHeader(true, withInput, withInput);
    box_->insertWidget(0, header_);
    // The listener belongs to the header just made, so it is attached again whenever one is built.
    header_->addChangeEventForTitleInput([this] { runCheck(); });
}

void MessageComposer::rescale()
{
    header_->rescale();
    content_->setMinimumHeight(Ui::px(300));
}

void MessageComposer::createHeader()
{
    ViewBase* screen = parentView();
    screen->addBackButton([this] { back(); });
    // Clicks are connected only when make returns true; connecting them at every call would raise
    // an event several times for one click.
    if (actions_.make(this)) {
        connect(actions_.save, &QAbstractButton::clicked, this, [this] { raiseSend(MyConstants::DRAFT); });
        connect(actions_.send, &QAbstractButton::clicked, this, [this] { raiseSend(MyConstants::SEND); });
        // Delete sends the thread as it is held, without first copying the widgets into it as
        // raiseSend does.
        connect(actions_.remove, &QAbstractButton::clicked, this, [this] {
            EventDispatcher::of(this)->dispatch(CommunicationEvent(CommunicationEvent::DELETE_CONVERSATION_MESSAGE, thread_));
        });
    }
    actions_.save->setEnabled(false);
    actions_.send->setEnabled(false);
    // Earlier rotations and removals stop counting as changes from here. runCheck reads both
    // flags, so they are cleared before it runs.
    rotated_ = false;
    attachments_->setIsDirty(false);
    screen->setActionContent({actions_.save, actions_.remove, actions_.send});
    screen->removeResultLabel();
    // A composer shown again keeps its composition: its buttons follow it at once.
    runCheck();
}

void MessageComposer::init(const Communication& thread, const std::optional<ChildList>& recipients,
                           const std::optional<Template>& pick, const std::optional<Communication>& draft, bool editMode,
                           int messageIndex, const QString& teacherName, const TeacherClassPtr& cls)
{
    thread_ = thread;
    thread_.message = Message();
    recipients_ = recipients;
    template_ = pick;
    draft_ = draft;
    editMode_ = editMode;
    index_ = messageIndex;
    teacherName_ = teacherName;
    class_ = cls;
    const int stored = thread.messages ? int(thread.messages->size()) : 0;
    buildHeader(thread.id == 0 || (editMode && stored <= 1));
    parentView()->removeResultLabel();

    QString subject;
    // A draft's subject comes first; a template's title serves only a new thread, as an existing
    // one keeps its theme.
    if (draft)
        subject = draft->theme;
    else if (thread.id == 0)
        subject = pick ? pick->title : QString();
    else
        subject = thread.theme;
    header_->setTitle(StringManager::removeMultipleSingleQoutes(subject));
    QString subTitle = AppConfig::ui(msgkey::ui::Label38) + QStringLiteral(": ");
    if (recipients) {
        QStringList names;
        for (const ChildPtr& c : *recipients)
            names << c->name;
        subTitle += names.join(QLatin1Char(','));
    } else {
        subTitle += thread.childName;
    }
    header_->setSubTitle(subTitle);
    showPicture();

    // What the previous composition left is cleared first, since the steps below add files and
    // earlier messages to what is there.
    content_->clear();
    banner_->clear();
    attachments_->reset();
    qDeleteAll(earlierMessages());
    // Null when the thread carries no messages or the index is out of range; an edit without a
    // draft then starts with an empty text.
    const Message* current = thread.messages && index_ >= 0 && index_ < stored ? &thread.messages->at(index_) : nullptr;
    if (editMode && draft) {
        content_->setText(draft->message.content);
        attachments_->addExistingAttachments(draft->message.attachments, true);
    } else if (editMode) {
        if (current && current->approved == Message::WAITING)
            banner_->showBanner(AppConfig::ui(msgkey::ui::Label94));
        if (current) {
            content_->setText(current->content);
            attachments_->addExistingAttachments(current->attachments, true);
        }
    } else if (draft) {
        content_->setText(draft->message.content);
        attachments_->addExistingAttachments(draft->message.attachments, true);
    } else if (pick) {
        content_->setText(TemplateFill::messageText(pick->content, pick->langId, teacherName));
    }
    // Below the rule come the thread's messages, without those still waiting for approval.
    if (!editMode && stored > 0) {
        auto* rule = new QWidget;
        rule->setFixedHeight(1);
        Ui::setBackground(rule, 0xCCCCCC);
        earlier_->layout()->addWidget(rule);
        for (const Message& m : *thread.messages)
            if (m.approved != Message::WAITING)
                earlier_->layout()->addWidget(
                    new MessageItem(m, userId, StringManager::removeMultipleSingleQoutes(thread.theme)));
    }
    // Files loaded above are not the user's changes, so the flag is cleared before runCheck reads
    // it as removedStored.
    attachments_->setIsDirty(false);
    runCheck();
}

QList<QWidget*> MessageComposer::earlierMessages() const
{
    // Direct children only: init deletes what this returns, and a nested widget dies with its
    // parent, so listing it too would delete it twice.
    return earlier_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

void MessageComposer::showPicture()
{
    header_->setPhoto(QPixmap());
    // A picture may arrive after another thread has been set; the id captured here lets a late one
    // be dropped.
    const auto shown = [this, id = thread_.id](const QPixmap& p) {
        if (thread_.id == id)
            header_->setPhoto(p);
    };
    // A single chosen recipient shows that child, and without a list the thread's child is shown
    // if its picture is usable. Other cases, such as two recipients or an empty list, show the
    // class.
    if (recipients_ && recipients_->size() == 1)
        MessagePictures::loadRosterChild(recipients_->first(), this, shown);
    else if (!recipients_ && thread_.childId != 0 && MessagePictures::usable(thread_.childImg))
        MessagePictures::loadChild(thread_, this, shown);
    else
        MessagePictures::loadClass(class_, this, shown);
}

void MessageComposer::setCurrentClass(const TeacherClassPtr& cls)
{
    class_ = cls;
    // A null class leaves the thread's class fields as they were, though class_ itself becomes
    // null.
    if (cls) {
        thread_.classId = cls->id;
        thread_.classImg = cls->img;
        thread_.className = cls->name;
    }
}

void MessageComposer::switchClass(const TeacherClassPtr& cls)
{
    setCurrentClass(cls);
    // Without a list hasRecipients falls back to the thread's child, so childId must be zeroed too
    // before it answers false and showPicture reaches the class picture.
    recipients_.reset();
    thread_.childId = 0;
    thread_.childName.clear();
    header_->setSubTitle(AppConfig::ui(msgkey::ui::Label38) + QStringLiteral(": "));
    showPicture();
    if (actions_.send)
        actions_.send->setEnabled(false);
}

void MessageComposer::setEditedCommunication(const Communication& thread)
{
    const QString text = content_->text();
    thread_ = thread;
    // The incoming message gives way to the text in the box, so what has been typed is kept.
    thread_.message = Message();
    thread_.message.content = text;
    if (thread_.messages && index_ >= 0 && index_ < thread_.messages->size() &&
        !thread_.messages->at(index_).attachments.isEmpty()) {
        attachments_->reset();
        attachments_->addExistingAttachments(thread_.messages->at(index_).attachments, true);
    }
    editMode_ = true;
    // The buttons are set directly here: Delete in place of Save, and Send ready if there are
    // recipients. The next runCheck replaces this with the full rule.
    ComposerButtons b;
    b.sendEnabled = hasRecipients();
    b.deleteEnabled = !deleteLocked();
    apply(b);
}

void MessageComposer::setCacheData(const QString& text, const QList<Attachment>& attachments)
{
    content_->setText(text);
    attachments_->addExistingAttachments(attachments, true);
    if (actions_.send)
        actions_.send->setEnabled(!text.trimmed().isEmpty());
}

bool MessageComposer::addAttachmentToList(const QString& file)
{
    const bool added = attachments_->addAttachmentToList(file, MyConstants::MOD_MESSAGE, dcodeId);
    setFocus();
    runCheck();
    return added;
}

void MessageComposer::removeAttachment(int id)
{
    attachments_->deletionDone(id);
    // The held message loses the file too, so storedHasAttachments in the next runCheck tells of
    // the files that are left.
    if (thread_.messages && index_ >= 0 && index_ < thread_.messages->size())
        (*thread_.messages)[index_].attachments.removeIf([id](const Attachment& a) { return a.id == id; });
}

void MessageComposer::reloadAttachmentLists(const std::optional<Attachment>& rotated, const QString& previousUrl)
{
    // Stays set until createHeader clears it, so the turn counts as a change in each check until
    // then.
    rotated_ = true;
    attachments_->updateDisplayAttachments(rotated, previousUrl);
    runCheck();
}

// A list that is present decides even when empty: an empty list with childId 7 gives false, no
// list with childId 7 gives true.
bool MessageComposer::hasRecipients() const { return recipients_ ? !recipients_->isEmpty() : thread_.childId > 0; }

bool MessageComposer::deleteLocked() const
{
    if (!teacher || !TeacherRole::approves(teacher->roleId) || !thread_.messages || index_ < 0 ||
        index_ >= thread_.messages->size())
        return false;
    const Message& m = thread_.messages->at(index_);
    if (m.approved != Message::WAITING)
        return false;
    const QDateTime sent = DateTimeManager::setDate(m.sentDate);
    if (!sent.isValid())
        return false;
    // The span is 14 days in milliseconds, 14 x 86400000 = 1209600000. A waiting message is locked
    // up to and including that instant after sending and free one millisecond later.
    return sent.toMSecsSinceEpoch() + 1209600000LL >= Clock::currentMSecsSinceEpoch();
}

void MessageComposer::runCheck()
{
    if (!header_)
        return;
    ComposerCheck c;
    // The id is asked first, so a thread without one is New even in edit mode.
    c.mode = thread_.id == 0 ? ComposerCheck::Mode::New : editMode_ ? ComposerCheck::Mode::Edit : ComposerCheck::Mode::Reply;
    c.withTemplate = template_.has_value();
    c.content = content_->text();
    const QString title = header_->title();
    c.subject = StringManager::removeMultipleSingleQoutes(title == MessageHeader::defaultTitleText() ? QString() : title);
    c.threadTheme = StringManager::removeMultipleSingleQoutes(thread_.theme);
    if (thread_.messages && index_ >= 0 && index_ < thread_.messages->size()) {
        c.storedContent = thread_.messages->at(index_).content;
        c.storedHasAttachments = !thread_.messages->at(index_).attachments.isEmpty();
    }
    // Asked without taking the list, which would stop a video still being processed.
    c.newAttachment = attachments_->hasAttachmentChanges();
    c.rotated = rotated_;
    c.processing = attachments_->checkProcessingAndErrorAttachments();
    c.removedStored = attachments_->isDirty();
    c.hasRecipients = hasRecipients();
    if (recipients_) {
        // For a thread of child 7, the list {7} is no change, while {9}, {7, 9} and an empty list
        // are.
        c.recipientsChanged = recipients_->size() > 1 ||
                              (recipients_->size() == 1 && recipients_->first()->id != thread_.childId) ||
                              (recipients_->isEmpty() && thread_.childId != 0);
    }
    c.roleId = teacher ? teacher->roleId : 0;
    c.deleteLocked = deleteLocked();
    apply(check(c));
}

void MessageComposer::apply(const ComposerButtons& b)
{
    // init may run before the buttons exist; createHeader runs the check again once they do, so
    // the result is not lost.
    if (!actions_.save)
        return;
    actions_.save->setVisible(b.showSave);
    actions_.remove->setVisible(b.showDelete);
    actions_.save->setEnabled(b.saveEnabled);
    actions_.send->setEnabled(b.sendEnabled);
    actions_.remove->setEnabled(b.deleteEnabled);
}

void MessageComposer::putComposition(Communication& into, bool forBack) const
{
    into.message.content = content_->text();
    into.message.attachments = attachments_->attachments();
    const QString title = header_->title();
    // On the way back an untitled composition stays untitled, whereas a send takes a subject from
    // its text.
    if (forBack)
        into.theme = title.isEmpty() || title == MessageHeader::defaultTitleText()
                         ? QString()
                         : StringManager::removeMultipleSingleQoutes(title);
    else
        into.theme = themeFor(title, into.message.content);
}

void MessageComposer::raiseSend(const QString& mode)
{
    // thread_ itself takes the composition, theme included, so later checks compare the subject
    // with the one raised here.
    putComposition(thread_, false);
    EventDispatcher::of(this)->dispatch(
        CommunicationEvent(CommunicationEvent::SEND_MESSAGE, thread_, {{QStringLiteral("mode"), mode}}));
}

void MessageComposer::back()
{
    ViewBase* screen = parentView();
    // An enabled Send is the sign that there is something to lose. An editable stored thread is
    // still left without asking; otherwise CONFIRM_CHANGES is raised.
    if (actions_.send && actions_.send->isEnabled()) {
        if (thread_.id > 0 && thread_.editable()) {
            screen->onPreviousState();
            return;
        }
        // A copy is filled, so thread_ keeps its own theme and message whatever is answered.
        Communication kept = thread_;
        putComposition(kept, true);
        EventDispatcher::of(this)->dispatch(CommunicationEvent(CommunicationEvent::CONFIRM_CHANGES, kept));
        return;
    }
    // A stored thread leads back to its conversation, unless it has no child or is editable, when
    // the previous state returns. A new one leads to template selection.
    if (thread_.id > 0)
        thread_.childId == 0 || thread_.editable() ? screen->onPreviousState()
                                                   : screen->setSelectedState(MessageStates::CONVERSATION_STATE);
    else
        screen->setSelectedState(MessageStates::TEMPLATE_SELECTION_STATE);
}
