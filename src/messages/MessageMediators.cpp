/*
 * Connects the panels of the messages screen with the shared CommunicationModel and the
 * application bus. A mediator listens to its panel's view events and to answers on the bus,
 * updates the model, and moves the screen to its next state. The panels hand work over through the
 * model: the open thread, draft, edit mode, message index and chosen recipients are written before
 * the state changes, because the composer is initialised from them. A state change also ends the
 * mediator of the state being left, so code after setSelectedState must rely on locals. The child
 * filter of the thread list is kept on the selected class, not in the model.
 */
#include "messages/MessageMediators.h"

#include "modules/ComposerSupport.h"

#include "attachments/AttachmentEvent.h"
#include "attachments/rows/AttachmentContainer.h"
#include "classes/ClassEvent.h"
#include "classes/ClassModel.h"
#include "classes/ProfileEvent.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "inbox/DataEvent.h"
#include "messages/CommunicationEvent.h"
#include "messages/CommunicationModel.h"
#include "messages/CommunicationsView.h"
#include "messages/MessageComposer.h"
#include "messages/MessageConversations.h"
#include "messages/MessageHeader.h"
#include "messages/MessageList.h"
#include "messages/MessagePanels.h"
#include "modules/ComposerSupport.h"
#include "templates/TemplateSelection.h"
#include "upload/BackgroundProcess.h"
#include "upload/BackgroundProcessEvent.h"
#include "upload/BackgroundProcessModel.h"
#include "view/ui/custom/input/ContentInput.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"
#include "core/util/LogManager.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
using Flow = ModuleListFlow<CommunicationEvent, Communication>;
// May be null while no class is selected, so callers check the pointer before use.
TeacherClassPtr selectedClass(Injector& in) { return in.get<ClassModel>().selectedClass; }
TeacherPtr teacher(Injector& in) { return in.get<TeacherModel>().teacher; }
// 0 stands for no teacher, so a request can still be built without one.
int teacherId(Injector& in) { return teacher(in) ? teacher(in)->id : 0; }

// Stamps the request with the class and teacher of the moment of the call, so one made after a
// class switch carries the new class. Without a class or teacher the id is 0 and the event is
// still built; callers get no sign of it.
CommunicationEvent listEvent(Injector& in, const QString& type, const QVariantMap& vars)
{
    CommunicationEvent e(type, std::nullopt, vars);
    const TeacherClassPtr cls = selectedClass(in);
    e.classId = cls ? cls->id : 0;
    e.userId = teacherId(in);
    return e;
}
// The list's own flow gets the same empty searchString as its first page variables in
// MessageListMediator::onRegister; change both together, or a first page asked from here would
// differ from one asked by the flow.
QVariantMap firstPageVars() { return Flow::firstPageVars(20, {{QStringLiteral("searchString"), QString()}}); }
// False has three causes: no class, a roster not loaded yet, or a child who is not in it. A caller
// that must tell a missing roster from a missing child has to check children first, as
// showWithRoster does.
bool rosterHasChild(const TeacherClassPtr& cls, int childId)
{
    if (!cls || !cls->children)
        return false;
    for (const ChildPtr& c : *cls->children)
        if (c->id == childId)
            return true;
    return false;
}
// Built from the thread's own fields, so it works before the roster is loaded. It is a new object
// with only id, name and picture filled; compare it with roster children by id, never by pointer.
ChildPtr childOf(const Communication& t)
{
    auto c = std::make_shared<Child>();
    c->id = t.childId;
    c->name = t.childName;
    c->img = t.childImg;
    return c;
}
}  // namespace

// ---- navigation shared by the panels

int MessageNavigation::firstWaiting(const Communication& thread)
{
    // Gives the index of the first message still waiting for approval. With approved, waiting,
    // waiting the answer is 1. With nothing waiting, or no messages loaded, it is 0, so 0 does not
    // prove that message 0 is waiting.
    if (thread.messages)
        for (int i = 0; i < thread.messages->size(); ++i)
            if (thread.messages->at(i).approved == Message::WAITING)
                return i;
    return 0;
}

// The model must be complete before this call: open thread, draft, edit mode, index and recipients
// are read as the composer's mediator registers. It works on references passed in, not on a
// mediator, because the caller's own mediator may end with the state change.
void MessageNavigation::openComposer(Injector& in, CommunicationsView& screen, bool withKeptReply)
{
    CommunicationModel& model = in.get<CommunicationModel>();
    screen.setSelectedState(MessageStates::MESSAGE_STATE);  // its mediator initialises it from the model
    if (!withKeptReply)
        return;
    // Has to come after the state change, since it overwrites text and attachments that the
    // initialisation has just put into the composer. The kept reply is found by the id of the open
    // thread; with none kept, the composer stays as initialised.
    if (const auto kept = model.cachedFor(model.communication.id))
        if (MessageComposer* composer = screen.composer())
            composer->setCacheData(kept->message.content, kept->message.attachments);
}

// Rebuilds the rows from what the model already holds and dispatches no request itself, so the
// caller must have changed model.list beforehand. The old rows are cleared first, as rows hold
// copies of their threads and would not follow the change.
void MessageNavigation::refillList(Injector& in, CommunicationsView& screen)
{
    screen.setSelectedState(MessageStates::LIST_STATE);
    if (MessageListPanel* list = screen.messageList()) {
        list->clearCommunications();
        CommunicationModel& model = in.get<CommunicationModel>();
        list->show(false, model.list.total, model.list.lastPageSize);
    }
}

// ---- CommunicationsMediator

CommunicationsMediator::CommunicationsMediator(CommunicationsView* view, Injector& injector)
    : Mediator(view, injector), model_(injector.get<CommunicationModel>())
{
}

