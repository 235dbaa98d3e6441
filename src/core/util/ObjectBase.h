#pragma once

#include "framework/EventDispatcher.h"

#include <QString>

// Common base of the posted items that the inbox counts (news, message threads, events,
// announcements, notices, progress reports). Each derived item fills these fields itself
// from its replies and cache rows.
class ObjectBase : public EventDispatcher {
    Q_OBJECT
public:
    using EventDispatcher::EventDispatcher;

    int id = 0;
    QString lastUpdated;   // "YYYY-MM-DD JJ:NN:SS" as the server sends it
    bool isNew = false;    // unread for the signed-in user
    int ackStatus = 0;     // the user's acknowledgement state, as the server sends it
    int ackRequired = 0;   // the acknowledgement option required of parents (option id)
    QString lastOpenned;   // when the user last opened the item
};
