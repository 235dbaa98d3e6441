#pragma once

#include <QJsonObject>
#include <QString>

#include <functional>

class CommandMap;
class Injector;
class MediatorMap;
class View;
class ViewNavigator;

// The messages module entered into the app's tables in one call: its commands, models,
// mediators, cleaner, the opener of a message notification or link, and the reload of the
// open list when a message notification arrives. `navigator` gives the main screen's navigator
// (null without one); `addScreen` enters the screen of the home tile.
namespace MessagesWiring {
void wire(CommandMap& commands, MediatorMap& mediators, Injector& injector, std::function<ViewNavigator*()> navigator,
          const std::function<void(const QString& type, std::function<View*()> make)>& addScreen);

// Opens the thread of a notification or link (the class already switched to its class): the
// thread panel of the open messages screen, or a new screen opening on it; then its load.
void openThread(Injector& injector, ViewNavigator& navigator, int messageId, int classId);
}  // namespace MessagesWiring
