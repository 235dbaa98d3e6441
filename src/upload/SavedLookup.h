#pragma once

#include "core/net/CustomCommand.h"
#include "core/net/FormFields.h"
#include "framework/Event.h"

#include <QJsonObject>

#include <functional>
#include <memory>
#include <optional>

// How a module finds the item of a job in the server's own list: the list request for the
// item's day and class (its "action" and fields), and whether a reply's list holds the item
// (none: the reply holds no list it can read).
struct SavedLookup {
    FormFields form;
    std::function<std::optional<bool>(const QJsonObject& talvenor)> holds;

    // The usual `holds`: whether the array under `key` has an entry that `matches`; none when
    // `key` holds no array, or when a page of `limit` entries (0: no paging) lacks it, as the
    // item may be on a later page.
    static std::optional<bool> inList(const QJsonObject& talvenor, const QString& key, int limit,
                                      const std::function<bool(const QJsonObject&)>& matches);
    // The day a job's save went out ("yyyy-MM-dd"), or today's when it does not say.
    static QString sentDay(const QJsonObject& jobVars);
};

// What a look-up found: the item is on the server, it is not, or the look-up itself failed
// (no answer, a refusal, a reply of the wrong shape).
enum class SavedFound { Present, Absent, Unknown };

// Asks the server's list for a job's item (LookUpSaved runs it). `answer` runs exactly once
// when a command took the event; `taken` tells the sender whether one did.
class SavedLookupEvent : public Event {
public:
    static const QString LOOK_UP;
    SavedLookupEvent(SavedLookup lookup, std::function<void(SavedFound)> answer)
        : Event(LOOK_UP), lookup(std::move(lookup)), answer(std::move(answer)), taken(std::make_shared<bool>(false))
    {
    }
    SavedLookup lookup;
    std::function<void(SavedFound)> answer;
    std::shared_ptr<bool> taken;
};

// Sends the look-up's list request (it changes nothing, so it may go again after a transport
// error), without a busy indicator, and answers Present or Absent by the reply's list, Unknown
// when the request failed or the list could not be read.
class LookUpSaved : public CustomCommand {
    Q_OBJECT
public:
    LookUpSaved(const SavedLookupEvent& event, Injector& injector);
    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;

private:
    void answer(SavedFound found);
    SavedLookupEvent event_;
    bool answered_ = false;
};
