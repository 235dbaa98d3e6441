#pragma once

#include "framework/EventBus.h"
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

// Translates between one screen and the bus. Made when its screen is added to the screen
// host, removed with it; listeners bound to the mediator end with it.
class Mediator : public QObject {
    Q_OBJECT
public:
    Mediator(QWidget* view, Injector& injector) : view_(view), injector_(injector) {}
    ~Mediator() override;

    virtual void onRegister() {}
    virtual void onRemove() {}

    QWidget* viewWidget() const { return view_; }
    static int liveCount();

protected:
    template <class V>
    V* view() const
    {
        return static_cast<V*>(view_.data());
    }
    Injector& injector() { return injector_; }
    EventBus& bus() { return injector_.get<EventBus>(); }
    void dispatch(const Event& event) { bus().dispatch(event); }
    // The screen's own dispatcher, where the screen and its widgets report.
    EventDispatcher& viewEvents() { return *EventDispatcher::of(view_); }

private:
    friend class MediatorMap;
    static void countUp();
    QPointer<QWidget> view_;
    Injector& injector_;
};
