#pragma once

#include "framework/Event.h"

// Class switch and reset: REFRESH reloads the open screen for the new class; CLEAN_MODELS
// empties the feature models, CLEAN_MODELS_COMPLETE follows when that is done.
class DataEvent : public Event {
public:
    static const QString REFRESH;
    static const QString CLEAN_MODELS;
    static const QString CLEAN_MODELS_COMPLETE;

    explicit DataEvent(const QString& type, bool isChangeClass = false) : Event(type), isChangeClass(isChangeClass) {}

    bool isChangeClass = false;
};
