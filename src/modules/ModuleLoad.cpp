/*
 * Takes a module's request from sending to a single ending. For a list, readList turns the reply
 * into entries and ids on a reply reader, and onAPIResult hands store the writes, the read-back
 * and the way back to the old model. store runs them in a transaction, while stepsLeft_,
 * committed_ and readFailed_ let maybeEnd wait for reads and commit in either order. loaded and
 * fail share ended_, so whichever comes first decides the ending.
 */
#include "modules/ModuleLoad.h"

#include "classes/ClassModel.h"
#include "core/config/AppConfig.h"
#include "core/database/DBConnection.h"
#include "core/net/ReplyFields.h"
#include "core/util/LogManager.h"
#include "inbox/InboxModel.h"
#include "modules/ModuleInbox.h"

// countsUnread_ tests the member inboxType_, not the parameter, which has been moved from by then;
// this relies on inboxType_ being declared before countsUnread_.
ModuleLoad::ModuleLoad(Injector& injector, QString inboxType, QString logName, bool countsUnread)
    : CustomCommand(injector), inboxModel_(injector.get<InboxModel>()), inboxType_(std::move(inboxType)),
      logName_(std::move(logName)), countsUnread_(countsUnread && !inboxType_.isEmpty())
{
}

int ModuleLoad::selectedClassId(Injector& injector)
{
    const TeacherClassPtr cls = injector.get<ClassModel>().selectedClass;
    return cls ? cls->id : 0;
}

void ModuleLoad::send(const FormFields& vars, bool retry) { processAPI(AppConfig::requestURL(), vars, retry); }

bool ModuleLoad::accepted(const QJsonObject& reply)
{
    if (resultOf(reply) == SUCCESS)
        return true;
    fail(ReplyFields::reason(reply, AppConfig::sys(msgkey::sys::Text11)));
    return false;
}

void ModuleLoad::malformed(const QString& why)
{
    LogManager::log(logName_ + QStringLiteral(": ") + why);
    fail(AppConfig::sys(msgkey::sys::Text11));
}

void ModuleLoad::onAPIFailed(bool isConnected, const QString&)
{
    fail(isConnected ? AppConfig::sys(msgkey::sys::Text11) : NO_CONNECTION_MESSAGE);
}

void ModuleLoad::store(Store s)
{
    // Kept in a member because maybeEnd needs it too, when the commit succeeds but a read has
    // failed.
    restore_ = std::move(s.restore);
    DBConnection::conn().transaction(
        this,
        [this, s] {
            if (s.writes)
                s.writes();
            if (s.readBack) {
                // Counted before the read is issued, so an answer that comes at once still finds
                // its step to take off.
                ++stepsLeft_;
                s.readBack([this](bool ok) { stepDone(ok); });
            }
            if (!countsUnread_)
                return;
            ++stepsLeft_;
            ModuleInbox::countUnread(inboxType_, s.classId, this, [this](std::optional<int> n) {
                // A failed count is a failed step: the whole load then fails, even if the list
                // itself was read back.
                count_ = n;
                stepDone(n.has_value());
            });
        },
        [this] {
            committed_ = true;
            // The exchange empties the member first, so an action that registers another one does
            // not change the list being walked.
            for (const auto& action : std::exchange(afterCommit_, {}))
                action();
            maybeEnd();
        },
        [this](const SqlError& e) {
            afterCommit_.clear();
            LogManager::log(logName_ + QStringLiteral(": ") + LogManager::shorten(e.text));
            // The model is put back before fail, so whoever handles the failure already sees the
            // old state.
            if (restore_)
                restore_();
            fail(AppConfig::sys(msgkey::sys::Text11));
        });
}

void ModuleLoad::stepDone(bool ok)
{
    // One failure sticks, whatever later reads answer.
    readFailed_ = readFailed_ || !ok;
    --stepsLeft_;
    maybeEnd();
}

void ModuleLoad::maybeEnd()
{
    // The step count alone is not enough. If the read-back answers before the count is issued,
    // stepsLeft_ goes 1, 0, then 1 again; committed_ keeps that first 0 from ending the load.
    // After a failed transaction ended_ is set, so late answers change nothing.
    if (ended_ || stepsLeft_ > 0 || !committed_)
        return;
    if (readFailed_) {
        // Every read answers; one that failed leaves nothing half shown.
        if (restore_)
            restore_();
        fail(AppConfig::sys(msgkey::sys::Text11));
        return;
    }
    // The count is passed on before loaded, so the module has it when its completion goes out.
    if (count_) {
        inboxModel_.updateUnreadInbox(inboxType_, *count_);
        onUnreadCount(*count_);
    }
    loaded();
}

void ModuleLoad::loaded()
{
    if (ended_)
        return;
    // Set before the hook runs, so a call to loaded or fail from inside it does nothing.
    ended_ = true;
    onLoaded();
}

