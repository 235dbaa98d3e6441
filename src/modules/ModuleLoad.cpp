#include "modules/ModuleLoad.h"

#include "core/config/AppConfig.h"
#include "core/database/DBConnection.h"
#include "core/net/ReplyFields.h"
#include "core/util/LogManager.h"
#include "inbox/InboxModel.h"
#include "modules/ModuleInbox.h"

ModuleLoad::ModuleLoad(Injector& injector, QString inboxType, QString logName)
    : CustomCommand(injector), inboxModel_(injector.get<InboxModel>()), inboxType_(std::move(inboxType)),
      logName_(std::move(logName))
{
}

void ModuleLoad::send(const FormFields& vars, bool retry) { processAPI(AppConfig::requestURL(), vars, retry); }

bool ModuleLoad::accepted(const QJsonObject& reply)
{
    if (resultOf(reply) == SUCCESS)
        return true;
    fail(ReplyFields::reason(reply, AppConfig::sys(QStringLiteral("Text11"))));
    return false;
}

void ModuleLoad::malformed(const QString& why)
{
    LogManager::log(logName_ + QStringLiteral(": ") + why);
    fail(AppConfig::sys(QStringLiteral("Text11")));
}

void ModuleLoad::onAPIFailed(bool isConnected, const QString&)
{
    fail(isConnected ? AppConfig::sys(QStringLiteral("Text11")) : NO_CONNECTION_MESSAGE);
}

void ModuleLoad::store(Store s)
{
    restore_ = std::move(s.restore);
    DBConnection::conn().transaction(
        this,
        [this, s] {
            if (s.writes)
                s.writes();
            if (s.readBack) {
                ++stepsLeft_;
                s.readBack([this](bool ok) { stepDone(ok); });
            }
            ++stepsLeft_;
            ModuleInbox::countUnread(inboxType_, s.classId, this, [this](std::optional<int> n) {
                count_ = n;
                stepDone(n.has_value());
            });
        },
        [this] {
            committed_ = true;
            maybeEnd();
        },
        [this](const SqlError& e) {
            LogManager::log(logName_ + QStringLiteral(": ") + LogManager::shorten(e.text));
            if (restore_)
                restore_();
            fail(AppConfig::sys(QStringLiteral("Text11")));
        });
}

void ModuleLoad::stepDone(bool ok)
{
    readFailed_ = readFailed_ || !ok;
    --stepsLeft_;
    maybeEnd();
}

void ModuleLoad::maybeEnd()
{
    if (ended_ || stepsLeft_ > 0 || !committed_)
        return;
    if (readFailed_) {
        // Every read answers; one that failed leaves nothing half shown.
        if (restore_)
            restore_();
        fail(AppConfig::sys(QStringLiteral("Text11")));
        return;
    }
    inboxModel_.updateUnreadInbox(inboxType_, *count_);
    onUnreadCount(*count_);
    loaded();
}

void ModuleLoad::loaded()
{
    if (ended_)
        return;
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

ModuleListLoad::ModuleListLoad(Injector& injector, QString inboxType, QString logName, QString listKey, QString idsKey)
    : ModuleLoad(injector, std::move(inboxType), std::move(logName)), listKey_(std::move(listKey)),
      idsKey_(std::move(idsKey))
{
}

ModuleListLoad::Total ModuleListLoad::totalOf(const QJsonValue& ids)
{
    if (ids.isUndefined() || ids.isNull())
        return {};
    if (ids.isArray())
        return {false, int(ids.toArray().size())};
    if (!ids.isString() && !ids.isDouble())
        return {true, std::nullopt};
    const QStringList parts = ReplyFields::text(ids).split(QLatin1Char(','));
    int n = 0;
    for (const QString& p : parts)
        n += p.trimmed().isEmpty() ? 0 : 1;
    return {false, n};
}

void ModuleListLoad::onAPIResult(const QJsonObject& reply)
{
    if (!accepted(reply))
        return;
    const auto page = ReplyFields::optionalList(reply, listKey_);
    const Total total = totalOf(reply.value(idsKey_));
    // Without the class's ids the total cannot be known: the reply is not used at all.
    if (!page || total.malformed || !total.count) {
        malformed(QStringLiteral("the reply holds no usable ") + (page ? idsKey_ : listKey_));
        return;
    }
    if (page->isEmpty()) {
        takePageSize(0);
        loaded();
        return;
    }
    const int cls = classId();
    Store s;
    s.classId = cls;
    s.restore = snapshot();
    s.writes = [this, page = *page, cls, total] {
        writePage(page, cls);
        takePageSize(int(page.size()));
        if (total.count)
            takeTotal(*total.count);
    };
    s.readBack = [this, page = *page, cls](std::function<void(bool)> done) { readPage(page, cls, std::move(done)); };
    store(std::move(s));
}
