#pragma once

#include "inbox/Inbox.h"

#include <QObject>
#include <QString>

#include <functional>

class Injector;

// The home tiles of the selected class with their unread state, and the module last opened
// from home. One per process.
class InboxModel : public QObject {
    Q_OBJECT
public:
    InboxModel() = default;

    // Replaces the tile list by a new one built from the centre's module codes and the
    // selected class's switches (tile order of InboxTile::all()), every count 0.
    void init(const QString& centreModules, bool isRoutineCareEnabled, bool isInfantCareEnabled, bool isPhonicsEnabled,
              bool isMVTREnabled);

    // Null before the first init and after clean().
    const InboxList& inboxList() const { return inboxList_; }
    InboxPtr getInbox(const QString& type) const;

    // Sets the tile's count (or adds 1 with increment, ignoring count); a type without a tile
    // changes nothing. With badge the application badge is recomputed in either case.
    void updateUnreadInbox(const QString& type, int count, bool badge = true, bool increment = false);
    void updateNewItemInbox(const QString& type, bool isNew);
    // The application-icon badge is the sum of all counts; only iOS has one.
    void updateBadge();
    int totalUnread() const;
    void clean();

    QString selectedInboxType;  // null: none

    // Where the badge goes; set by the platform layer of a device that has one.
    static void setBadgeSink(std::function<bool(int)> sink);

private:
    void setBadge(int value);
    InboxList inboxList_;
};
