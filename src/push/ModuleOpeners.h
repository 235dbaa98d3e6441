#pragma once

#include "core/util/LogManager.h"
#include "push/PushPayload.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// Which class an item of a notification is shown in: the class open now, another of the
// teacher's classes (switched to before the item opens), or none, when showing it in the open
// class would show it under a class it is not of (`why` is logged).
struct ClassChoice {
    enum Kind { Stay, Switch, Refuse };
    Kind kind = Stay;
    int classId = 0;
    QString why;

    static ClassChoice stay() { return {}; }
    static ClassChoice switchTo(int classId) { return {Switch, classId, {}}; }
    static ClassChoice refuse(QString why) { return {Refuse, 0, std::move(why)}; }
};

// The one place where each module enters how it opens an item of a notification or a link
// (by the payload's `source`), which class the item needs open first, and how its open list
// takes in a new item. The main screen switches the class before it calls an opener.
class ModuleOpeners {
public:
    using Opener = std::function<void(const QJsonObject& payload)>;
    using Reload = std::function<void()>;
    // selected: the open class, if any; classes: the teacher's classes, in the teacher's order.
    using ClassRule =
        std::function<ClassChoice(const QJsonObject& payload, std::optional<int> selected, const QList<int>& classes)>;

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

    // Without a rule an item opens in the class open now.
    void addClassRule(const QString& source, ClassRule rule) { classRules_.insert(source, std::move(rule)); }
    ClassChoice classFor(const QString& source, const QJsonObject& payload, std::optional<int> selected,
                         const QList<int>& classes) const
    {
        const auto it = classRules_.constFind(source);
        return it != classRules_.constEnd() && *it ? (*it)(payload, selected, classes) : ClassChoice::stay();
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
    QHash<QString, ClassRule> classRules_;
};
