#pragma once

#include "platform/ShareService.h"

#include <functional>

// The link goes to the clipboard; Facebook's share page opens in the system's browser,
// WhatsApp through its own link handler when one is installed, else a new mail with the link.
// Only http(s) links are shared.
class DesktopShareService : public ShareService {
public:
    bool share(const QString& network, const QUrl& link, const QString& title) override;

    // The addresses tried for a network, in order (the first one that opens wins); the mail
    // carries the title as its subject.
    static QList<QUrl> targets(const QString& network, const QUrl& link, const QString& title = {});
    // Tests put a recorder in place of the system's opener.
    using Opener = std::function<bool(const QUrl&)>;
    static void setOpener(Opener opener);
};
