/*
 * Gives the event types their texts. One event class carries loads, endings and panel actions, so
 * the type text is what tells them apart and must stay distinct for each.
 */
#include "noticeboard/NoticeboardEvent.h"

const QString NoticeboardEvent::GET_LIST = QStringLiteral("getNotices");
const QString NoticeboardEvent::GET_LIST_COMPLETE = QStringLiteral("getNoticesComplete");
const QString NoticeboardEvent::GET_LIST_FAILED = QStringLiteral("getNoticesCompleteFailed");
const QString NoticeboardEvent::GET_LIST_UPDATE = QStringLiteral("getNoticesUpdate");
const QString NoticeboardEvent::GET_LIST_UPDATE_COMPLETE = QStringLiteral("getNoticesUpdateComplete");
const QString NoticeboardEvent::GET_LIST_UPDATE_FAILED = QStringLiteral("getANoticesUpdateFailed");
const QString NoticeboardEvent::OPEN = QStringLiteral("openNotice");
const QString NoticeboardEvent::FILTER_LIST = QStringLiteral("filterNotices");
