#pragma once

#include "platform/DeviceServices.h"
#include "platform/PhoneService.h"

#include <QPair>
#include <QStringList>

// A dialler and composer that record what was asked. Made, it takes the place of the
// platform's; destroyed, the device has none until the test main's reset.
class FakePhoneService : public PhoneService {
public:
    FakePhoneService() { DeviceServices::set<PhoneService>(this); }
    ~FakePhoneService() override { DeviceServices::set<PhoneService>(nullptr); }

    void call(const QString& number) override { calls.append(number); }
    void sendTextMessage(const QString& number, const QString& body) override { messages.append({number, body}); }

    QStringList calls;
    QList<QPair<QString, QString>> messages;  // recipient, body
};
