#include "DemoUploads.h"

#include <QFileInfo>

namespace {
bool isVideoName(const QString& name)
{
    static const QStringList videos{"mp4", "mov", "flv", "3gp", "wmv", "avi"};
    return videos.contains(QFileInfo(name).suffix().toLower());
}

QJsonObject refusal(const QString& reason) { return QJsonObject{{"result", -1}, {"reason", reason}}; }
}  // namespace

std::optional<QJsonObject> DemoUploads::answer(const HttpRequest& request, const QString& mediaBase)
{
    if (!registry_)
        registry_ = std::make_unique<UploadRegistry>(mediaBase);
    registry_->setDeduplicate(deduplicate_);
    const QString action = request.action();
    const QString name = request.field(QStringLiteral("fileName"));
    if (action == QLatin1String("convertVideo")) {
        const auto it = uploaded_.constFind(name);
        if (it == uploaded_.constEnd() || !isVideoName(name))
            return refusal(QStringLiteral("No such video."));
        keep(converted_, convertedOrder_, name.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".mp4"), *it);
        return QJsonObject{{"result", 1}};
    }
    std::optional<QJsonObject> reply = registry_->answer(request);
    // Every upload is kept (within the limit) so that what a teacher attached can be opened.
    if (action == QLatin1String("uploadProcess") && reply && reply->value(QStringLiteral("result")).toInt() == 1) {
        if (const HttpPart* part = request.part(QStringLiteral("file")))
            keep(uploaded_, uploadedOrder_, name, part->data);
    }
    return reply;
}

void DemoUploads::keep(QHash<QString, QByteArray>& store, QStringList& order, const QString& name, const QByteArray& bytes)
{
    if (bytes.size() > MAX_KEPT_BYTES / 2)
        return;
    order.removeAll(name);
    store.insert(name, bytes);
    order.append(name);
    qsizetype total = 0;
    for (const QByteArray& b : std::as_const(store))
        total += b.size();
    while (total > MAX_KEPT_BYTES / 2 && order.size() > 1) {
        total -= store.take(order.takeFirst()).size();
    }
}

std::optional<QByteArray> DemoUploads::file(const QString& name) const
{
    if (const auto it = converted_.constFind(name); it != converted_.constEnd())
        return *it;
    // A picture's thumbnail is the picture itself here.
    const QString uploaded = name.startsWith(QLatin1String("thumb_")) ? name.mid(6) : name;
    if (const auto it = uploaded_.constFind(uploaded); it != uploaded_.constEnd() && !isVideoName(uploaded))
        return *it;
    return std::nullopt;
}
