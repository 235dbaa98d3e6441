#pragma once

#include "framework/EventDispatcher.h"

// Opens the messaging app (WhatsApp) to share a link. One per process.
class WhatsAppController : public EventDispatcher {
    Q_OBJECT
    struct Token {
        explicit Token() = default;
    };

public:
    static inline const QString EXTENSION_ID = QStringLiteral("com.orvu.whatsapp");
    static inline const QString CONTEXT_TYPE = QString();
    static inline const QString NOT_SUPPORTED = QStringLiteral("WhatsApp native extension is not supported on this platform.");

    explicit WhatsAppController(Token) {}
    // nullptr (and NOT_SUPPORTED in the log) on a device without the extension.
    static WhatsAppController* instance();

    void share(const QString& url);
};
