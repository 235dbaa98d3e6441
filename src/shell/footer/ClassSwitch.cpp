#include "shell/footer/ClassSwitch.h"

#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "framework/EventBus.h"
#include "framework/Injector.h"
#include "inbox/DataEvent.h"
#include "inbox/InboxModel.h"

namespace ClassSwitch {

TeacherClassPtr select(Injector& injector, const TeacherClassPtr& target)
{
    ClassModel& classes = injector.get<ClassModel>();
    injector.get<EventBus>().dispatch(DataEvent(DataEvent::CLEAN_MODELS, true));
    if (classes.selectedClass)
        classes.selectedClass->child.reset();
    if (target) {
        const TeacherClassPtr known = classes.findClass(target->id);
        classes.selectedClass = known ? known : target;
    }
    injector.get<TeacherModel>().switchClass = true;
    return classes.selectedClass;
}

void rebuildTiles(Injector& injector)
{
    const TeacherPtr teacher = injector.get<TeacherModel>().teacher;
    const TeacherClassPtr cls = injector.get<ClassModel>().selectedClass;
    if (!cls)
        return;
    const QString modules = teacher && teacher->centre ? teacher->centre->modules : QString();
    injector.get<InboxModel>().init(modules, cls->isRoutineCareEnabled, cls->isInfantCareEnabled, cls->isPhonicsEnabled,
                                    cls->isMVTREnabled);
}

}  // namespace ClassSwitch
