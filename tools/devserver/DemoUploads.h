#pragma once

#include "http/UploadRegistry.h"

#include <memory>
#include <optional>

// The demo server's uploads: files posted by the upload jobs are accepted (their size kept,
// not their bytes) and registered under the demo centre's media address; rotations and
// deletions of stored attachments are answered.
class DemoUploads {
public:
    // mediaBase: where the centre's media are served (origin, media path, centre code, "/").
    std::optional<QJsonObject> answer(const HttpRequest& request, const QString& mediaBase);

private:
    std::unique_ptr<UploadRegistry> registry_;
};
