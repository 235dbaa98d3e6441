#pragma once

#include "framework/EventBus.h"
#include "framework/Injector.h"

#include <QObject>

// A command runs once per dispatched event. It keeps itself alive while work it started is
// pending (hold/release around each request, statement, load or probe) and is freed after
// its last report.
class Command : public QObject {
    Q_OBJECT
public:
    explicit Command(Injector& injector);
    ~Command() override;

    virtual void execute() = 0;

    // Called by the command map right after execute(): frees the command if nothing is pending.
    void executed();
    int pending() const { return pending_; }

    // Live command objects, for tests and leak checks.
    static int liveCount();

protected:
    Injector& injector() { return injector_; }
    EventBus& bus() { return injector_.get<EventBus>(); }
    void dispatch(const Event& event) { bus().dispatch(event); }

    void hold();
    void release();

private:
    void finishIfDone();

    Injector& injector_;
    int pending_ = 0;
    bool executed_ = false;
    bool finishing_ = false;
};