// The listeners are in place before the first state is set, because setting it brings up a panel
// whose events may already need them. The first state comes from the model, so the screen can be
// opened on something other than the list.
void CommunicationsMediator::onRegister()
{
    auto* screen = view<CommunicationsView>();
    screen->userId = teacherId(injector());
    bus().listen<DataEvent>(DataEvent::REFRESH, this, [this](const DataEvent& e) { onRefresh(e); });
    // The current class tapped in the footer: the children of the class, to filter the
    // threads by one of them.
    viewEvents().listen<ClassEvent>(ClassEvent::CURRENT_CLASS_CLICKED, this,
                                    [this](const ClassEvent& e) { onCurrentClassClicked(e); });
    screen->setSelectedState(model_.initialViewState);
}

// Brings the whole screen over to the class now selected. The list is restarted and the child grid
// emptied in whatever state the screen is, since both panels may still hold data of the former
// class; the switch then deals with the state on show.
void CommunicationsMediator::onRefresh(const DataEvent&)
{
    auto* screen = view<CommunicationsView>();
    const TeacherClassPtr cls = selectedClass(injector());
    if (MessageListPanel* list = screen->messageList())
        list->restart();
    // The child filter is stored on the class object and would otherwise still narrow the list
    // after the refresh.
    if (cls)
        cls->child.reset();
    if (MessageChildSelection* grid = screen->childSelection())
        grid->setChildren(std::nullopt);
    switch (screen->selectedState()) {
    case MessageStates::LIST_STATE:
        screen->showSpinner();
        dispatch(listEvent(injector(), CommunicationEvent::GET_LIST, firstPageVars()));
        break;
    case MessageStates::MESSAGE_STATE: {
        const Communication& open = model_.communication;
        const int n = open.messages ? int(open.messages->size()) : 0;
        // A new message, or an editable thread with at most one message, can move to the other
        // class: the composer stays open and only its child is forgotten. Anything else belongs to
        // its thread, so the composer is left. For example id 0 with no messages stays, while id
        // 12 with 3 messages leaves even when editable.
        if ((open.id == 0 || open.editable()) && n <= 1) {
            model_.forgetChild();
            if (MessageComposer* composer = screen->composer())
                composer->switchClass(cls);
        } else {
            screen->setSelectedState(model_.initialViewState);
        }
        break;
    }
    // The chosen child belongs to the former class, so it is forgotten, in the hidden composer
    // too. The grid is filled again by MessageChildSelectionMediator when CLASS_LIST_LOADED
    // arrives.
    case MessageStates::CHILD_SELECTION_STATE:
        model_.forgetChild();
        if (MessageComposer* composer = screen->composer())
            composer->switchClass(cls);
        screen->showSpinner();
        dispatch(ClassEvent(ClassEvent::GET_CLASS_LIST));
        break;
    // Nothing to do here: the template panel's own mediator asks for the new thread list on
    // CLASS_SELECTED.
    case MessageStates::TEMPLATE_SELECTION_STATE:
        break;
    default:
        screen->setSelectedState(model_.initialViewState);
    }
}

// The selection type decides what a tap on a child means. With COMMUNICATION_MESSAGES it filters
// the list; with the recipient type, set by the composer, it adds or removes a recipient. It is
// set after the state change, once the grid can be asked for.
void CommunicationsMediator::onCurrentClassClicked(const ClassEvent&)
{
    auto* screen = view<CommunicationsView>();
    screen->setSelectedState(MessageStates::CHILD_SELECTION_STATE);
    if (MessageChildSelection* grid = screen->childSelection())
        grid->setSelectionType(ChildSelectionType::COMMUNICATION_MESSAGES);
}

void CommunicationsMediator::onRemove()
{
    bus().removeListeners(this);
    // A start state asked for by another part of the program holds for one opening only; the next
    // one begins with the list again.
    model_.initialViewState = MessageStates::LIST_STATE;
}

// ---- MessageListMediator

MessageListMediator::MessageListMediator(MessageListPanel* view, Injector& injector) : ModuleListMediator(view, injector) {}

// Needs model_.communication to be the thread to edit, with its messages loaded. Both ways into
// editing from the list end here: directly when the messages are held, or through
// onConversationLoaded. Opening the composer comes last, because this mediator ends with the
// list's state.
void MessageListMediator::startEdit()
{
    auto* screen = static_cast<CommunicationsView*>(view<MessageListPanel>()->parentView());
    const Communication& thread = model_.communication;
    model_.currentMessageIndex = MessageNavigation::firstWaiting(thread);
    // The draft and the picked template are also handed to the composer's init, so leftovers from
    // an earlier composition must go before an existing message is edited.
    model_.draftMessage.reset();
    injector().get<TemplateModel>().picked.reset();
    // An engaged but empty list, which is not the same as no list: a thread without a child is
    // opened with nobody chosen. queueJob treats both alike, as it only collects the ids it finds.
    model_.selectedChildRecipients = ChildList();
    if (thread.childId > 0)
        model_.selectedChildRecipients->append(childOf(thread));
    MessageNavigation::openComposer(injector(), *screen, false);
}

