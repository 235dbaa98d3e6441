#pragma once

#include <QString>

// Common base of the posted items that the inbox counts (news, message threads, events,
// announcements, notices, progress reports). A plain value: items are copied into lists,
// compared and stored. Each derived item fills these fields itself from its replies and
// cache rows, and lists its own text fields after these in its forEachText:
//     template <class F> void forEachText(F&& f) { ObjectBase::forEachText(f); f(title); }
struct ObjectBase {
    int id = 0;
    QString lastUpdated;  // "YYYY-MM-DD JJ:NN:SS" as the server sends it
    bool isNew = false;   // unread for the signed-in user
    int ackStatus = 0;    // the user's acknowledgement state, as the server sends it
    int ackRequired = 0;  // the acknowledgement option required of parents (option id)
    QString lastOpenned;  // when the user last opened the item

    bool operator==(const ObjectBase&) const = default;

    // The text fields, for the cache's stored-text rule (DbManagerBase::addSlashesInClass).
    template <class F>
    void forEachText(F&& f)
    {
        f(lastUpdated);
        f(lastOpenned);
    }
};
