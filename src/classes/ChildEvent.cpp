/*
 * Defines the type string that marks the picking of a child.
 */
#include "classes/ChildEvent.h"

const QString ChildEvent::SELECT_CHILD = QStringLiteral("selectChild");
