/*
 * Asks the server whether an item sent earlier is there, and answers Present, Absent or Unknown.
 * LookUpSaved sends the event's form and hands an accepted reply to the event's holds function;
 * inList and sentDay are helpers for searching a reply's list and for finding the day of sending.
 * Absent is given only when holds returns false; a refused, failed or unreadable look-up gives
 * Unknown.
 */
#include "upload/SavedLookup.h"

#include "core/config/AppConfig.h"
#include "core/util/LogManager.h"
#include "upload/UploadDriver.h"

#include <QDate>
#include <QJsonArray>

const QString SavedLookupEvent::LOOK_UP = QStringLiteral("lookUpSaved");

std::optional<bool> SavedLookup::inList(const QJsonObject& talvenor, const QString& key, int limit,
                                        const std::function<bool(const QJsonObject&)>& matches)
{
    const QJsonValue value = talvenor.value(key);
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray list = value.toArray();
    for (const QJsonValue& entry : list)
        if (entry.isObject() && matches(entry.toObject()))
            return true;
    // A full list may have been cut off before the item: with limit 20, twenty entries without a
    // match give no answer, nineteen give false. A limit of 0 or less takes the list as complete.
    if (limit > 0 && list.size() >= limit)
        return std::nullopt;
    return false;
}

QString SavedLookup::sentDay(const QJsonObject& jobVars)
{
    const QString sent = jobVars.value(UploadDriver::SENT_ON).toString();
    // The first ten characters drop any time of day; a missing or unreadable value falls back to
    // the device's current day.
    const QDate day = QDate::fromString(sent.left(10), QStringLiteral("yyyy-MM-dd"));
    return (day.isValid() ? day : QDate::currentDate()).toString(QStringLiteral("yyyy-MM-dd"));
}

LookUpSaved::LookUpSaved(const SavedLookupEvent& event, Injector& injector) : CustomCommand(injector), event_(event)
{
    *event_.taken = true;
}

void LookUpSaved::execute()
{
    // Without a holds function or an "action" no request goes out, and the answer comes before
    // execute returns.
    if (!event_.lookup.holds || !event_.lookup.form.contains(QStringLiteral("action"))) {
        answer(SavedFound::Unknown);
        return;
    }
    processAPI(AppConfig::requestURL(), getParams(event_.lookup.form), true);
}

void LookUpSaved::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS) {
        LogManager::log(QStringLiteral("upload: the look-up of a saved item was refused"));
        answer(SavedFound::Unknown);
        return;
    }
    const std::optional<bool> held = event_.lookup.holds(reply);
    if (!held)
        LogManager::log(QStringLiteral("upload: the look-up of a saved item found no list it can read"));
    answer(!held ? SavedFound::Unknown : *held ? SavedFound::Present : SavedFound::Absent);
}

void LookUpSaved::onAPIFailed(bool, const QString&)
{
    LogManager::log(QStringLiteral("upload: the look-up of a saved item failed"));
    answer(SavedFound::Unknown);
}

void LookUpSaved::answer(SavedFound found)
{
    if (answered_)
        return;
    // Set before the callback runs, so it is called at most once even if it leads back here.
    answered_ = true;
    if (event_.answer)
        event_.answer(found);
}
