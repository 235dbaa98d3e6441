#pragma once

#include "messages/CommunicationEvent.h"
#include "messages/CommunicationModel.h"
#include "modules/ModuleLoads.h"

// Messages on the module base: the list loads of the selected class (or the class the event
// names), a page (GET_LIST, searchCommunicationList with offset, limit and the teacher,
// retried; it prunes the class's cached threads the server no longer lists) and the threads
// changed since the newest held one (GET_LIST_UPDATE, getcommunicationlistupdate, not
// retried), each ending once on the bus with GET_LIST(_UPDATE)_COMPLETE or
// GET_LIST(_UPDATE)_FAILED (message), naming the class and the teacher; and one thread with its
// messages (GET_CONVERSATION, getConversationMessages, retried): the thread of the event is
// opened and takes the reply (the model's open thread too while it is that thread), its row and messages are
// written, its inbox rows marked read in every class and the class's unread count reaches the
// home tile; then GET_CONVERSATION_COMPLETE, or GET_CONVERSATION_FAILED with the thread and
// the text, the model as it was.
struct MessagesDeclaration : ModuleDeclaration<Communication, CommunicationModel, CommunicationEvent> {
    using Defaults = ModuleDefaults<ModuleHook::Traits, ModuleHook::TakeReply>;

    static inline const QString& DETAILS_DONE = CommunicationEvent::GET_CONVERSATION_COMPLETE;
    static inline const QString& DETAILS_FAILED = CommunicationEvent::GET_CONVERSATION_FAILED;

    static int classOf(const CommunicationEvent& asked, Injector& injector)
    {
        return asked.classId > 0 ? asked.classId : ModuleLoad::selectedClassId(injector);
    }
    static void addFields(FormFields& vars, const CommunicationEvent&, Injector& injector);
    static CommunicationEvent ended(const CommunicationEvent& asked, const QString& type, const QString& message, int classId,
                                    const FormFields& sent);

    static Communication detailsAsked(const CommunicationEvent& asked, CommunicationModel& model)
    {
        return asked.communication ? *asked.communication : model.communication;
    }
    // The thread the event names becomes the open one (its held copy, else the event's).
    static bool opensNamed(const CommunicationEvent& asked) { return asked.communication.has_value(); }
    static void addDetailsFields(FormFields& vars, const CommunicationEvent&, Injector& injector);
    static std::optional<Communication> details(const QJsonObject& reply, const Communication& asked);
    static CommunicationEvent detailsEnded(const CommunicationEvent&, const QString& type, const QString& message,
                                           const Communication& askedItem, const Communication& item);
};

using GetCommunications = ModuleListLoadOf<MessagesDeclaration, ListKind::Page>;
using GetCommunicationsUpdate = ModuleListLoadOf<MessagesDeclaration, ListKind::Update>;
using GetConversation = ModuleDetailsLoad<MessagesDeclaration>;