void MessageListMediator::onRegister()
{
    auto* list = view<MessageListPanel>();
    CommunicationModel* model = &model_;
    Injector* in = &injector();
    // The threads to show: the chosen child's, or the held list itself (which the fill sorts).
    auto filtered = std::make_shared<QList<Communication>>();
    // The panel keeps this function and calls it for its threads, so it captures the model and the
    // injector rather than the mediator. The filtered list is shared with the closure to keep the
    // returned pointer valid; the next call overwrites its content. A chosen child whose name is
    // MyConstants::CLASS stands for the whole class and is not filtered.
    list->setHeldList([model, in, filtered]() -> QList<Communication>* {
        const TeacherClassPtr cls = in->get<ClassModel>().selectedClass;
        if (!cls || !cls->child || cls->child->name == MyConstants::CLASS)
            return &model->list.items;
        *filtered = model->filterResult(cls->child);
        return filtered.get();
    });
    list->currentClass = selectedClass(injector());
    list->currentUserId = teacherId(injector());
    // Coming to the list ends any composition under way, so its recipients and draft must not turn
    // up in the next one.
    model_.selectedChildRecipients.reset();
    model_.draftMessage.reset();
    Flow::Setup setup;
    setup.make = [in](const QString& type, const QVariantMap& vars) { return listEvent(*in, type, vars); };
    setup.firstPageVars = {{QStringLiteral("searchString"), QString()}};
    // Class and teacher are read again before each fill, as the values set at registration may be
    // out of date by the time a page arrives.
    setup.beforeFill = [this] {
        auto* list = view<MessageListPanel>();
        list->currentClass = selectedClass(injector());
        list->currentUserId = teacherId(injector());
    };
    // A first page starts from the whole class; with the former child still set, the held list
    // function would hide the other children's threads from it.
    setup.beforeFirstPage = [in] {
        if (const TeacherClassPtr cls = selectedClass(*in))
            cls->child.reset();
    };
    startFlow(*list, std::move(setup));

    viewEvents().listen<CommunicationEvent>(CommunicationEvent::NEW_CONVERSATION, this,
                                            [this](const CommunicationEvent& e) { onNewConversation(e); });
    viewEvents().listen<CommunicationEvent>(CommunicationEvent::GET_CONVERSATION, this,
                                            [this](const CommunicationEvent& e) { onOpenConversation(e); });
    viewEvents().listen<CommunicationEvent>(CommunicationEvent::EDIT_CONVERSATION, this,
                                            [this](const CommunicationEvent& e) { onEditConversation(e); });
    bus().listen<CommunicationEvent>(CommunicationEvent::GET_CONVERSATION_COMPLETE, this,
                                     [this](const CommunicationEvent& e) { onConversationLoaded(e); });
    bus().listen<CommunicationEvent>(CommunicationEvent::GET_CONVERSATION_FAILED, this,
                                     [this](const CommunicationEvent& e) { onConversationFailed(e); });
    bus().listen<DataEvent>(DataEvent::CLEAN_MODELS_COMPLETE, this, [this](const DataEvent& e) { onModelsCleaned(e); });

    // Comes last, so that whatever the opening sets off finds the listeners above already
    // registered.
    flow_->open();
}

// Recipients and edit mode left by an earlier thread would otherwise reach the new message. The
// open thread is not closed here but when a template choice is made in the next panel.
void MessageListMediator::onNewConversation(const CommunicationEvent&)
{
    model_.isEditMode = false;
    model_.selectedChildRecipients.reset();
    view<MessageListPanel>()->parentView()->setSelectedState(MessageStates::TEMPLATE_SELECTION_STATE);
}

// Opens a tapped thread in the conversation panel, at once when its messages are held, otherwise
// after a load. In the second case the panel is left empty with its class set, and
// MessageConversationsMediator fills it when GET_CONVERSATION_COMPLETE arrives.
void MessageListMediator::onOpenConversation(const CommunicationEvent& e)
{
    if (!e.communication)
        return;
    auto* screen = static_cast<CommunicationsView*>(view<MessageListPanel>()->parentView());
    model_.isEditMode = false;
    // The tapped row carries a copy that may be older than the model. If the thread is in the held
    // list, that entry alone decides whether messages are loaded; the event's copy counts only for
    // a thread the list does not hold.
    const Communication* held = model_.list.find(e.communication->id);
    const bool loaded = held ? held->messages.has_value() : e.communication->messages.has_value();
    // Not loaded yet: the load opens the thread (before its panel shows) and asks for it.
    if (!loaded)
        dispatch(CommunicationEvent(CommunicationEvent::GET_CONVERSATION, *e.communication));
    else
        model_.open(*e.communication);
    // Copied, together with the class, before the state change below takes this mediator away.
    const Communication open = model_.communication;
    const TeacherClassPtr cls = selectedClass(injector());
    // This mediator ends with the list's state: only locals from here on.
    screen->setSelectedState(MessageStates::CONVERSATION_STATE);
    MessageConversations* panel = screen->conversations();
    panel->clear();
    panel->currentClass = cls;
    if (!loaded)
        return;
    // Set before the thread, as in showThread, so that the panel knows whether editing and
    // replying are allowed when it receives the messages. A child no longer in the roster makes it
    // false.
    panel->allowEditReply = rosterHasChild(cls, open.childId);
    panel->setCommunication(open);
}

// Edits a thread straight from its row. Setting isEditMode is what lets onConversationLoaded tell
// this load from one made to read a thread, so it must be set before the request goes out.
void MessageListMediator::onEditConversation(const CommunicationEvent& e)
{
    if (!e.communication)
        return;
    model_.isEditMode = true;
    Communication asked = *e.communication;
    // The row's copy may lack messages that were loaded since; taking the held ones avoids a
    // second request. A thread whose message list is loaded but empty still goes through the load
    // below.
    if (Communication* held = model_.list.find(asked.id); held && held->messages)
        asked.messages = held->messages;
    if (asked.messages && !asked.messages->isEmpty()) {
        model_.openAs(asked);  // as the row shows it, with the held messages; its read state stays
        startEdit();
        return;
    }
    view<MessageListPanel>()->parentView()->showSpinner();
    dispatch(CommunicationEvent(CommunicationEvent::GET_CONVERSATION, asked));  // the load opens it
}

// Second half of onEditConversation. A load outside edit mode was made for reading and is left to
// the conversation panel's mediator.
void MessageListMediator::onConversationLoaded(const CommunicationEvent&)
{
    if (!model_.isEditMode)
        return;
    view<MessageListPanel>()->parentView()->removeSpinner();
    startEdit();
}

// The list stays on show. There is no check of edit mode here, so a failed load is reported
// whatever it was asked for, as long as this mediator is listening.
void MessageListMediator::onConversationFailed(const CommunicationEvent& e)
{
    view<MessageListPanel>()->parentView()->removeSpinner();
    dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
}

// The rows hold their own copies of the threads and would go on showing them after the models are
// emptied.
void MessageListMediator::onModelsCleaned(const DataEvent&) { view<MessageListPanel>()->clearCommunications(); }

// ---- MessageConversationsMediator

MessageConversationsMediator::MessageConversationsMediator(MessageConversations* view, Injector& injector)
    : Mediator(view, injector), model_(injector.get<CommunicationModel>())
{
}

