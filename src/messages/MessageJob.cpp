#include "messages/MessageJob.h"

#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "framework/EventBus.h"
#include "framework/Injector.h"
#include "messages/CommunicationEvent.h"
#include "messages/CommunicationModel.h"
#include "messages/CommunicationsView.h"
#include "messages/MessageComposer.h"
#include "messages/MessageList.h"
#include "upload/BackgroundProcess.h"

MessageSendHandOff::MessageSendHandOff(Injector& injector, std::function<CommunicationsView*()> screen, Inform inform,
                                       QObject* parent)
    : QObject(parent), injector_(injector), screen_(std::move(screen)), inform_(std::move(inform))
{
}

CommunicationsView* MessageSendHandOff::screenOf(int classId) const
{
    // After a class switch the screen, the model and the selected class's child belong to
    // the new class: a job of another class leaves them alone.
    const TeacherClassPtr cls = injector_.get<ClassModel>().selectedClass;
    if (!cls || cls->id != classId)
        return nullptr;
    return screen_ ? screen_() : nullptr;
}

void MessageSendHandOff::putOnTop(int classId, int recipients)
{
    CommunicationsView* screen = screenOf(classId);
    CommunicationModel& model = injector_.get<CommunicationModel>();
    if (!screen || !model.listLoaded)
        return;
    if (MessageListPanel* list = screen->messageList()) {
        // The first threads in reverse, so the first ends on top.
        const int n = std::min<int>(recipients, int(model.list.items.size()));
        for (int i = n - 1; i >= 0; --i)
            list->unshiftItem(model.list.items.at(i));
    }
}

void MessageSendHandOff::backToList(int classId, int recipients)
{
    CommunicationsView* screen = screenOf(classId);
    if (!screen)
        return;
    CommunicationModel& model = injector_.get<CommunicationModel>();
    if (const TeacherClassPtr cls = injector_.get<ClassModel>().selectedClass)
        cls->child.reset();
    model.draftMessage.reset();
    screen->setSelectedState(MessageStates::LIST_STATE);
    putOnTop(classId, recipients);
}

void MessageSendHandOff::save(const BackgroundProcessPtr& job, Finished finished)
{
    EventBus& bus = injector_.get<EventBus>();
    const QString mode = job->vars.value(QStringLiteral("mode")).toString();
    const int recipients = job->otherParams.extra.value(QStringLiteral("noOfRecepients")).toInt();
    const int classId = job->otherParams.selectedClassId;
    // One ending of this send; the listeners go with it.
    auto* wait = new QObject(this);
    bus.listen<CommunicationEvent>(CommunicationEvent::SEND_MESSAGE_COMPLETE, wait,
                                   [this, wait, mode, classId, recipients, finished, &bus](const CommunicationEvent&) {
                                       bus.removeListeners(wait);
                                       wait->deleteLater();
                                       CommunicationModel& model = injector_.get<CommunicationModel>();
                                       if (mode == MyConstants::DRAFT) {
                                           if (CommunicationsView* screen = screenOf(classId)) {
                                               model.isEditMode = true;
                                               if (MessageComposer* composer = screen->composer())
                                                   composer->setEditedCommunication(model.communication);
                                               putOnTop(classId, recipients);
                                           }
                                           finished(true, QString());
                                           return;
                                       }
                                       if (model.isVetting && inform_) {
                                           inform_(AppConfig::ui(QStringLiteral("Label90")),
                                                   AppConfig::sys(QStringLiteral("Text43")), [this, classId, recipients, finished] {
                                                       backToList(classId, recipients);
                                                       finished(true, QString());
                                                   });
                                           return;
                                       }
                                       backToList(classId, recipients);
                                       finished(true, QString());
                                   });
    bus.listen<CommunicationEvent>(CommunicationEvent::SEND_MESSAGE_FAILED, wait,
                                   [this, wait, finished, &bus](const CommunicationEvent& e) {
                                       bus.removeListeners(wait);
                                       wait->deleteLater();
                                       const QString text =
                                           e.sysMessage.isEmpty() ? AppConfig::sys(QStringLiteral("Text12")) : e.sysMessage;
                                       if (!inform_) {
                                           finished(false, text);
                                           return;
                                       }
                                       inform_(QString(), text, [finished, text] { finished(false, text); });
                                   });
    // The thread's message takes the files as the job registered them.
    Communication thread = job->data.value<Communication>();
    thread.message.attachments = job->uploadLists;
    CommunicationEvent send(CommunicationEvent::SEND_MESSAGE, thread);
    send.classId = classId;
    const TeacherPtr t = injector_.get<TeacherModel>().teacher;
    send.userId = t ? t->id : 0;
    bus.dispatch(send);
}
