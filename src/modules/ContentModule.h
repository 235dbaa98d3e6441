#pragma once

#include "upload/UploadDriver.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CommandMap;
class EventBus;
class Injector;
class MediatorMap;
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

// One content module (news, messages, ...): what it enters into the app, declared in one
// place, so that the app context registers it with one line and the main screen learns its
// job hand-off from here instead of naming the module.
class ContentModule {
public:
    virtual ~ContentModule() = default;
    // Its commands, models, mediators and injector entries, its cleaner, its openers of
    // notifications and links, and its tile's screen.
    virtual void wire(ModuleHost& host) = 0;
    // The upload queue of its jobs (a MyConstants::MOD_ code); empty for a module without.
    virtual QString jobQueue() const { return {}; }
    // The hand-off of a finished job of that queue, owned by host.owner.
    virtual UploadHandOff* makeHandOff(const HandOffHost&) const { return nullptr; }
    // Calls `arrived` when a job's save or send ends (either way), before the hand-off hears
    // it: the main screen takes away a popup left open over the item then.
    virtual void listenJobEndings(EventBus&, QObject* /*owner*/, std::function<void()> /*arrived*/) const {}
};

// The content modules the app runs, in the order they were added (an injector entry).
class ContentModules {
public:
    // Wires the module and keeps it.
    void add(std::unique_ptr<ContentModule> module, ModuleHost& host);
    const std::vector<std::unique_ptr<ContentModule>>& all() const { return modules_; }
    // Each module's job hand-off into the driver, and its job endings to `arrived`.
    void handOffJobs(UploadDriver& driver, const HandOffHost& host, EventBus& bus, std::function<void()> arrived) const;

private:
    std::vector<std::unique_ptr<ContentModule>> modules_;
};
