#pragma once

#include "framework/EventDispatcher.h"

// Returns the app to full screen (system bars hidden). One per process.
class FullscreenController : public EventDispatcher {
    Q_OBJECT
    struct Token {
        explicit Token() = default;
    };

public:
    static const QString EXTENSION_ID;
    static const QString CONTEXT_TYPE;

    explicit FullscreenController(Token) {}
    static FullscreenController* instance();

    void setFullscreen();
};
