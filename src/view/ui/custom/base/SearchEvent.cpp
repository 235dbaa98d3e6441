/*
 * Defines the type names by which listeners tell search events apart.
 */
#include "view/ui/custom/base/SearchEvent.h"

const QString SearchEvent::SEARCH = QStringLiteral("searchKeyword");
const QString SearchEvent::HIDE_UI = QStringLiteral("hideUI");