// Shows the thread the model holds open, whichever way the wait before it ended. The panel's class
// is filled in only when nobody has set it: onOpenConversation normally has, but a thread opened
// without the list has not passed through there.
void MessageConversationsMediator::showThread(bool allow)
{
    auto* panel = view<MessageConversations>();
    panel->parentView()->removeSpinner();
    panel->allowEditReply = allow;
    if (!panel->currentClass)
        panel->currentClass = selectedClass(injector());
    panel->setCommunication(model_.communication);
}

// Whether the thread may be edited or answered depends on its child being in the roster, so the
// roster is fetched first if needed. An empty roster counts as not loaded and is asked for again,
// unlike in MessageChildSelectionMediator::load, which accepts an empty one.
void MessageConversationsMediator::showWithRoster()
{
    const TeacherClassPtr cls = selectedClass(injector());
    if (cls && cls->children && !cls->children->isEmpty()) {
        showThread(rosterHasChild(cls, model_.communication.childId));
        return;
    }
    view<MessageConversations>()->parentView()->showSpinner();
    // One answer of the roster ends this wait.
    auto* wait = new QObject(this);
    // Both answers are registered under the same helper object, so the first to arrive removes the
    // pair and a later roster load does not show the thread again. The helper goes through
    // deleteLater because its own callback is still running. Class and thread are read afresh, as
    // either may have changed during the wait.
    bus().listen<ClassEvent>(ClassEvent::CLASS_LIST_LOADED, wait, [this, wait](const ClassEvent&) {
        bus().removeListeners(wait);
        wait->deleteLater();
        showThread(rosterHasChild(selectedClass(injector()), model_.communication.childId));
    });
    // Without a roster the child cannot be checked, and the thread is then shown with editing and
    // replying allowed rather than blocked by a failed load.
    bus().listen<ClassEvent>(ClassEvent::CLASS_LIST_NOT_LOADED, wait, [this, wait](const ClassEvent&) {
        bus().removeListeners(wait);
        wait->deleteLater();
        showThread(true);
    });
    dispatch(ClassEvent(ClassEvent::GET_CLASS_LIST));
}

// Messages missing from the open thread mean its load is still on the way, hence the spinner;
// onConversationLoaded or onConversationFailed takes it down.
void MessageConversationsMediator::onRegister()
{
    auto* panel = view<MessageConversations>();
    if (!model_.communication.messages)
        panel->parentView()->showSpinner();
    // A notification's or link's thread asked while this panel shows (the load has opened it).
    bus().listen<CommunicationEvent>(CommunicationEvent::GET_CONVERSATION, this,
                                     [this](const CommunicationEvent& e) { onConversationAsked(e); });
    bus().listen<CommunicationEvent>(CommunicationEvent::GET_CONVERSATION_COMPLETE, this,
                                     [this](const CommunicationEvent& e) { onConversationLoaded(e); });
    bus().listen<CommunicationEvent>(CommunicationEvent::GET_CONVERSATION_FAILED, this,
                                     [this](const CommunicationEvent& e) { onConversationFailed(e); });
    viewEvents().listen<CommunicationEvent>(CommunicationEvent::REPLY_CONVERSATION, this,
                                            [this](const CommunicationEvent& e) { onReply(e); });
    viewEvents().listen<CommunicationEvent>(CommunicationEvent::EDIT_CONVERSATION, this,
                                            [this](const CommunicationEvent& e) { onEdit(e); });
    viewEvents().listen<AttachmentEvent>(AttachmentEvent::OPEN_ATTACHMENT, this,
                                         [this](const AttachmentEvent& e) { onOpenAttachment(e); });
    viewEvents().listen<ProfileEvent>(ProfileEvent::VIEW_FULL_PHOTO, this,
                                      [this](const ProfileEvent& e) { dispatch(e.clone()); });
}

void MessageConversationsMediator::onConversationAsked(const CommunicationEvent&)
{
    view<MessageConversations>()->parentView()->showSpinner();
}

void MessageConversationsMediator::onConversationLoaded(const CommunicationEvent&)
{
    view<MessageConversations>()->parentView()->removeSpinner();
    showWithRoster();
}

// After the message the panel is still filled, with whatever thread the model holds, instead of
// being left blank.
void MessageConversationsMediator::onConversationFailed(const CommunicationEvent& e)
{
    view<MessageConversations>()->parentView()->removeSpinner();
    dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
    showWithRoster();
}

// A reply starts with no template, draft or recipients of an earlier composition, and outside edit
// mode. The final true brings back the text and attachments the teacher left unsent for this very
// thread.
void MessageConversationsMediator::onReply(const CommunicationEvent&)
{
    model_.draftMessage.reset();
    injector().get<TemplateModel>().picked.reset();
    model_.isEditMode = false;
    model_.selectedChildRecipients.reset();
    MessageNavigation::openComposer(injector(), *static_cast<CommunicationsView*>(view<MessageConversations>()->parentView()),
                                    true);
}

// The counterpart of startEdit for a thread already being read, so its messages need no load. A
// kept reply is not restored, as it would replace the text of the message being edited.
void MessageConversationsMediator::onEdit(const CommunicationEvent&)
{
    const Communication& open = model_.communication;
    model_.currentMessageIndex = MessageNavigation::firstWaiting(open);
    model_.isEditMode = true;
    model_.draftMessage.reset();
    injector().get<TemplateModel>().picked.reset();
    if (open.childId > 0)
        model_.selectedChildRecipients = ChildList{childOf(open)};
    else
        model_.selectedChildRecipients.reset();
    MessageNavigation::openComposer(injector(), *static_cast<CommunicationsView*>(view<MessageConversations>()->parentView()),
                                    false);
}

// Attachments of a conversation go out marked as not being drafts, whereas the composer forwards
// its open requests as they come.
void MessageConversationsMediator::onOpenAttachment(const AttachmentEvent& e)
{
    AttachmentEvent out(AttachmentEvent::OPEN_ATTACHMENT, e.attachment);
    if (out.attachment)
        out.attachment->isDraft = false;
    dispatch(out);
}

