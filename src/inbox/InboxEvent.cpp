/*
 * Defines the texts that tell the unread-state events apart; they must stay distinct, since
 * InboxEvent passes them on as its type.
 */
#include "inbox/InboxEvent.h"

const QString InboxEvent::LOAD_NOTIFICATIONS = QStringLiteral("loadNotifications");
const QString InboxEvent::LOAD_COMPLETE = QStringLiteral("notificationsLoadComplete");
const QString InboxEvent::LOAD_FAILED = QStringLiteral("notificationsLoadFailed");
const QString InboxEvent::SELECT_INBOX = QStringLiteral("selectInbox");
const QString InboxEvent::UPDATE_INBOX = QStringLiteral("updateInbox");
