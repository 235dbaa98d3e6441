#pragma once

#include <QString>

// The toast of iOS (the other systems show theirs through the toast service directly).
class IOSToast {
public:
    static inline const QString EXTENSION_ID = QStringLiteral("com.orvu.iostoast");
    static inline const QString CONTEXT_TYPE = QStringLiteral("net");

    static IOSToast* instance();

    void showMessage(const QString& text);

private:
    IOSToast() = default;
};