void MessageConversationsMediator::onRemove() { bus().removeListeners(this); }

// ---- MessageTemplateSelectionMediator

MessageTemplateSelectionMediator::MessageTemplateSelectionMediator(MessageTemplateSelection* view, Injector& injector)
    : Mediator(view, injector), model_(injector.get<CommunicationModel>())
{
}

// Shows the templates at once if they are already held; otherwise asks for them and waits for an
// answer carrying the matching load name. The listeners are registered before that request, so an
// answer given during the dispatch is not missed.
void MessageTemplateSelectionMediator::onRegister()
{
    auto* panel = view<MessageTemplateSelection>();
    TemplateModel& templates = injector().get<TemplateModel>();
    panel->parentView()->removeSpinner();
    const QString load = QStringLiteral("getMessageTemplate");
    // The store is shared with the news composer: only the message list's load ends this wait.
    bus().listen<TemplateEvent>(TemplateEvent::TEMPLATES_LOADED, this, [this, load](const TemplateEvent& e) {
        if (e.load != load)
            return;
        view<MessageTemplateSelection>()->parentView()->removeSpinner();
        showTemplates();
    });
    bus().listen<TemplateEvent>(TemplateEvent::TEMPLATES_NOT_LOADED, this, [this, load](const TemplateEvent& e) {
        if (e.load != load)
            return;
        auto* panel = view<MessageTemplateSelection>();
        panel->parentView()->removeSpinner();
        panel->templateSelection()->showMessage(e.message);
    });
    // The panel stays as it is; only the thread list behind it is renewed for the new class.
    bus().listen<ClassEvent>(ClassEvent::CLASS_SELECTED, this, [this](const ClassEvent&) {
        dispatch(listEvent(injector(), CommunicationEvent::GET_LIST, firstPageVars()));
    });
    // Prepares the model for a new thread, then leaves for the composer. The order matters: the
    // state change must come last, since the composer reads the picked template and the draft as
    // it starts.
    viewEvents().listen<TemplateEvent>(TemplateEvent::TEMPLATE_SELECTED, this, [this](const TemplateEvent& e) {
        injector().get<TemplateModel>().picked = e.picked;
        model_.isEditMode = false;
        model_.draftMessage.reset();
        model_.close();  // a new thread
        // Going on without a template brings back the unsent new message, which is kept under
        // thread id 0. With a template picked the draft stays empty, so the old text does not
        // compete with it.
        if (!e.picked)
            model_.draftMessage = model_.cachedFor(0);
        view<MessageTemplateSelection>()->parentView()->setSelectedState(MessageStates::MESSAGE_STATE);
    });
    if (templates.commTemplates) {
        showTemplates();
        return;
    }
    panel->parentView()->showSpinner();
    dispatch(TemplateEvent(TemplateEvent::LOAD_MESSAGE_TEMPLATES));
}

void MessageTemplateSelectionMediator::showTemplates()
{
    TemplateSelection* picker = view<MessageTemplateSelection>()->templateSelection();
    std::optional<QList<TemplateGroup>>& groups = injector().get<TemplateModel>().commTemplates;
    // The picker is given the address of the store's own list, not a copy, so the store has to
    // outlive the picker's use of it.
    picker->setTemplates(&groups);
    bool any = false;
    // Groups alone are not enough: two groups without a single template count as empty and bring
    // up the message. An empty text is passed when there is something to choose.
    if (groups)
        for (const TemplateGroup& g : *groups)
            any = any || !g.templates.isEmpty();
    // An empty list says so rather than showing a bare bar.
    picker->showMessage(any ? QString() : AppConfig::sys(msgkey::sys::newsNoTemplates));
}

void MessageTemplateSelectionMediator::onRemove() { bus().removeListeners(this); }

// ---- MessageChildSelectionMediator

MessageChildSelectionMediator::MessageChildSelectionMediator(MessageChildSelection* view, Injector& injector)
    : Mediator(view, injector), model_(injector.get<CommunicationModel>())
{
}

// Fills the grid for one of its two uses. When recipients are being changed, the marked children
// come from the model and may be several; when the list is being filtered, at most the one child
// stored on the class is marked.
void MessageChildSelectionMediator::build()
{
    auto* panel = view<MessageChildSelection>();
    panel->parentView()->removeSpinner();
    const TeacherClassPtr cls = selectedClass(injector());
    panel->currentClass = cls;
    if (panel->selectionType() == ChildSelectionType::COMMUNICATION_SWITCH_RECEPIENT) {
        // Remembers the choice for Cancel. With child 4 chosen, a tap on child 7 and then Cancel
        // lead back to child 4 alone. An empty choice is not stored, and Cancel then finds no
        // cache and clears the recipients.
        if (model_.selectedChildRecipients && !model_.selectedChildRecipients->isEmpty())
            model_.selectedChildRecipientsCache = *model_.selectedChildRecipients;
        panel->setSelectedChildren(model_.selectedChildRecipients);
    } else {
        panel->setSelectedChildren(cls && cls->child ? std::optional<ChildList>(ChildList{cls->child}) : std::nullopt);
    }
    panel->setChildren(cls ? cls->children : std::nullopt);
}

// Only a roster that is missing altogether is asked for; an empty one is shown as an empty grid.
void MessageChildSelectionMediator::load()
{
    const TeacherClassPtr cls = selectedClass(injector());
    if (cls && cls->children) {
        build();
        return;
    }
    view<MessageChildSelection>()->parentView()->showSpinner();
    // Set before the dispatch, because the answer may already come while the request is being
    // dispatched, and onRosterFailed reports only a wait it finds marked.
    waitingForRoster_ = true;
    dispatch(ClassEvent(ClassEvent::GET_CLASS_LIST));
}

