#pragma once

#include "framework/EventDispatcher.h"

// Returns the app to full screen (system bars hidden). One per process.
class FullscreenController : public EventDispatcher {
    Q_OBJECT
    struct Token {
        explicit Token() = default;
    };

public:
    static inline const QString EXTENSION_ID = QStringLiteral("com.orvu.fullscreen");
    static inline const QString CONTEXT_TYPE = QString();

    explicit FullscreenController(Token) {}
    static FullscreenController* instance();

    void setFullscreen();
};
