#pragma once

#include <QString>

// The hosts the app connects to on its own: those of the configured server
// (AppConfig::requestURL) and centre (AppConfig::centrePath). Addresses in the server's replies
// may name any place; a picture (a thumbnail, a photo, a logo, a class icon) is fetched by
// itself only from here.
namespace ServerHosts {

// An http(s) address with the scheme, host and port of the server or of the centre (the
// scheme's own port where none is written), without user info (in "http://ours@elsewhere/"
// the host is elsewhere, and one on our host needs none). Anything else is refused: other
// hosts, other ports or schemes of our hosts (another service there), relative or malformed
// addresses.
bool mayFetchByItself(const QString& address);

}  // namespace ServerHosts
