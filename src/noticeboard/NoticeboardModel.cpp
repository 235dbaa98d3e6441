/*
 * Sets the rules for loading, storing, ordering and filtering notices and for marking one read.
 * The module base calls writeRecords and pageMerged during a load, guided by the traits, and the
 * list's mediator then takes the categories from the held list. Marking read goes through one
 * transaction, whose ending updates the unread count and tells the caller.
 */
#include "noticeboard/NoticeboardModel.h"

#include "core/database/DBConnection.h"
#include "core/util/LogManager.h"
#include "inbox/InboxType.h"
#include "modules/ModuleInbox.h"

#include <algorithm>

NoticeboardModel::NoticeboardModel(Injector&) : ModuleModel<Noticeboard>(moduleTraits(), NoticeboardDBManager::table()) {}

const ModuleTraits<Noticeboard>& NoticeboardModel::moduleTraits()
{
    // The whole list at once, held whole; it deletes the notices it does not name (and their
    // PDF copies, once committed), also when it comes empty. An update names no ids and
    // deletes nothing. Opening a notice reads it in the selected class only.
    static const ModuleTraits<Noticeboard> t = [] {
        auto d = ModuleTraits<Noticeboard>::make(
            InboxType::NOTICE_BOARD, QStringLiteral("Noticeboard"),
            {QStringLiteral("getNoticeboard"), QStringLiteral("getnoticeboardupdate"), QString()},
            {QStringLiteral("noticeBoardList"), QStringLiteral("noticeIds"), QStringLiteral("id"), QString()});
        d.pageSize = 0;
        d.retryList = true;
        d.retryUpdate = true;
        d.prune = PrunePolicy::ByIdText;
        d.emptyListPrunes = true;
        d.updateNamesIds = false;
        d.merge = MergePolicy::ReplaceWhole;
        d.readScope = ReadScope::ThisClass;
        d.dropsAfterClassSwitch = true;
        return d;
    }();
    return t;
}

void NoticeboardModel::writeRecords(const QJsonArray& page, int classId)
{
    // The reply is captured by value because the parsing runs later, on the database worker.
    table().saveList([page] { return NoticeboardDBManager::listItems(page); }, classId);
}

// Sorting after each merge puts changed notices from an update in their place by date.
void NoticeboardModel::pageMerged() { std::stable_sort(list.items.begin(), list.items.end(), &Noticeboard::newerFirst); }

QList<Noticeboard> NoticeboardModel::filterList() const
{
    QList<Noticeboard> out;
    if (!filter)
        return out;
    // Compares texts exactly: "2" matches category 2 only, and a notice with an id outside 1..5
    // appears only under "0".
    for (const Noticeboard& n : list.items)
        if (*filter == QStringLiteral("0") || QString::number(n.categoryId) == *filter)
            out << n;
    return out;
}

// Notices of categories 3, 1 and 3 give the word for all, then the names of 1 and 3; an id outside
// 1..5 adds no name.
QStringList NoticeboardModel::filterAvailableCategories() const
{
    QStringList names;
    for (int id = Noticeboard::FIRST_CATEGORY; id <= Noticeboard::LAST_CATEGORY; ++id)
        if (std::any_of(list.items.begin(), list.items.end(), [id](const Noticeboard& n) { return n.categoryId == id; }))
            names << Noticeboard::getCategoryNameById(id);
    if (names.size() > 1)
        names.prepend(Noticeboard::getCategoryNameById(0));
    return names;
}

void NoticeboardModel::markAsRead(int classId, std::function<void(std::optional<int>)> done)
{
    if (!selectedNotice) {
        done(std::nullopt);
        return;
    }
    // Copied now, as another notice may be open when the transaction runs.
    const int id = selectedNotice->id;
    // Shared between the transaction's body, which fills it, and its ending, which reads it.
    auto count = std::make_shared<std::optional<int>>();
    DBConnection::conn().transaction(
        this,
        [this, id, classId, count] {
            // Marked before counting, in the same transaction, so the count already leaves this
            // notice out.
            markRead(id, classId);
            ModuleInbox::countUnread(
                InboxType::NOTICE_BOARD, classId, this, [count](std::optional<int> n) { *count = n; },
                QStringLiteral("NoticeboardDBManager.getTotalUnread"));
        },
        [this, count, done] {
            // inboxUnread changes only here, after the commit; without a count it keeps its old
            // value and the caller gets nothing.
            if (*count)
                inboxUnread = **count;
            done(*count);
        },
        [done](const SqlError& e) {
            LogManager::log(QStringLiteral("checkInbox: ") + LogManager::shorten(e.text));
            done(std::nullopt);
        });
}
