#pragma once

#include <QString>
#include <QVariant>

// An event is a class identity (its C++ type) plus a type text. Type texts repeat across
// event classes, so listeners and commands are keyed by both.
class Event {
public:
    explicit Event(QString type, QVariant data = {}) : data(std::move(data)), type_(std::move(type)) {}
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    const QString& type() const { return type_; }

    // Bubbling stops at the first listener that calls this.
    void stopPropagation() const { stopped_ = true; }
    bool propagationStopped() const { return stopped_; }

    QVariant data;

private:
    QString type_;
    mutable bool stopped_ = false;
};
