#pragma once

#include "http/UploadRegistry.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>

#include <memory>
#include <optional>

// The demo server's uploads: files posted by the upload jobs are accepted (their size kept,
// not their bytes) and registered under the demo centre's media address; rotations and
// deletions of stored attachments are answered. A video posted by a composer's row is kept
// and "converted" on request ("convertVideo"): its bytes are served back under the MP4 name
// the app fetches (the demo has no encoder; the app plays what it uploaded).
class DemoUploads {
public:
    // mediaBase: where the centre's media are served (origin, media path, centre code, "/").
    std::optional<QJsonObject> answer(const HttpRequest& request, const QString& mediaBase);
    // Whether a repeated registration of a file name is merged into the one held (default).
    void setDeduplicate(bool on) { deduplicate_ = on; }
    // What was uploaded and registered so far (none before the first upload request).
    const UploadRegistry* registry() const { return registry_.get(); }
    // A converted video by its file name in the centre's media folder.
    std::optional<QByteArray> file(const QString& name) const;

    // What the demo keeps of uploaded videos at most; the oldest go first.
    static constexpr qsizetype MAX_KEPT_BYTES = qsizetype(256) * 1024 * 1024;

private:
    void keep(QHash<QString, QByteArray>& store, QStringList& order, const QString& name, const QByteArray& bytes);

    std::unique_ptr<UploadRegistry> registry_;
    bool deduplicate_ = true;
    QHash<QString, QByteArray> uploaded_;
    QStringList uploadedOrder_;
    QHash<QString, QByteArray> converted_;
    QStringList convertedOrder_;
};
