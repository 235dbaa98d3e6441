#pragma once

#include "http/UploadRegistry.h"
#include "support/LoopbackServer.h"

// The test server's uploads: it accepts "uploadProcess", registers "uploadAttachment" (the
// same media again for a name already registered, unless the server's de-duplication is off:
// TestServer::setDeduplicate), answers rotations and deletions, and keeps what it saw in
// `registry`.
struct TestUploads {
    explicit TestUploads(TestServer& server, const QString& mediaBase = QStringLiteral("http://127.0.0.1/media/D1/"))
        : registry(mediaBase), server_(server)
    {
        for (const char* action :
             {"uploadProcess", "uploadAttachment", "rotateAttachment", "deleteFileAttachment", "deleteCommunicationAttachment"}) {
            server.on(QString::fromLatin1(action), [this, &server](const HttpRequest& r) {
                registry.setDeduplicate(server.deduplicates());
                return TestResponse::talvenor(registry.answer(r).value_or(QJsonObject{{"result", -1}}));
            });
        }
    }
    // The gallery list ("getGalleryList") from the registrations, as the uploads' lookup of a
    // file whose registration may have arrived reads it; for tests that show no other gallery.
    void serveGalleryList()
    {
        server_.on(QStringLiteral("getGalleryList"),
                   [this](const HttpRequest& r) { return TestResponse::talvenor(registry.galleryList(r)); });
    }
    UploadRegistry registry;

private:
    TestServer& server_;
};
