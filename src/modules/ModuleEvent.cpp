/*
 * Gives the six list event types their texts, which must stay distinct because commands and
 * listeners are chosen by type and a page's ending must differ from an update's.
 */
#include "modules/ModuleEvent.h"

const QString ListLoadNames::GET_LIST = QStringLiteral("getList");
const QString ListLoadNames::GET_LIST_COMPLETE = QStringLiteral("getListComplete");
const QString ListLoadNames::GET_LIST_FAILED = QStringLiteral("getListFailed");
const QString ListLoadNames::GET_LIST_UPDATE = QStringLiteral("getListUpdate");
const QString ListLoadNames::GET_LIST_UPDATE_COMPLETE = QStringLiteral("getListUpdateComplete");
const QString ListLoadNames::GET_LIST_UPDATE_FAILED = QStringLiteral("getListUpdateFailed");
