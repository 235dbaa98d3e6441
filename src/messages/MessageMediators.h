#pragma once

#include "framework/Mediator.h"
#include "messages/Communication.h"
#include "messages/CommunicationEvent.h"
#include "modules/ModuleListMediator.h"

#include <memory>

class AttachmentEvent;
class ClassEvent;
class DataEvent;
class CommunicationModel;
class CommunicationsView;
class MessageChildSelection;
class MessageComposer;
class MessageConversations;
class MessageListPanel;
class MessageTemplateSelection;

// The messages screen's mediator: opens the screen in the model's initialViewState (then back
// to 0 when the screen goes) and, at a class switch (DataEvent::REFRESH), brings the shown
// state to the new class.
class CommunicationsMediator : public Mediator {
    Q_OBJECT
public:
    CommunicationsMediator(CommunicationsView* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    // A class switch: the shown state brought to the new class.
    void onRefresh(const DataEvent& e);
    void onCurrentClassClicked(const ClassEvent& e);

    CommunicationModel& model_;
};

// The thread list's mediator, made each time the list comes on screen: shows the held threads
// (of the chosen child) at once and asks for those changed since the newest, or, holding none,
// asks for the first page; fills at each load's ending; opens threads and edits.
class MessageListMediator : public ModuleListMediator<CommunicationModel, CommunicationEvent, Communication> {
    Q_OBJECT
public:
    MessageListMediator(MessageListPanel* view, Injector& injector);
    void onRegister() override;

private:
    void startEdit();
    void onNewConversation(const CommunicationEvent& e);
    // A row tapped: the thread opens at once when its messages are held, else after its load.
    void onOpenConversation(const CommunicationEvent& e);
    void onEditConversation(const CommunicationEvent& e);
    // The thread's load ended: an edit waiting for it goes on.
    void onConversationLoaded(const CommunicationEvent& e);
    void onConversationFailed(const CommunicationEvent& e);
    void onModelsCleaned(const DataEvent& e);
};

// The thread panel's mediator: waits for the thread's messages, decides Reply and Edit by the
// roster, opens the composer for a reply (with the unsent text kept for the thread) or an
// edit, and passes on file taps and the picture.
class MessageConversationsMediator : public Mediator {
    Q_OBJECT
public:
    MessageConversationsMediator(MessageConversations* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    void showWithRoster();
    void showThread(bool allow);
    void onConversationAsked(const CommunicationEvent& e);
    void onConversationLoaded(const CommunicationEvent& e);
    void onConversationFailed(const CommunicationEvent& e);
    void onReply(const CommunicationEvent& e);
    void onEdit(const CommunicationEvent& e);
    void onOpenAttachment(const AttachmentEvent& e);

    CommunicationModel& model_;
};

// The template panel's mediator: the message templates (asked once a run) and the pick, which
// opens the composer on a new thread (the blank choice resumes the unsent new one).
class MessageTemplateSelectionMediator : public Mediator {
    Q_OBJECT
public:
    MessageTemplateSelectionMediator(MessageTemplateSelection* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    void showTemplates();
    CommunicationModel& model_;
};

// The child grid's mediator: the roster, the filter child and the recipients.
class MessageChildSelectionMediator : public Mediator {
    Q_OBJECT
public:
    MessageChildSelectionMediator(MessageChildSelection* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    void load();
    void build();
    void backToComposer();
    void onRosterLoaded(const ClassEvent& e);
    void onRosterFailed(const ClassEvent& e);
    // A child tapped: a recipient toggled, or the threads filtered by the child.
    void onChildSelected(const ClassEvent& e);
    void onCancelSwitchRecipient(const ClassEvent& e);
    void onClassSelected(const ClassEvent& e);

    CommunicationModel& model_;
    bool waitingForRoster_ = false;  // this panel asked for the roster and has no answer yet
};

// The composer's mediator: initialises the composer from the model at each showing, turns
// Save and Send into a message upload job, keeps unsent compositions on Back, opens the
// recipient choice, bounds the files at nine, and deletes messages and stored files.
class MessageComposerMediator : public Mediator {
    Q_OBJECT
public:
    MessageComposerMediator(MessageComposer* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

    // The child-id list of a job: the recipients above 0, else one 0 for a stored thread or a
    // Draft, else none (nothing is queued).
    static QString childIdList(const QList<int>& recipients, bool storedThread, bool draft);

private:
    void queueJob(const QString& mode);
    CommunicationsView* screen() const;
    void onSelectRecipient(const CommunicationEvent& e);
    void onDeleteAttachment(const AttachmentEvent& e);
    void onConfirmChanges(const CommunicationEvent& e);
    void onDeleteMessage(const CommunicationEvent& e);
    void onAttachmentDeleteFailed(const AttachmentEvent& e);
    void onClassSelected(const ClassEvent& e);
    void onMessageDeleted(const CommunicationEvent& e);

    CommunicationModel& model_;
};

// Opens the composer on the model's state, for a reply with the thread's unsent text.
namespace MessageNavigation {
void openComposer(Injector& injector, CommunicationsView& screen, bool withKeptReply);
// Shows the list again from the model, emptied first.
void refillList(Injector& injector, CommunicationsView& screen);
// The index of the first message waiting for vetting, else 0.
int firstWaiting(const Communication& thread);
}  // namespace MessageNavigation
