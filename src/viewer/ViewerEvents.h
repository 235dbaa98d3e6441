#pragma once

#include "framework/Event.h"

#include <QRect>

#include <optional>

// What a video view tells its host about its layout. A desktop draws every video into its own
// widget, so SET_STAGE_VIDEO_VIEW (a video on a hardware plane under the window) is raised
// only by hosts; the view itself raises VIDEO_VIEW_READY at each layout.
class VideoViewEvent : public Event {
public:
    static const QString SET_STAGE_VIDEO_VIEW;
    static const QString REMOVE_STAGE_VIDEO_VIEW;
    static const QString VIDEO_VIEW_READY;
    // The stream cannot be played: the host shows its failure text instead of waiting.
    static const QString VIDEO_VIEW_FAILED;

    explicit VideoViewEvent(const QString& type, std::optional<QRect> rect = std::nullopt, bool bubbles = false)
        : Event(type), rect(rect), bubbles(bubbles)
    {
    }
    std::optional<QRect> rect;
    bool bubbles = false;
    QString message;  // VIDEO_VIEW_FAILED: why, for the log
};

class AudioViewEvent : public Event {
public:
    static const QString AUDIO_LOADED;
    // The sound cannot be loaded or played.
    static const QString AUDIO_FAILED;
    explicit AudioViewEvent(const QString& type) : Event(type) {}
    QString message;             // AUDIO_FAILED: why, for the log
    bool noSoundOutput = false;  // AUDIO_FAILED: the device has nothing to play it on
};

// The PDF page view's outcome.
class PdfViewEvent : public Event {
public:
    static const QString PDF_LOADED;
    static const QString PDF_FAILED;
    explicit PdfViewEvent(const QString& type) : Event(type) {}
    QString message;
};
