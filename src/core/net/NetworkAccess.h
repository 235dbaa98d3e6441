#pragma once

class QNetworkAccessManager;

// The one HTTP client of the app, made on first use and owned by the application object.
// Every server request, probe and download goes through it, so connections are shared.
class NetworkAccess {
public:
    static QNetworkAccessManager& manager();
};
