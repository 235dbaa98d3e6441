/*
 * Registers the parent messages with the app's maps, models and openers, and opens a single thread
 * by its id. `MessagesModule::wire` leaves callbacks behind that run long after it has returned,
 * so they look up the active view, the models and the selected class at the moment they are
 * called. For a notification, the class rule decides between staying, switching and refusing, and
 * the opener passes the ids on to `openThread`. The listing reload is a separate path that acts on
 * an open list alone, and `jobs` describes how a finished send job finds its way back to the
 * screen.
 */
#include "messages/MessagesWiring.h"

#include "attachments/AttachmentCommands.h"
#include "attachments/AttachmentEvent.h"
#include "classes/ClassModel.h"
#include "core/config/MyConstants.h"
#include "core/database/PushNotification.h"
#include "framework/CommandMap.h"
#include "framework/EventBus.h"
#include "framework/Injector.h"
#include "framework/MediatorMap.h"
#include "inbox/InboxType.h"
#include "inbox/ModelCleaners.h"
#include "messages/CommunicationLoads.h"
#include "messages/CommunicationModel.h"
#include "messages/CommunicationsView.h"
#include "messages/MessageCommands.h"
#include "messages/MessageComposer.h"
#include "messages/MessageConversations.h"
#include "messages/MessageJob.h"
#include "messages/MessageList.h"
#include "messages/MessageMediators.h"
#include "messages/MessagePanels.h"
#include "modules/ModuleInbox.h"
#include "modules/ModuleOpener.h"
#include "push/ModuleOpeners.h"
#include "push/PushPayload.h"
#include "templates/TemplateLoads.h"
#include "templates/TemplatesWiring.h"
#include "view/ui/custom/base/ViewNavigator.h"

// Works from a stub that carries ids and the class's name and picture, enough to request the
// conversation before the message itself is known. `classId` comes from the caller but
// `childClass` from the selected class, so the class switch must be done first or the stub would
// name two different classes.
void MessagesWiring::openThread(Injector& injector, ViewNavigator& navigator, int messageId, int classId)
{
    CommunicationModel& model = injector.get<CommunicationModel>();
    Communication stub;
    stub.id = messageId;
    stub.classId = classId;
    // With no class selected `childClass` stays null and the stub goes out with its ids alone.
    if (const TeacherClassPtr cls = injector.get<ClassModel>().selectedClass) {
        stub.childClass = std::make_shared<ChildClass>();
        stub.childClass->id = cls->id;
        stub.childClass->name = cls->name;
        stub.childClass->image = cls->img;
    }
    // The model is shared and may still be in edit mode from an earlier message, so the flag is
    // reset before the screen turns to the thread.
    model.isEditMode = false;
    // The conversation state is passed together with the model's `initialViewState`, which covers
    // both cases: a messages screen already open is moved to the thread, and a new one starts on
    // it.
    ModuleOpener::openDetails<CommunicationsView>(injector, navigator, MessageStates::CONVERSATION_STATE, model.initialViewState,
                                                  CommunicationEvent(CommunicationEvent::GET_CONVERSATION, stub),
                                                  [](CommunicationsView& open) {
                                                      // Empties the panel of an open screen so that the
                                                      // previous thread is not seen under the new one
                                                      // while it loads. The panel can be null, and then
                                                      // there is nothing to clear.
                                                      if (MessageConversations* panel = open.conversations())
                                                          panel->clear();
                                                  });
}

