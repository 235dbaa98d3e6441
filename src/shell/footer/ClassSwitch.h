#pragma once

#include "classes/TeacherClass.h"

class Injector;

// The steps of a class switch shared by the footer and the openers of notifications and
// links.
namespace ClassSwitch {

// Empties every model (DataEvent::CLEAN_MODELS, run to its end inside the call), forgets the
// child picked in the class selected so far and selects `target` (the teacher's record of
// that id when the list has one). Returns the class now selected.
TeacherClassPtr select(Injector& injector, const TeacherClassPtr& target);

// New home tiles for the selected class: the centre's modules and the class's switches.
void rebuildTiles(Injector& injector);

}  // namespace ClassSwitch
