#pragma once

class CommandMap;
class Injector;
class MediatorMap;

// The writing side of class news, the templates and the reader panels, entered into an app's
// wiring tables in one call: commands, mediators, the template store and its cleaning step.
namespace NewsWriteWiring {
void map(CommandMap& commands, MediatorMap& mediators, Injector& injector);
}
