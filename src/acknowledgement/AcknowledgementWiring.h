#pragma once

class CommandMap;
class MediatorMap;

// The readers' requests (acknowledgement status, reminder, viewed-by) and their panels'
// mediators, entered once in the app's context for every module that hosts the panels.
namespace AcknowledgementWiring {
void map(CommandMap& commands, MediatorMap& mediators);
}
