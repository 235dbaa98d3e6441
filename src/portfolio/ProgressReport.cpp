/*
 * Defines the type strings that tell one progress-report event from another: list and update
 * requests with their answers, the unread total, the inbox update, opening and e-mailing.
 */
#include "portfolio/ProgressReport.h"

// The order of static initialisation between source files is not fixed, so a static object
// elsewhere must not read these while it is constructed.
const QString ProgressReportEvent::GET_LIST = QStringLiteral("getProgressReports");
const QString ProgressReportEvent::GET_LIST_COMPLETE = QStringLiteral("getProgressReportsComplete");
const QString ProgressReportEvent::GET_LIST_FAILED = QStringLiteral("getProgressReportsFailed");
const QString ProgressReportEvent::OPEN = QStringLiteral("openProgressReport");
const QString ProgressReportEvent::INITIALIZE_VIEW = QStringLiteral("initializeProgressReportsView");
const QString ProgressReportEvent::GET_LIST_UPDATE = QStringLiteral("getProgressReportsUpdate");
const QString ProgressReportEvent::GET_LIST_UPDATE_COMPLETE = QStringLiteral("getProgressReportsUpdateComplete");
const QString ProgressReportEvent::GET_LIST_UPDATE_FAILED = QStringLiteral("getProgressReportsUpdateFailed");
// This string does not end in "Complete" as the constant does, so compare with the constant, not
// with a string built from its name.
const QString ProgressReportEvent::GET_TOTAL_UNREAD_COMPLETE = QStringLiteral("getProgressReportsTotalUnread");
const QString ProgressReportEvent::UPDATE_INBOX_COMPLETE = QStringLiteral("updateProgressReportsInboxComplete");
const QString ProgressReportEvent::EMAIL = QStringLiteral("emailProgressReport");
const QString ProgressReportEvent::EMAIL_COMPLETE = QStringLiteral("emailProgressReportComplete");
const QString ProgressReportEvent::EMAIL_FAILED = QStringLiteral("emailProgressReportFailed");
