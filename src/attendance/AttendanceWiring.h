#pragma once

class CommandMap;
class Injector;

// The attendance commands and model, entered into an app's wiring tables in one call (the
// app, the tests and the fault-injection driver use the same tables).
namespace AttendanceWiring {
void map(CommandMap& commands, Injector& injector);
}
