#pragma once

class CommandMap;
class Injector;

// The like and share commands and the share model, entered in the app's context.
namespace LikesWiring {
void map(CommandMap& commands, Injector& injector);
}
