#include "framework/MediatorMap.h"

#include <atomic>

namespace {
std::atomic<int> g_liveMediators{0};
}

Mediator::~Mediator() { --g_liveMediators; }

int Mediator::liveCount() { return g_liveMediators.load(); }

void Mediator::countUp() { ++g_liveMediators; }

MediatorMap::~MediatorMap() { removeAll(); }

void MediatorMap::removeAll()
{
    // A mediator's onRemove may remove another screen's mediator: take them one at a time.
    while (!live_.isEmpty())
        screenRemoved(live_.begin().key());
}

Mediator* MediatorMap::screenAdded(QWidget* screen)
{
    if (!screen)
        return nullptr;
    auto it = entries_.find(std::type_index(typeid(*screen)));
    if (it == entries_.end() || !it->autoCreate)
        return nullptr;
    return create(screen);
}

Mediator* MediatorMap::create(QWidget* screen)
{
    if (!screen)
        return nullptr;
    if (auto* existing = live_.value(screen))
        return existing;  // one mediator per shown screen object
    auto it = entries_.find(std::type_index(typeid(*screen)));
    if (it == entries_.end())
        return nullptr;
    Mediator* m = it->make(screen, injector_);
    Mediator::countUp();
    live_.insert(screen, m);
    // A screen deleted without being removed still takes its mediator with it.
    watch_.insert(screen, connect(screen, &QObject::destroyed, this, [this, screen] { screenRemoved(screen); }));
    m->onRegister();
    return m;
}

void MediatorMap::screenRemoved(QWidget* screen)
{
    Mediator* m = live_.take(screen);
    if (auto c = watch_.take(screen))
        disconnect(c);
    if (!m)
        return;
    m->onRemove();
    delete m;
}
