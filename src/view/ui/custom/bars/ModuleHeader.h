#pragma once

#include <QString>

class HeaderBar;
class ViewBase;

// Puts the header of a module ("account", "authorisationList", ...) into the screen's title
// area; a tap on it returns to the navigator's first screen (home) from any state.
HeaderBar* addModuleHeader(ViewBase* screen, const QString& moduleType);