void MessagesModule::wire(ModuleHost& host)
{
    CommandMap& commands = host.commands;
    MediatorMap& mediators = host.mediators;
    Injector& injector = host.injector;
    // Copied rather than referenced, because callbacks below capture it and run after this call
    // has ended.
    const std::function<ViewNavigator*()> navigator = host.navigator;
    mapModuleLoads<MessagesDeclaration>(commands, CommunicationEvent::GET_CONVERSATION);
    commands.map<CommunicationEvent, SendMessage>(CommunicationEvent::SEND_MESSAGE);
    commands.map<CommunicationEvent, DeleteConversationMessage>(CommunicationEvent::DELETE_CONVERSATION_MESSAGE);
    // A stored file taken off a message being edited.
    commands.map<AttachmentEvent, DeleteCommunicationAttachment>(AttachmentEvent::DELETE_COMMUNICATION_ATTACHMENT);
    // The template store, shared with the news composer: its wiring maps each load once.
    TemplatesWiring::wire(commands, injector);

    addModel<CommunicationModel>(injector, ModelCleaners::COMMUNICATION);

    // The screen, its list and thread; the composer and its pickers.
    mapMediators<CommunicationsView, CommunicationsMediator, MessageListPanel, MessageListMediator, MessageConversations,
                 MessageConversationsMediator, MessageComposer, MessageComposerMediator, MessageChildSelection,
                 MessageChildSelectionMediator, MessageTemplateSelection, MessageTemplateSelectionMediator>(mediators);

    // The callbacks hold this bare pointer, so the injector has to outlive the openers that keep
    // them.
    Injector* in = &injector;
    ModuleOpeners& openers = injector.get<ModuleOpeners>();
    openers.addItem<ViewNavigator>(PushNotification::MESSAGE, QStringLiteral("Message"), QStringLiteral("messageId"), navigator,
                                   [in](ViewNavigator& nav, int id, const QJsonObject& payload) {
                                       // A payload without a usable classId gives 0 here instead
                                       // of an error; refusing a malformed one is the job of the
                                       // class rule below.
                                       const int classId = PushPayload::id(payload.value(QStringLiteral("classId"))).value_or(0);
                                       MessagesWiring::openThread(*in, nav, id, classId);
                                   });
    // A thread is of one class: shown under another it would be a thread of that class.
    openers.addClassRule(
        PushNotification::MESSAGE, [](const QJsonObject& payload, std::optional<int> selected, const QList<int>& classes) {
            const QJsonValue named = payload.value(QStringLiteral("classId"));
            // Undefined means that the key is absent. An explicit null is not undefined and goes
            // on to the id check.
            if (named.isUndefined())
                return ClassChoice::stay();  // a message of no class
            const std::optional<int> classId = PushPayload::id(named);
            if (!classId)
                return ClassChoice::refuse(QStringLiteral("classId is not an id"));
            // Both sides are optionals and `classId` holds a value by now, so having no class
            // selected never counts as a match. This test comes before the membership test, so the
            // selected class is accepted without being looked up in the list.
            if (selected == classId)
                return ClassChoice::stay();
            // With class 5 selected and classes 5 and 8 in the list, a payload for 5 stays, one
            // for 8 switches and one for 9 is refused.
            if (!classes.contains(*classId))
                return ClassChoice::refuse(QStringLiteral("class %1 is not one of the teacher's classes").arg(*classId));
            return ClassChoice::switchTo(*classId);
        });
    openers.addListingReload(PushNotification::MESSAGE, [in, navigator] {
        // An empty function, a null navigator and an active view of another kind all end as a null
        // `screen`, and the reload is dropped.
        ViewNavigator* nav = navigator ? navigator() : nullptr;
        auto* screen = nav ? qobject_cast<CommunicationsView*>(nav->activeView()) : nullptr;
        // A teacher reading a thread or writing a message is left alone, as the update concerns
        // the list.
        if (!screen || screen->selectedState() != MessageStates::LIST_STATE)
            return;
        CommunicationModel& model = in->get<CommunicationModel>();
        // Asks for what changed since the first item's `lastUpdated`, which relies on the list
        // having its latest item first. An empty list has no such time and uses
        // `ModuleInbox::openedNow()` instead.
        CommunicationEvent e(CommunicationEvent::GET_LIST_UPDATE, std::nullopt,
                             {{QStringLiteral("lastUpdate"),
                               model.list.items.isEmpty() ? ModuleInbox::openedNow() : model.list.items.first().lastUpdated}});
        // The callback gets no payload, so the update is requested for the class selected now,
        // whichever class the notification was about; 0 is sent when none is selected.
        const TeacherClassPtr cls = in->get<ClassModel>().selectedClass;
        e.classId = cls ? cls->id : 0;
        in->get<EventBus>().dispatch(e);
    });
    addTileScreen<CommunicationsView>(host, InboxType::COMMUNICATION);
}

std::optional<ModuleJobs> MessagesModule::jobs() const
{
    return ModuleJobs::of<CommunicationEvent>(MyConstants::MOD_MESSAGE, CommunicationEvent::SEND_MESSAGE_COMPLETE,
                                              CommunicationEvent::SEND_MESSAGE_FAILED, [](const HandOffHost& host) {
                                                  // Copied out of `host` because the screen lookup
                                                  // below outlives this factory call.
                                                  const std::function<ViewNavigator*()> navigator = host.navigator;
                                                  return new MessageSendHandOff(
                                                      host.injector,
                                                      [navigator]() -> CommunicationsView* {
                                                          // Looked up at each call, since the teacher may
                                                          // leave the screen or open another while a message
                                                          // is uploading. Null tells the hand-off that no
                                                          // messages screen is in view.
                                                          ViewNavigator* nav = navigator ? navigator() : nullptr;
                                                          return nav ? qobject_cast<CommunicationsView*>(nav->activeView())
                                                                     : nullptr;
                                                      },
                                                      host.inform, host.owner);
                                              });
}