// Shared by confirming and cancelling, which differ only in the recipients they leave in the
// model. The cache is dropped so a later Cancel cannot bring back an old choice, and the type is
// emptied so the panel does not load on its next registration by itself. The text written so far
// comes back through the model's draft.
void MessageChildSelectionMediator::backToComposer()
{
    model_.selectedChildRecipientsCache.reset();
    auto* panel = view<MessageChildSelection>();
    auto* screen = static_cast<CommunicationsView*>(panel->parentView());
    panel->setSelectionType(QString());
    MessageNavigation::openComposer(injector(), *screen, false);
}

void MessageChildSelectionMediator::onRegister()
{
    viewEvents().listen<ClassEvent>(ClassEvent::GET_CLASS_LIST, this, [this](const ClassEvent&) { load(); });
    bus().listen<ClassEvent>(ClassEvent::CLASS_LIST_LOADED, this, [this](const ClassEvent& e) { onRosterLoaded(e); });
    bus().listen<ClassEvent>(ClassEvent::CLASS_LIST_NOT_LOADED, this, [this](const ClassEvent& e) { onRosterFailed(e); });
    viewEvents().listen<ClassEvent>(ClassEvent::CHILD_SELECTED, this, [this](const ClassEvent& e) { onChildSelected(e); });
    viewEvents().listen<ClassEvent>(ClassEvent::CHILDREN_SELECTED, this, [this](const ClassEvent&) { backToComposer(); });
    viewEvents().listen<ClassEvent>(ClassEvent::CANCEL_SWITCH_RECIPIENT, this,
                                    [this](const ClassEvent& e) { onCancelSwitchRecipient(e); });
    bus().listen<ClassEvent>(ClassEvent::CLASS_SELECTED, this, [this](const ClassEvent& e) { onClassSelected(e); });
    // An empty type means the grid has no purpose yet; loading then waits for the GET_CLASS_LIST
    // view event.
    if (!view<MessageChildSelection>()->selectionType().isEmpty())
        load();
}

// Builds on any roster that arrives, not just one asked for by load, so the request made in
// CommunicationsMediator::onRefresh fills the grid too.
void MessageChildSelectionMediator::onRosterLoaded(const ClassEvent&)
{
    waitingForRoster_ = false;
    build();
}

// The spinner goes in either case, but only a wait started by load leads to a message, with a
// standard text if the answer brings none.
void MessageChildSelectionMediator::onRosterFailed(const ClassEvent& e)
{
    view<MessageChildSelection>()->parentView()->removeSpinner();
    if (!waitingForRoster_)
        return;  // another panel's roster wait
    waitingForRoster_ = false;
    // An empty grid alone would not tell the teacher why nobody can be picked.
    dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message.isEmpty() ? AppConfig::sys(msgkey::sys::Text11) : e.message));
}

// For recipients a tap only changes the model's list and the grid stays open for more. For the
// filter, a tap sets the child on the class and returns to the list at once.
void MessageChildSelectionMediator::onChildSelected(const ClassEvent& e)
{
    if (!e.child)
        return;
    auto* panel = view<MessageChildSelection>();
    if (panel->selectionType() == ChildSelectionType::COMMUNICATION_SWITCH_RECEPIENT) {
        model_.addRemoveChildInRecepientsList(e.child);
        return;
    }
    const TeacherClassPtr cls = selectedClass(injector());
    if (!cls)
        return;
    // Tapping the chosen child again lifts the filter: with child 7 set, a tap on 7 clears it and
    // a tap on 9 replaces it. Ids are compared because two objects may stand for the same child.
    if (cls->child && cls->child->id == e.child->id)
        cls->child.reset();
    else
        cls->child = e.child;
    auto* screen = static_cast<CommunicationsView*>(panel->parentView());
    if (MessageListPanel* list = screen->messageList())
        list->clearCommunications();
    screen->showSpinner();
    // Must precede the state change, since this mediator ends with the child selection state.
    dispatch(listEvent(injector(), CommunicationEvent::GET_LIST, firstPageVars()));
    screen->setSelectedState(MessageStates::LIST_STATE);
}

// Puts back the recipients stored by build. No cache means nobody was chosen when the grid opened,
// so the choice is cleared instead.
void MessageChildSelectionMediator::onCancelSwitchRecipient(const ClassEvent&)
{
    if (model_.selectedChildRecipientsCache)
        model_.selectedChildRecipients = *model_.selectedChildRecipientsCache;
    else
        model_.selectedChildRecipients.reset();
    backToComposer();
}

// The thread list is reloaded only while the grid serves as its filter; a change of recipients
// belongs to the composer.
void MessageChildSelectionMediator::onClassSelected(const ClassEvent&)
{
    if (view<MessageChildSelection>()->selectionType() == ChildSelectionType::COMMUNICATION_MESSAGES)
        dispatch(listEvent(injector(), CommunicationEvent::GET_LIST, firstPageVars()));
}

void MessageChildSelectionMediator::onRemove() { bus().removeListeners(this); }

// ---- MessageComposerMediator

MessageComposerMediator::MessageComposerMediator(MessageComposer* view, Injector& injector)
    : Mediator(view, injector), model_(injector.get<CommunicationModel>())
{
}

// The cast is unchecked and relies on the composer living directly in a CommunicationsView.
CommunicationsView* MessageComposerMediator::screen() const
{
    return static_cast<CommunicationsView*>(view<MessageComposer>()->parentView());
}

// Writes the recipients as JSON text and drops ids that are not positive: 4, 0, 9 become
// [{"childId":4},{"childId":9}]. With nobody left, a stored thread or a draft gets
// [{"childId":0}], while a new message being sent gives an empty string, which queueJob takes as a
// reason to stop.
QString MessageComposerMediator::childIdList(const QList<int>& recipients, bool storedThread, bool draft)
{
    QJsonArray ids;
    for (int id : recipients)
        if (id > 0)
            ids.append(QJsonObject{{QStringLiteral("childId"), id}});
    if (ids.isEmpty() && (storedThread || draft))
        ids.append(QJsonObject{{QStringLiteral("childId"), 0}});
    return ids.isEmpty() ? QString() : QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact));
}

