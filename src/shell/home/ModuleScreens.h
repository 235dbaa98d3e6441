#pragma once

#include <QHash>
#include <QObject>
#include <QVariant>
#include <QString>

#include <functional>

#include "view/ui/custom/base/View.h"

// The module screen each home tile opens, by tile type. The wiring context enters a module
// when its screen is built; a tile whose module has no entry opens nothing.
class ModuleScreens {
public:
    using Factory = std::function<View*()>;

    void add(const QString& type, Factory factory) { factories_.insert(type, std::move(factory)); }
    bool has(const QString& type) const { return factories_.contains(type); }
    // A new screen for the tile type, or nullptr. The screen keeps its type (typeOf()).
    View* create(const QString& type) const
    {
        const auto it = factories_.constFind(type);
        View* screen = it == factories_.constEnd() ? nullptr : (*it)();
        if (screen)
            screen->setProperty(TYPE_PROPERTY, type);
        return screen;
    }
    // The tile type of a screen made by create(); null for any other screen.
    static QString typeOf(const QObject* screen) { return screen ? screen->property(TYPE_PROPERTY).toString() : QString(); }

private:
    static constexpr const char* TYPE_PROPERTY = "lintraModuleType";
    QHash<QString, Factory> factories_;
};
