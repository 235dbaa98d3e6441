#pragma once

#include "framework/Event.h"

#include <QUrl>

// The recording popup attaches its MP3 file (raised on the popup; it does not bubble).
class RecorderEvent : public Event {
public:
    static const QString ATTACH_RECORDED_AUDIO;

    RecorderEvent(const QString& type, QString file) : Event(type), file(std::move(file)) {}

    QString file;  // the MP3 file's path
    QString name() const;
    QUrl url() const { return QUrl::fromLocalFile(file); }
};
