#pragma once

#include <QString>

// The hosts the app connects to on its own: those of the configured server
// (AppConfig::requestURL) and centre (AppConfig::centrePath). Addresses in the server's replies
// may name any place; a picture (a thumbnail, a photo, a logo, a class icon) is fetched by
// itself only from here.
namespace ServerHosts {

// An http(s) address on the server's or the centre's host, without user info (in
// "http://ours@elsewhere/" the host is elsewhere, and one on our host needs none). Anything
// else is refused: other hosts, other schemes, relative or malformed addresses.
bool mayFetchByItself(const QString& address);

}  // namespace ServerHosts