// Turns the composer's content into a background job, with mode telling a draft from a send.
// Nothing is queued when there is no recipient list or when the same message is already being
// saved. The model is changed only after both checks, so a refused send leaves the composition
// untouched.
void MessageComposerMediator::queueJob(const QString& mode)
{
    auto* composer = view<MessageComposer>();
    Communication thread = composer->communication();
    QList<int> recipients;
    if (model_.selectedChildRecipients)
        for (const ChildPtr& c : *model_.selectedChildRecipients)
            recipients << c->id;
    const bool stored = thread.id > 0;
    // Keeps the thread in step with the id list: with all recipients removed, a stored thread goes
    // out with child 0, matching the [{"childId":0}] built below.
    if (recipients.isEmpty() && stored)
        thread.childId = 0;
    const QString ids = childIdList(recipients, stored, mode == MyConstants::DRAFT);
    if (ids.isEmpty())
        return;
    // A second tap while this message's send is under way: the first send goes on alone.
    const int index = model_.currentMessageIndex;
    // Two jobs are the same message if thread id, text and message index agree. New threads all
    // have id 0, so for them the subject must match too: the same text under two subjects is two
    // messages. Attachments are not compared, so a change in them alone does not make a second
    // job.
    const auto same = [&](const BackgroundProcess& queued) {
        if (!queued.data.canConvert<Communication>())
            return false;
        const Communication other = queued.data.value<Communication>();
        return other.id == thread.id && (thread.id > 0 || other.theme == thread.theme) &&
               other.message.content == thread.message.content &&
               queued.otherParams.extra.value(QStringLiteral("currentMessageIndex")).toInt() == index;
    };
    if (ComposerSupport::savingAlready(injector().get<BackgroundProcessModel>(), MyConstants::MOD_MESSAGE, same)) {
        LogManager::log(QStringLiteral("messages: the message is being sent already; the second send is not queued"));
        return;
    }
    const TeacherClassPtr cls = selectedClass(injector());
    const TeacherPtr t = teacher(injector());
    auto job = ComposerSupport::makeJob({MyConstants::MOD_MESSAGE, QVariant::fromValue(thread), thread.theme, mode,
                                         thread.message.attachments, cls ? cls->id : 0,
                                         t && t->centre ? t->centre->dcodeId : QString()});
    // The message index stored here is what the comparison above reads from queued jobs, so the
    // key must stay the same in both places. The recipient count is taken from the finished JSON:
    // two children give 2, and a lone childId 0 entry gives 1.
    job->otherParams.extra = {{QStringLiteral("currentMessageIndex"), model_.currentMessageIndex},
                              {QStringLiteral("isEditMode"), model_.isEditMode},
                              {QStringLiteral("classId"), cls ? cls->id : 0},
                              {QStringLiteral("childId"), ids},
                              {QStringLiteral("noOfRecepients"), int(QJsonDocument::fromJson(ids.toUtf8()).array().size())}};
    model_.takeComposed(thread);
    // Can be cleared now because the job carries the recipients as text of its own.
    model_.selectedChildRecipients.reset();
    if (!ComposerSupport::queueJob(injector().get<BackgroundProcessModel>(), bus(), job))
        return;
    // Another message job runs: this one waits, and the composer is left at once (and this
    // mediator with it: only locals from here on).
    CommunicationsView* s = screen();
    CommunicationModel& model = model_;
    // Id 0 means the thread has not been stored, so there is no conversation to go back to and the
    // list is shown.
    if (model.communication.id == 0) {
        s->setSelectedState(MessageStates::LIST_STATE);
    } else {
        s->setSelectedState(MessageStates::CONVERSATION_STATE);
        if (MessageConversations* c = s->conversations())
            c->setCommunication(model.communication);
    }
}

// Hands the composer what the earlier panels left in the model. Teacher, centre and class may each
// be missing, and the composer then gets an empty text or a null pointer.
void MessageComposerMediator::onRegister()
{
    auto* composer = view<MessageComposer>();
    Injector& in = injector();
    const TeacherPtr t = teacher(in);
    const TeacherClassPtr cls = selectedClass(in);
    composer->dcodeId = t && t->centre ? t->centre->dcodeId : QString();
    composer->teacher = t;
    composer->setCurrentClass(cls);
    composer->init(model_.communication, model_.selectedChildRecipients, in.get<TemplateModel>().picked, model_.draftMessage,
                   model_.isEditMode, model_.currentMessageIndex, t ? t->name : QString(), cls);

    // Draft and send share one event; they differ only in the mode it carries.
    viewEvents().listen<CommunicationEvent>(CommunicationEvent::SEND_MESSAGE, this, [this](const CommunicationEvent& e) {
        queueJob(e.searchVars.value(QStringLiteral("mode")).toString());
    });
    viewEvents().listen<CommunicationEvent>(CommunicationEvent::SELECT_RECIPIENT, this,
                                            [this](const CommunicationEvent& e) { onSelectRecipient(e); });
    viewEvents().listen<AttachmentEvent>(AttachmentEvent::SELECT_ATTACHMENT, this, [this](const AttachmentEvent& e) {
        // Files whose processing failed are left out of the count.
        if (ComposerSupport::mayAttach(*view<MessageComposer>()->attachmentsContainer(),
                                       ComposerSupport::LimitCount::WithoutFailed, bus()))
            dispatch(e);
    });
    viewEvents().listen<AttachmentEvent>(AttachmentEvent::OPEN_ATTACHMENT, this,
                                         [this](const AttachmentEvent& e) { dispatch(e); });
    viewEvents().listen<ProfileEvent>(ProfileEvent::VIEW_FULL_PHOTO, this,
                                      [this](const ProfileEvent& e) { dispatch(e.clone()); });
    viewEvents().listen<AttachmentEvent>(AttachmentEvent::DELETE_COMMUNICATION_ATTACHMENT, this,
                                         [this](const AttachmentEvent& e) { onDeleteAttachment(e); });
    viewEvents().listen<CommunicationEvent>(CommunicationEvent::CONFIRM_CHANGES, this,
                                            [this](const CommunicationEvent& e) { onConfirmChanges(e); });
    viewEvents().listen<CommunicationEvent>(CommunicationEvent::DELETE_CONVERSATION_MESSAGE, this,
                                            [this](const CommunicationEvent& e) { onDeleteMessage(e); });

    // The composer drops the attachment only when the deletion is confirmed, and by id, as several
    // may be under way.
    bus().listen<AttachmentEvent>(AttachmentEvent::DELETE_COMMUNICATION_ATTACHMENT_DONE, this, [this](const AttachmentEvent& e) {
        if (e.attachment)
            view<MessageComposer>()->removeAttachment(e.attachment->id);
    });
    bus().listen<AttachmentEvent>(AttachmentEvent::DELETE_COMMUNICATION_ATTACHMENT_FAILED, this,
                                  [this](const AttachmentEvent& e) { onAttachmentDeleteFailed(e); });
    bus().listen<ClassEvent>(ClassEvent::CLASS_SELECTED, this, [this](const ClassEvent& e) { onClassSelected(e); });
    bus().listen<CommunicationEvent>(CommunicationEvent::DELETE_CONVERSATION_MESSAGE_DONE, this,
                                     [this](const CommunicationEvent& e) { onMessageDeleted(e); });
    bus().listen<CommunicationEvent>(
        CommunicationEvent::DELETE_CONVERSATION_MESSAGE_FAILED, this,
        [this](const CommunicationEvent& e) { dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message)); });
}

