#pragma once

#include "framework/Event.h"

// End of loading of a graphics sheet. ERROR carries the error's description in `name`.
class AssetEvent : public Event {
public:
    static inline const QString COMPLETE = QStringLiteral("complete");
    static inline const QString ERROR = QStringLiteral("error");

    explicit AssetEvent(const QString& type, QString name = QString()) : Event(type), name(std::move(name)) {}

    QString name;
};
