#pragma once

#include "platform/DeviceServices.h"
#include "platform/ShareService.h"

#include <QList>
#include <QPair>

// Keeps each share asked for. Made, it takes the place of the platform's; destroyed, the
// device has none until the test main's reset.
class FakeShareService : public ShareService {
public:
    FakeShareService() { DeviceServices::set<ShareService>(this); }
    ~FakeShareService() override { DeviceServices::set<ShareService>(nullptr); }

    bool share(const QString& network, const QUrl& link, const QString& title) override
    {
        shares.append({network, link});
        titles.append(title);
        return opens;
    }

    QList<QPair<QString, QUrl>> shares;  // network, link
    QStringList titles;
    bool opens = true;
};
