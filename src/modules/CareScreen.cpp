/*
 * Gives the care record screens their delete prompt, their lookups in the selected class and the
 * queueing of a save. The lookups read the class model afresh on each call, so their answers
 * follow a class switch, while a queued job carries the class it was made with.
 */
#include "modules/CareScreen.h"
#include "core/config/MessageKeys.h"

#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "modules/CareJob.h"
#include "modules/ComposerSupport.h"
#include "upload/BackgroundProcessModel.h"
#include "view/ui/custom/popups/MessagePopUp.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

#include <QPointer>

void CareScreen::confirmDelete(QWidget* over, QObject* context, std::function<void()> ok, std::function<void()> closed)
{
    auto* popup = new MessagePopUp(MessagePopUpType::OK_CLOSE);
    popup->setMessage(AppConfig::sys(msgkey::sys::Text36));
    // The popup is not tied to the context's lifetime, so each handler checks this pointer, which
    // turns null when the context is destroyed, before running a callback that may use it.
    QPointer<QObject> alive(context);
    EventDispatcher::of(popup)->listen<MessagePopUpEvent>(MessagePopUpEvent::OK, popup, [alive, ok](const MessagePopUpEvent&) {
        if (alive)
            ok();
    });
    EventDispatcher::of(popup)->listen<MessagePopUpEvent>(MessagePopUpEvent::CLOSE, popup,
                                                          [alive, closed](const MessagePopUpEvent&) {
                                                              if (alive)
                                                                  closed();
                                                          });
    popup->open(over, true);
}

ChildPtr CareScreen::rosterChild(Injector& injector, int childId)
{
    const TeacherClassPtr cls = injector.get<ClassModel>().selectedClass;
    // The class may have no list of children, and the list may hold null entries; both end in a
    // null result.
    if (cls && cls->children)
        for (const ChildPtr& c : *cls->children)
            if (c && c->id == childId)
                return c;
    return nullptr;
}

int CareScreen::classId(Injector& injector)
{
    const TeacherClassPtr cls = injector.get<ClassModel>().selectedClass;
    return cls ? cls->id : 0;
}

quint64 CareScreen::queueSave(Injector& injector, EventBus& bus, const QString& queue, const QVariant& record,
                              const QString& imageFile, const QList<int>& children)
{
    const TeacherPtr teacher = injector.get<TeacherModel>().teacher;
    // The job takes the class and centre as they are now, so a later switch does not redirect the
    // save. Without a teacher or a centre the text passed is empty, and without a class the id is
    // 0.
    const BackgroundProcessPtr job = CareJob::make(queue, record, imageFile, children, classId(injector),
                                                   teacher && teacher->centre ? teacher->centre->dcodeId : QString());
    ComposerSupport::queueJob(injector.get<BackgroundProcessModel>(), bus, job);
    // CareRecordMediator keeps this id and compares it with the "jobId" of a save's ending, to
    // know when its own save is over.
    return job->id();
}
