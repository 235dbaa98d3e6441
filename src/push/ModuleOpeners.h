#pragma once

#include "core/util/LogManager.h"
#include "push/PushPayload.h"

#include <QHash>
#include <QJsonObject>
#include <QString>

#include <functional>

// The one place where each module enters how it opens an item of a notification or a link
// (by the payload's `source`), and how its open list takes in a new item. The class switch a
// message or a daily-log item needs has run before an opener is called.
class ModuleOpeners {
public:
    using Opener = std::function<void(const QJsonObject& payload)>;
    using Reload = std::function<void()>;

    void add(const QString& source, Opener opener) { openers_.insert(source, std::move(opener)); }
    // The opener of an item that the payload names by `idKey` (a positive whole number), on
    // the navigator of the main screen. Without a main screen or a valid id it is logged
    // (`what`: "News", "Message") and nothing opens.
    template <class Nav>
    void addItem(const QString& source, const QString& what, const QString& idKey, std::function<Nav*()> navigator,
                 std::function<void(Nav& navigator, int id, const QJsonObject& payload)> open)
    {
        add(source, [what, idKey, navigator = std::move(navigator), open = std::move(open)](const QJsonObject& payload) {
            Nav* nav = navigator ? navigator() : nullptr;
            const std::optional<int> id = PushPayload::id(payload.value(idKey));
            if (!nav || !id) {
                LogManager::log(QStringLiteral("%1 not opened: %2")
                                    .arg(what, nav ? QStringLiteral("no valid id") : QStringLiteral("no main screen")));
                return;
            }
            open(*nav, *id, payload);
        });
    }
    bool has(const QString& source) const
    {
        const auto it = openers_.constFind(source);
        return it != openers_.constEnd() && *it;
    }
    // False when no module has entered an opener for the source.
    bool open(const QString& source, const QJsonObject& payload) const
    {
        const auto it = openers_.constFind(source);
        if (it == openers_.constEnd() || !*it)
            return false;
        (*it)(payload);
        return true;
    }

    // The open list of the module reloads what changed (a notification of it arrived in use).
    void addListingReload(const QString& source, Reload reload) { reloads_.insert(source, std::move(reload)); }
    void reloadListing(const QString& source) const
    {
        const auto it = reloads_.constFind(source);
        if (it != reloads_.constEnd() && *it)
            (*it)();
    }

private:
    QHash<QString, Opener> openers_;
    QHash<QString, Reload> reloads_;
};
