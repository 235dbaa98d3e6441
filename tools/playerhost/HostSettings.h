#pragma once

#include "PlayerOpeners.h"

// The demo server as the app's own server: the players and the portfolio screens fetch only
// from the configured hosts, and the screens post their requests to its endpoint.
namespace HostSettings {

// The server's origin without a trailing "/".
QString origin(const OpenRequest& r);
// Points the app's settings at the server (once; nothing when they already do).
void useServer(const OpenRequest& r);
// The doodle players' content host, resource base and graphics holders (DoodleOpeners.cpp).
void prepareDoodles(const OpenRequest& r);

}  // namespace HostSettings
