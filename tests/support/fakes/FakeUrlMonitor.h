#pragma once

#include "core/net/UrlMonitor.h"

#include <functional>

// A reachability monitor whose answer the test sets. Each start() reports on the next turn of
// the event loop (or only when report() is called, with autoReport off).
class FakeUrlMonitor : public UrlMonitor {
    Q_OBJECT
public:
    explicit FakeUrlMonitor(bool available = true, QObject* parent = nullptr) : UrlMonitor(parent), available_(available) {}

    void start() override;
    void stop() override
    {
        running_ = false;
        ++stops_;
    }
    bool running() const override { return running_; }
    bool available() const override { return available_; }

    void setAvailable(bool available) { available_ = available; }
    void setAutoReport(bool on) { autoReport_ = on; }
    void report() { emit status(); }
    // Called at each start, before the report (e.g. to look at the screen at that moment).
    std::function<void()> onStart;

    int starts() const { return starts_; }
    int stops() const { return stops_; }
    int listeners() const { return receivers(SIGNAL(status())); }

private:
    bool available_;
    bool autoReport_ = true;
    bool running_ = false;
    int starts_ = 0;
    int stops_ = 0;
};
