#pragma once

#include "framework/EventDispatcher.h"

// Opens the messaging app (WhatsApp) to share a link. One per process.
class WhatsAppController : public EventDispatcher {
    Q_OBJECT
    struct Token {
        explicit Token() = default;
    };

public:
    static const QString EXTENSION_ID;
    static const QString CONTEXT_TYPE;
    static const QString NOT_SUPPORTED;

    explicit WhatsAppController(Token) {}
    // nullptr (and NOT_SUPPORTED in the log) on a device without the extension.
    static WhatsAppController* instance();

    void share(const QString& url);
};
