#pragma once

class UrlMonitor;

// Holds the one reachability monitor of the server endpoint that requests, uploads and the
// attendance sync share.
class InternetConnManager {
public:
    // Made on first use, for AppConfig::requestURL() as read by then.
    static UrlMonitor& urlMonitor();
    // Tests: use this monitor instead (not owned); nullptr makes a fresh real one on next use.
    static void setUrlMonitor(UrlMonitor* monitor);
};