void ModuleLoad::fail(const QString& message)
{
    if (ended_)
        return;
    ended_ = true;
    onLoadFailed(message);
}

// ---- ModuleListLoad

ModuleListLoad::ModuleListLoad(Injector& injector, QString inboxType, QString logName, QString listKey, QString idsKey,
                               QString itemIdKey, bool countsUnread, bool storesEmpty)
    : ModuleLoad(injector, std::move(inboxType), std::move(logName), countsUnread), listKey_(std::move(listKey)),
      idsKey_(std::move(idsKey)), itemIdKey_(std::move(itemIdKey)), storesEmpty_(storesEmpty)
{
}

// Static and given all it needs as arguments, so it can run off the UI thread without touching the
// load. A non-empty problem means the other fields must not be used.
ModuleListLoad::ListRead ModuleListLoad::readList(const QJsonObject& reply, const QString& listKey, const QString& idsKey,
                                                  const QString& itemIdKey, bool idsListed, const QString& logName)
{
    ListRead out;
    const auto page = ReplyFields::usableList(reply, listKey, {itemIdKey}, logName);
    if (!page) {
        out.problem = QStringLiteral("the reply holds no usable ") + listKey;
        return out;
    }
    out.page = *page;
    out.pageIds.reserve(page->size());
    for (const QJsonValue& v : *page)
        if (const auto id = ReplyFields::id(v.toObject().value(itemIdKey)))
            out.pageIds.append(*id);
    // Without the ids of the class's list the total cannot be known and the prune would
    // delete what the reply does not name: the reply is not used at all. Ids with a piece that
    // is no id are used for the total, never for a prune.
    std::optional<ReplyFields::IdList> ids;
    // With idsListed, the key must hold readable ids. Without it, a reply with entries 5 and 7 and
    // no ids key gets the ids 5 and 7, marked complete.
    if (idsListed) {
        ids = ReplyFields::idList(reply.value(idsKey));
    } else if (const QJsonValue given = reply.value(idsKey); given.isUndefined() || ReplyFields::idList(given)) {
        // Ids the reply may leave out must still be ids when it sends them.
        ids = ReplyFields::IdList{out.pageIds, true};
    }
    // An empty id list passes only together with an empty page: that is a list with nothing in it,
    // while entries without ids contradict each other.
    if (!ids || (ids->ids.isEmpty() && !page->isEmpty())) {
        out.problem = QStringLiteral("the reply holds no usable ") + idsKey;
        return out;
    }
    if (!ids->complete)
        LogManager::log(logName + QStringLiteral(": ") + idsKey +
                        QStringLiteral(" holds pieces that are no ids, nothing is pruned"));
    out.idsComplete = ids->complete;
    out.ids = std::move(ids->ids);
    return out;
}

CustomCommand::ReplyReader ModuleListLoad::replyReader()
{
    // The keys are captured by value, so the reader does not depend on the command's members while
    // it runs on another thread.
    return [listKey = listKey_, idsKey = idsKey_, itemIdKey = itemIdKey_, idsListed = idsListed_,
            logName = logName_](const QJsonObject& reply) -> std::any {
        if (resultOf(reply) != SUCCESS)
            return {};  // a refusal: nothing to read
        return readList(reply, listKey, idsKey, itemIdKey, idsListed, logName);
    };
}

void ModuleListLoad::onAPIResult(const QJsonObject& reply)
{
    if (!accepted(reply))
        return;
    // Read on a reply reader; here only when the reply came another way (a subclass's own
    // reader, a direct call).
    const ListRead* read = std::any_cast<ListRead>(&readOfReply());
    // Declared at function level because read may point to it until the end; any_cast gives null
    // when the reader left no ListRead.
    const ListRead here = read ? ListRead{} : readList(reply, listKey_, idsKey_, itemIdKey_, idsListed_, logName_);
    if (!read)
        read = &here;
    if (!read->problem.isEmpty()) {
        malformed(read->problem);
        return;
    }
    pageIds_ = read->pageIds;
    idsComplete_ = read->idsComplete;
    // The total is left untouched on this way out, as takeTotal is called only inside a store.
    if (read->page.isEmpty() && !storesEmpty_) {
        takePageSize(0);
        loaded();
        return;
    }
    const int cls = classId();
    Store s;
    s.classId = cls;
    // Taken before the writes are run, since they change the model's page size and total along
    // with the rows.
    s.restore = snapshot();
    // Page and ids are copied into the closures, because read points to data that need not outlive
    // this call.
    s.writes = [this, reply, page = read->page, cls, ids = read->ids] {
        takeReply(reply);
        writePage(page, ids, cls);
        takePageSize(int(page.size()));
        if (idsListed_)
            takeTotal(int(ids.size()));
    };
    s.readBack = [this, page = read->page, cls](std::function<void(bool)> done) { readPage(page, cls, std::move(done)); };
    store(std::move(s));
}
