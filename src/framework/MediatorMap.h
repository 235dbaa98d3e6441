#pragma once

#include "framework/Mediator.h"

#include <QHash>
#include <QObject>
#include <QWidget>

#include <functional>
#include <typeindex>

// Screen class -> mediator class. screenAdded/screenRemoved are called by whoever adds a
// screen to the display (the screen host, the navigator, the popup manager), so mediators
// are made and destroyed deterministically rather than on show/hide.
class MediatorMap : public QObject {
    Q_OBJECT
public:
    explicit MediatorMap(Injector& injector, QObject* parent = nullptr) : QObject(parent), injector_(injector) {}
    ~MediatorMap() override;

    // autoCreate false: screenAdded() makes nothing; the owner calls create() itself.
    template <class V, class M>
    void map(bool autoCreate = true)
    {
        entries_.insert(std::type_index(typeid(V)),
                        Entry{autoCreate, [](QWidget* v, Injector& in) -> Mediator* { return new M(static_cast<V*>(v), in); }});
    }
    template <class V>
    bool hasMapping() const
    {
        return entries_.contains(std::type_index(typeid(V)));
    }
    int mappingCount() const { return int(entries_.size()); }

    // Makes the mediator of a screen of a mapped class (automatic entries only).
    Mediator* screenAdded(QWidget* screen);
    // Runs onRemove and deletes the screen's mediator, if it has one.
    void screenRemoved(QWidget* screen);
    // Makes the mediator of a screen regardless of automatic creation.
    Mediator* create(QWidget* screen);
    Mediator* mediatorOf(QWidget* screen) const { return live_.value(screen); }
    // Runs onRemove and deletes every live mediator; the screens stay.
    void removeAll();

private:
    struct Entry {
        bool autoCreate;
        std::function<Mediator*(QWidget*, Injector&)> make;
    };
    Injector& injector_;
    QHash<std::type_index, Entry> entries_;
    QHash<QWidget*, Mediator*> live_;
    QHash<QWidget*, QMetaObject::Connection> watch_;
};
