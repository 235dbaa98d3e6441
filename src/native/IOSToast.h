#pragma once

#include <QString>

// The toast of iOS (the other systems show theirs through the toast service directly).
class IOSToast {
public:
    static const QString EXTENSION_ID;
    static const QString CONTEXT_TYPE;

    static IOSToast* instance();

    void showMessage(const QString& text);

private:
    IOSToast() = default;
};
