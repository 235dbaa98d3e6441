#include "acknowledgement/AckEvents.h"

const QString AcknowledgementEvent::GET_ACKNOWLEDGE_STATUS = QStringLiteral("getAcknowledgeStatus");
const QString AcknowledgementEvent::GET_ACKNOWLEDGE_STATUS_DONE = QStringLiteral("getAcknowledgeStatusDone");
const QString AcknowledgementEvent::GET_ACKNOWLEDGE_STATUS_FAILED = QStringLiteral("getAcknowledgeStatusFailed");
const QString AcknowledgementEvent::SEND_ACKNOWLEDGEMENT_REMINDER = QStringLiteral("sendAcknowledgementReminder");
const QString ReminderEvent::SEND_REMINDER = QStringLiteral("sendReminder");
const QString ReminderEvent::SEND_REMINDER_COMPLETE = QStringLiteral("sendReminderComplete");
const QString ReminderEvent::SEND_REMINDER_FAILED = QStringLiteral("sendReminderFailed");
const QString ViewDateEvent::GET_VIEWED_DATE_INFO = QStringLiteral("getViewedDateInfo");
const QString ViewDateEvent::GET_VIEWED_DATE_INFO_DONE = QStringLiteral("getViewedDateInfoDone");
const QString ViewDateEvent::GET_VIEWED_DATE_INFO_FAILED = QStringLiteral("getViewedDateInfoFailed");
