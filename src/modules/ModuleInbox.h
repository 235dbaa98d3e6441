#pragma once

#include "core/database/DbManagerBase.h"
#include "modules/ModuleTraits.h"

#include <functional>
#include <optional>

// A module's read state against table inbox: opening an item marks its row of the class read,
// and the count of the class's unread items. The unread rule itself (a row is unread when
// never opened, or opened before its last update, the two compared as text) is applied where
// the rows are written (InboxDBManager::updateInbox); it holds only when the opening time has
// the server's zone and form, since last_updated is a server time.
class ModuleInbox {
public:
    ModuleInbox() = delete;

    // Now as the server writes its times: GMT+08:00, "YYYY-MM-DD JJ:NN:SS".
    static QString openedNow();

    // Sets the item's row of the class opened now and read; a class without a row for the
    // item changes nothing. Issue it inside the load's transaction.
    static void markAsRead(const QString& src, int itemId, int classId);
    // The same, for the rows the scope names: EveryClass marks every row of the item, whatever
    // its class and child.
    static void markAsRead(const QString& src, int itemId, int classId, ReadScope scope);
    // The class's unread items of the module; nothing when the read failed. `context` bounds
    // the answer's life (a command passed here is held until it).
    static void countUnread(const QString& src, int classId, QObject* context, std::function<void(std::optional<int>)> onCount);
    // The same, a failed read logged under `logName`.
    static void countUnread(const QString& src, int classId, QObject* context, std::function<void(std::optional<int>)> onCount,
                            const QString& logName);
};
