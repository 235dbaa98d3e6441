#pragma once

#include "framework/EventBus.h"
#include "framework/Injector.h"
#include "framework/MediatorMap.h"
#include "inbox/ModelCleaners.h"
#include "upload/UploadDriver.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CommandMap;
class Injector;
class QObject;
class View;
class ViewNavigator;

// What the app lends a content module to enter itself: the context's tables, the main
// screen's navigator (null while there is none: loading, sign-in) and the entry of the screen
// its home tile opens (none in tests that push the screen themselves).
struct ModuleHost {
    CommandMap& commands;
    MediatorMap& mediators;
    Injector& injector;
    std::function<ViewNavigator*()> navigator;
    std::function<void(const QString& tile, std::function<View*()> make)> addScreen;
};

// What the main screen lends the hand-off of a module's upload jobs: the popup the queue waits
// for (UploadHandOff::Inform), the navigator, and the owner of the hand-off.
struct HandOffHost {
    Injector& injector;
    UploadHandOff::Inform inform;
    std::function<ViewNavigator*()> navigator;
    QObject* owner = nullptr;
};

// A module's upload jobs: their queue (a MyConstants::MOD_ code), the hand-off of a finished
// one (owned by host.owner), and the save endings of its event class, which call `arrived`
// (either way) before the hand-off hears them: the main screen takes away a popup left open
// over the item then.
struct ModuleJobs {
    QString queue;
    std::function<UploadHandOff*(const HandOffHost& host)> makeHandOff;
    std::function<void(EventBus& bus, QObject* owner, std::function<void()> arrived)> listenEndings;
    // What else the module joins to the driver while the main screen runs it (the gallery
    // follows its files' progress and makes its uploads there); what it makes is owned by
    // host.owner, so it goes with the driver.
    std::function<void(UploadDriver& driver, const HandOffHost& host)> joinDriver;

    // The jobs of a module whose event class E ends a save with `doneType` or `failedType`.
    template <class E>
    static ModuleJobs of(const QString& queue, const QString& doneType, const QString& failedType,
                         std::function<UploadHandOff*(const HandOffHost&)> makeHandOff)
    {
        return {queue,
                std::move(makeHandOff),
                [doneType, failedType](EventBus& bus, QObject* owner, std::function<void()> arrived) {
                    for (const QString& type : {doneType, failedType})
                        bus.listen<E>(type, owner, [arrived](const E&) { arrived(); });
                },
                {}};
    }
};

// One content module (news, messages, ...): what it enters into the app, declared in one
// place, so that the app context registers it with one line and the main screen learns its
// job hand-off from here instead of naming the module.
class ContentModule {
public:
    virtual ~ContentModule() = default;
    // Its commands, models, mediators and injector entries, its cleaner, its openers of
    // notifications and links, and its tile's screen.
    virtual void wire(ModuleHost& host) = 0;
    // Its upload jobs; none for a module that saves nothing through the queues.
    virtual std::optional<ModuleJobs> jobs() const { return std::nullopt; }
};

// Maps each screen or panel class to its mediator: mapMediators<View1, Mediator1, View2,
// Mediator2, ...>(mediators), a module's table in one statement.
template <class V, class M, class... Rest>
void mapMediators(MediatorMap& mediators)
{
    mediators.map<V, M>();
    if constexpr (sizeof...(Rest) > 0)
        mapMediators<Rest...>(mediators);
}

// A module model's emptying step at its place: the model is emptied when the models are
// cleaned, unless it was never made (cleaning makes none). Nothing where the app keeps no
// cleaners.
template <class Model>
void cleansModel(Injector& injector, ModelCleaners::Order order)
{
    if (!injector.has<ModelCleaners>())
        return;
    Injector* in = &injector;
    injector.get<ModelCleaners>().add(order, [in] {
        if (in->isMade<Model>())
            in->get<Model>().clean();
    });
}

// The module's model: one singleton, with its emptying step.
template <class Model>
void addModel(Injector& injector, ModelCleaners::Order order)
{
    injector.singleton<Model>();
    cleansModel<Model>(injector, order);
}

// The screen the module's home tile opens (nothing where the host takes no screens).
template <class Screen>
void addTileScreen(ModuleHost& host, const QString& tile)
{
    if (host.addScreen)
        host.addScreen(tile, [] { return new Screen; });
}

// The content modules the app runs, in the order they were added (an injector entry).
class ContentModules {
public:
    // Wires the module and keeps it.
    void add(std::unique_ptr<ContentModule> module, ModuleHost& host);
    const std::vector<std::unique_ptr<ContentModule>>& all() const { return modules_; }
    // Each module's job hand-off into the driver, its job endings to `arrived`, and what else
    // it joins to the driver.
    void handOffJobs(UploadDriver& driver, const HandOffHost& host, EventBus& bus, std::function<void()> arrived) const;

private:
    std::vector<std::unique_ptr<ContentModule>> modules_;
};
