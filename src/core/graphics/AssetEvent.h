#pragma once

#include "framework/Event.h"

// End of loading of a graphics sheet. ERROR carries the error's description in `name`.
class AssetEvent : public Event {
public:
    static const QString COMPLETE;
    static const QString ERROR;

    explicit AssetEvent(const QString& type, QString name = QString()) : Event(type), name(std::move(name)) {}

    QString name;
};
