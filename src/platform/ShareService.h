#pragma once

#include <QString>
#include <QUrl>

// Hands a media link with its title to a network chosen by the teacher ("facebook",
// "whatsapp"). The desktop has no such apps: it copies the link and opens the system's handler
// or a mail.
class ShareService {
public:
    virtual ~ShareService() = default;
    // False when nothing could be opened for it (the link is copied all the same on the
    // desktop).
    virtual bool share(const QString& network, const QUrl& link, const QString& title) = 0;
};
