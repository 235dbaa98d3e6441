/*
 * Holds the home tiles in memory and derives the application badge from them. init builds a fresh
 * list, the update methods change the shared Inbox objects of that list in place, and updateBadge
 * sends their sum through the sink, on iOS alone. Before init and after clean there is no list, so
 * lookups give null and the sum is 0.
 */
#include "inbox/InboxModel.h"

#include "core/util/LogManager.h"
#include "core/util/ScreenManager.h"
#include "inbox/InboxType.h"

namespace {
// A local static is built on first use, so a sink can be set however early the platform layer does
// it.
std::function<bool(int)>& badgeSink()
{
    static std::function<bool(int)> sink;
    return sink;
}
}  // namespace

void InboxModel::setBadgeSink(std::function<bool(int)> sink) { badgeSink() = std::move(sink); }

void InboxModel::init(const QString& centreModules, bool isRoutineCareEnabled, bool isInfantCareEnabled, bool isPhonicsEnabled,
                      bool isMVTREnabled)
{
    auto list = std::make_shared<QList<InboxPtr>>();
    for (const InboxTile& tile : InboxTile::all()) {
        // The code is searched as plain text: "AT,CN" lets attendance and news through, along with
        // tiles that need no code.
        if (!tile.code.isEmpty() && !centreModules.contains(tile.code))
            continue;
        bool on = true;
        switch (tile.classSwitch) {
        case InboxTile::None:
            break;
        case InboxTile::RoutineCare:
            on = isRoutineCareEnabled;
            break;
        case InboxTile::InfantCare:
            on = isInfantCareEnabled;
            break;
        case InboxTile::Phonics:
            on = isPhonicsEnabled;
            break;
        case InboxTile::MVTR:
            on = isMVTREnabled;
            break;
        }
        if (!on)
            continue;
        auto inbox = std::make_shared<Inbox>();
        inbox->type = tile.type;
        list->append(inbox);
    }
    // Holders of the former list keep its Inbox objects, which later count updates no longer
    // reach.
    inboxList_ = list;
}

InboxPtr InboxModel::getInbox(const QString& type) const
{
    if (!inboxList_)
        return nullptr;
    for (const InboxPtr& inbox : *inboxList_)
        if (inbox->type == type)
            return inbox;
    return nullptr;
}

void InboxModel::updateUnreadInbox(const QString& type, int count, bool badge, bool increment)
{
    if (InboxPtr inbox = getInbox(type))
        inbox->unread = increment ? inbox->unread + 1 : count;
    if (badge)
        updateBadge();
}

void InboxModel::updateNewItemInbox(const QString& type, bool isNew)
{
    if (InboxPtr inbox = getInbox(type))
        inbox->isNew = isNew;
}

int InboxModel::totalUnread() const
{
    // Counts of modules without a tile were never stored, so they add nothing here.
    int total = 0;
    if (inboxList_)
        for (const InboxPtr& inbox : *inboxList_)
            total += inbox->unread;
    return total;
}

void InboxModel::updateBadge()
{
    if (ScreenManager::isIOS())
        setBadge(totalUnread());
}

void InboxModel::setBadge(int value)
{
    // A device without a sink is a normal case and passes silently; a sink that returns false is
    // logged.
    if (!badgeSink())
        return;
    if (!badgeSink()(value))
        LogManager::log(QStringLiteral("InboxModel: the application badge could not be set"));
}

void InboxModel::clean()
{
    if (ScreenManager::isIOS())
        setBadge(0);
    inboxList_.reset();
    selectedInboxType = QString();
}
