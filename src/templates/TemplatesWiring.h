#pragma once

class CommandMap;
class Injector;

// The template store and its two loads, owned here for every composer that uses them (news,
// messages): each module that writes calls wire(); the first call maps the loads, makes the
// store and enters its one emptying step, later calls change nothing, so a load is one
// request whichever module was wired first.
namespace TemplatesWiring {
void wire(CommandMap& commands, Injector& injector);
}