// Parks subject, text and attachments in the model before leaving, because the composer's state
// ends here; on return they reach the composer's init as the draft. The recipients are not part of
// the draft, as the grid works directly on the model's list.
void MessageComposerMediator::onSelectRecipient(const CommunicationEvent&)
{
    auto* composer = view<MessageComposer>();
    Communication kept;
    kept.theme = composer->header()->title();
    kept.message.content = composer->contentInput()->text();
    kept.message.attachments = composer->attachmentsContainer()->attachments();
    model_.draftMessage = kept;
    CommunicationsView* s = screen();
    s->setSelectedState(MessageStates::CHILD_SELECTION_STATE);
    if (MessageChildSelection* grid = s->childSelection())
        grid->setSelectionType(ChildSelectionType::COMMUNICATION_SWITCH_RECEPIENT);
}

// The model forgets the attachment at once, while the composer keeps it until the deletion is
// answered: DONE removes it, FAILED restores it there.
void MessageComposerMediator::onDeleteAttachment(const AttachmentEvent& e)
{
    // Dropped by id: reading the container's list would cancel a video still on its way.
    const int id = e.attachment ? e.attachment->id : 0;
    model_.dropComposedAttachment(id);
    dispatch(e);
}

// Leaves the composer on Back, keeping what was written. A stored thread returns to its
// conversation. A new message returns to the templates, or to the list if a message job is
// running.
void MessageComposerMediator::onConfirmChanges(const CommunicationEvent& e)
{
    CommunicationsView* s = screen();
    CommunicationModel& model = model_;  // this mediator ends with the composer's state
    BackgroundProcessModel& queues = injector().get<BackgroundProcessModel>();
    // Read before anything is left: it decides where a new message goes back to, and the state
    // changes below end this mediator.
    const bool running = queues.busy(MyConstants::MOD_MESSAGE);
    // Kept also while a job runs: what the teacher wrote is never dropped by Back (the
    // job's end drops only what it sent).
    if (e.communication)
        model.keptWhileSending.keepOnBack(model.cacheLists, *e.communication, queues, MyConstants::MOD_MESSAGE);
    if (model.communication.id == 0 || (e.communication && e.communication->id == 0)) {
        s->setSelectedState(running ? MessageStates::LIST_STATE : MessageStates::TEMPLATE_SELECTION_STATE);
        return;
    }
    s->setSelectedState(MessageStates::CONVERSATION_STATE);
    if (MessageConversations* c = s->conversations())
        c->setCommunication(model.communication);
}

// A stored message is deleted through the bus and the screen waits for the answer, handled in
// onMessageDeleted. A new one exists only here: its entry under id 0, the one a choice without a
// template would bring back, is removed and the list shown at once.
void MessageComposerMediator::onDeleteMessage(const CommunicationEvent& e)
{
    if (e.communication && e.communication->id > 0) {
        dispatch(e);
        return;
    }
    // Only the new composition goes: the replies kept for
    // other threads are the teacher's unsent work.
    model_.cacheLists.remove(0);
    MessageNavigation::refillList(injector(), *screen());
}

void MessageComposerMediator::onAttachmentDeleteFailed(const AttachmentEvent& e)
{
    screen()->removeSpinner();
    const QString text = AppConfig::sys(msgkey::sys::Text27);
    // Several deletions may be on their way: the refused one comes back, by its id.
    view<MessageComposer>()->attachmentsContainer()->deletionFailed(e.mediaId, text);
    dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, text));
}

// Only passes the new class on and renews the list; whether the composer may stay open is decided
// in CommunicationsMediator::onRefresh.
void MessageComposerMediator::onClassSelected(const ClassEvent&)
{
    view<MessageComposer>()->setCurrentClass(selectedClass(injector()));
    dispatch(listEvent(injector(), CommunicationEvent::GET_LIST, firstPageVars()));
}

// If the last message is gone, the thread leaves the held list; otherwise its entry stays and
// loses its edit mark. Both changes must come before refillList, which builds the rows from that
// list. The open thread is the model's own object, so removing the list entry does not invalidate
// the reference.
void MessageComposerMediator::onMessageDeleted(const CommunicationEvent&)
{
    const Communication& open = model_.communication;
    if (!open.messages || open.messages->isEmpty())
        model_.list.remove(open.id);
    else if (Communication* held = model_.list.find(open.id))
        held->isEdit = 0;
    MessageNavigation::refillList(injector(), *screen());
}

void MessageComposerMediator::onRemove() { bus().removeListeners(this); }
