#pragma once

#include "framework/Event.h"

// What a video converter reports, and the upload job's note of a finished conversion.
class VideoConverterEvent : public Event {
public:
    static const QString CONVERSION_STARTED;
    static const QString CONVERSION_IN_PROGRESS;
    static const QString CONVERSION_FINISHED;
    static const QString CONVERSION_FAILED;
    static const QString UPDATE_FILE_CONVERTED;

    explicit VideoConverterEvent(const QString& type, QString file = {}, QString converted = {}, double progress = 0,
                                 QString message = {})
        : Event(type), file(std::move(file)), converted(std::move(converted)), progress(progress), message(std::move(message))
    {
    }

    QString file;       // the source
    QString converted;  // the output file
    double progress;    // percent
    QString message;    // why the encoder failed
};
