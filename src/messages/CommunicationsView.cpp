/*
 * Builds the messages screen from one panel factory per state and gives typed access to the panels
 * made. The module screen calls a factory with the group and state, and the getters look the panel
 * up by the same state. Picked files are passed on to the composer only while it is the state
 * shown.
 */
#include "messages/CommunicationsView.h"

#include "inbox/InboxType.h"
#include "messages/MessageComposer.h"
#include "messages/MessageConversations.h"
#include "messages/MessageList.h"
#include "messages/MessagePanels.h"

CommunicationsView::CommunicationsView(QWidget* parent) : ModuleScreen(InboxType::COMMUNICATION, parent)
{
    using namespace MessageStates;
    addState(LIST_STATE, [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new MessageListPanel(s, g, state); });
    // userId is read when the panel is made, not when the factory is registered. It can therefore
    // be set after construction, but a later change does not reach a panel already made. The cast
    // relies on the screen passed in being this view.
    addState(CONVERSATION_STATE, [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* {
        auto* p = new MessageConversations(s, g, state);
        p->userId = static_cast<CommunicationsView*>(s)->userId;
        return p;
    });
    addState(MESSAGE_STATE, [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* {
        auto* p = new MessageComposer(s, g, state);
        p->userId = static_cast<CommunicationsView*>(s)->userId;
        return p;
    });
    addState(CHILD_SELECTION_STATE,
             [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new MessageChildSelection(s, g, state); });
    addState(TEMPLATE_SELECTION_STATE,
             [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new MessageTemplateSelection(s, g, state); });
}

// The type asked for here and below must be the one the constructor's factory makes for that
// state.
MessageListPanel* CommunicationsView::messageList() const { return panel<MessageListPanel>(MessageStates::LIST_STATE); }
MessageConversations* CommunicationsView::conversations() const
{
    return panel<MessageConversations>(MessageStates::CONVERSATION_STATE);
}
MessageComposer* CommunicationsView::composer() const { return panel<MessageComposer>(MessageStates::MESSAGE_STATE); }
MessageChildSelection* CommunicationsView::childSelection() const
{
    return panel<MessageChildSelection>(MessageStates::CHILD_SELECTION_STATE);
}
MessageTemplateSelection* CommunicationsView::templateSelection() const
{
    return panel<MessageTemplateSelection>(MessageStates::TEMPLATE_SELECTION_STATE);
}

void CommunicationsView::addAttachmentToList(const QString& file)
{
    // A composer once made can still exist while another state is shown, so both are checked;
    // otherwise the file would go into a composer the teacher is not looking at.
    if (MessageComposer* c = composer(); c && selectedState() == MessageStates::MESSAGE_STATE)
        c->addAttachmentToList(file);
}

void CommunicationsView::reloadAttachmentLists(const std::optional<Attachment>& turned, const QString& previousUrl)
{
    if (MessageComposer* c = composer(); c && selectedState() == MessageStates::MESSAGE_STATE)
        c->reloadAttachmentLists(turned, previousUrl);
}
