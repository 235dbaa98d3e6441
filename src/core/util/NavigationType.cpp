/*
 * Holds the two direction texts, which Manager::generateSearchVars compares exactly, case
 * included.
 */
#include "core/util/NavigationType.h"

const QString NavigationType::PREVIOUS = QStringLiteral("prev");
const QString NavigationType::NEXT = QStringLiteral("next");
