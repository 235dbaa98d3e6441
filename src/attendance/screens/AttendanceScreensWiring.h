#pragma once

class Injector;
class MediatorMap;
class View;

// The attendance screen in the shell: its mediators, and the home tile that opens it.
namespace AttendanceScreensWiring {
void mapMediators(MediatorMap& mediators);
// What the attendance home tile opens.
View* makeScreen();
}  // namespace AttendanceScreensWiring
