#include "DemoUploads.h"

std::optional<QJsonObject> DemoUploads::answer(const HttpRequest& request, const QString& mediaBase)
{
    if (!registry_)
        registry_ = std::make_unique<UploadRegistry>(mediaBase);
    return registry_->answer(request);
}
