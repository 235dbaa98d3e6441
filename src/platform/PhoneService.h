#pragma once

#include <QString>

// The phone's dialler and text-message composer. The number is given as "+" and digits only.
class PhoneService {
public:
    virtual ~PhoneService() = default;
    // Opens "tel:" and the number in the dialler.
    virtual void call(const QString& number) = 0;
    // Opens the composer with one recipient and the body.
    virtual void sendTextMessage(const QString& number, const QString& body) = 0;
};
