#pragma once

#include "acknowledgement/AckRecords.h"
#include "framework/Event.h"

#include <QList>

// Every request of the three panels carries a request number that its ending repeats: a
// panel keeps the number of the one request it waits for and drops any other ending, so a
// late reply never fills another tab or another item.

// The acknowledgement status of an item, tab by tab.
class AcknowledgementEvent : public Event {
public:
    static const QString GET_ACKNOWLEDGE_STATUS;
    static const QString GET_ACKNOWLEDGE_STATUS_DONE;
    static const QString GET_ACKNOWLEDGE_STATUS_FAILED;
    static const QString SEND_ACKNOWLEDGEMENT_REMINDER;

    explicit AcknowledgementEvent(const QString& type, Reminder reminder = {}, int requestId = 0)
        : Event(type), reminder(std::move(reminder)), requestId(requestId)
    {
    }
    Reminder reminder;
    QList<Acknowledge> acknowledgeList;
    QString message;
    int requestId = 0;
};

// A reminder sent to the parents of the ticked children.
class ReminderEvent : public Event {
public:
    static const QString SEND_REMINDER;
    static const QString SEND_REMINDER_COMPLETE;
    static const QString SEND_REMINDER_FAILED;

    explicit ReminderEvent(const QString& type, Reminder reminder = {}, int requestId = 0)
        : Event(type), reminder(std::move(reminder)), requestId(requestId)
    {
    }
    Reminder reminder;
    QList<ReminderResult> remindedList;
    QString message;
    int requestId = 0;
};

// Who viewed an item.
class ViewDateEvent : public Event {
public:
    static const QString GET_VIEWED_DATE_INFO;
    static const QString GET_VIEWED_DATE_INFO_DONE;
    static const QString GET_VIEWED_DATE_INFO_FAILED;

    ViewDateEvent(const QString& type, int itemId, QString modType, int requestId)
        : Event(type), itemId(itemId), modType(std::move(modType)), requestId(requestId)
    {
    }
    int itemId = 0;
    QString modType;
    QList<Acknowledge> viewedList;
    QString message;
    int requestId = 0;
};

namespace AckRequests {
// A number no earlier request of this run had.
int next();
}  // namespace AckRequests
