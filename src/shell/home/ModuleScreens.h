#pragma once

#include <QHash>
#include <QString>

#include <functional>

class View;

// The module screen each home tile opens, by tile type. The wiring context enters a module
// when its screen is built; a tile whose module has no entry opens nothing.
class ModuleScreens {
public:
    using Factory = std::function<View*()>;

    void add(const QString& type, Factory factory) { factories_.insert(type, std::move(factory)); }
    bool has(const QString& type) const { return factories_.contains(type); }
    // A new screen for the tile type, or nullptr.
    View* create(const QString& type) const
    {
        const auto it = factories_.constFind(type);
        return it == factories_.constEnd() ? nullptr : (*it)();
    }

private:
    QHash<QString, Factory> factories_;
};
