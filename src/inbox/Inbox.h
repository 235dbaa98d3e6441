#pragma once

#include <QList>
#include <QString>

#include <memory>

// One home tile and its unread state.
struct Inbox {
    QString type;        // an InboxType value
    int unread = 0;      // unread items in the selected class (attendance: children unmarked today)
    bool isNew = false;  // news without a count
    QString status;      // an InboxStatusType value, null when none
};

using InboxPtr = std::shared_ptr<Inbox>;
// The tile list is replaced, never rebuilt in place, so a screen still holding the old list
// keeps showing it until it is handed the new one.
using InboxList = std::shared_ptr<const QList<InboxPtr>>;
