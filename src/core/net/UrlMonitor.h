#pragma once

#include <QObject>

// Reachability of one address. Users connect to status(), call start(), and at the first
// report disconnect, call stop() and read available(). Each start() is followed by one
// report; starts while a probe runs share its report.
class UrlMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool running() const = 0;
    virtual bool available() const = 0;

signals:
    void status();
};
