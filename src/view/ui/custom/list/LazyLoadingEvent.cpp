/*
 * Holds the single definition of the page-request event type, which static initializers elsewhere
 * must not rely on.
 */
#include "view/ui/custom/list/LazyLoadingEvent.h"

const QString LazyLoadingEvent::LOAD = QStringLiteral("load");
