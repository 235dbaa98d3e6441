/*
 * Answers a server's upload actions from memory. answer() picks the handler by the action's name;
 * upload() notes the name and size of a file without keeping its bytes, and registration() then
 * gives a media id to a name it knows from there. So an upload has to come before its
 * registration, except for names with a video extension. galleryList() reads the same
 * registrations to build one page of a gallery. Both request counters rise before any check, so
 * refusals count too.
 */
#include "http/UploadRegistry.h"

#include <QFileInfo>
#include <QJsonArray>

#include <algorithm>

namespace {
QJsonObject refusal(const QString& reason) { return {{"result", -1}, {"reason", reason}}; }

// A plain base name: no separators, no "." or "..", nothing to take it out of its folder.
bool plainName(const QString& name)
{
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}
}  // namespace

QString UploadRegistry::kindOf(const QString& name)
{
    // Only the part after the last dot decides, in lower case: "Photo.JPG" is a Picture, and a
    // name without a dot falls through to "Others".
    const QString ext = QFileInfo(name).suffix().toLower();
    if (QStringList{"jpg", "jpeg", "png", "gif", "bmp", "heic"}.contains(ext))
        return QStringLiteral("Picture");
    if (QStringList{"mp4", "mov", "flv", "3gp", "wmv", "avi"}.contains(ext))
        return QStringLiteral("Video");
    if (QStringList{"mp3", "ogg", "m4a", "wav", "aac"}.contains(ext))
        return QStringLiteral("Audio");
    if (ext == QLatin1String("pdf"))
        return QStringLiteral("PDF");
    return QStringLiteral("Others");
}

QString UploadRegistry::registeredName(const QString& uploadedName)
{
    const QFileInfo info(uploadedName);
    if (info.suffix().compare(QStringLiteral("heic"), Qt::CaseInsensitive) != 0)
        return uploadedName;
    // Cuts the suffix but leaves the dot: "a.HEIC" less four characters is "a.", which becomes
    // "a.jpg".
    return uploadedName.left(uploadedName.size() - info.suffix().size()) + QStringLiteral("jpg");
}

std::optional<QJsonObject> UploadRegistry::answer(const HttpRequest& r)
{
    const QString action = r.action();
    if (action == QLatin1String("uploadProcess"))
        return upload(r);
    if (action == QLatin1String("uploadAttachment"))
        return registration(r);
    if (action == QLatin1String("rotateAttachment")) {
        const QString name = r.field(QStringLiteral("fileName"));
        if (!plainName(name))
            return refusal(QStringLiteral("No such file."));
        // Only a new name is answered; neither uploads_ nor registrations_ changes.
        return QJsonObject{{"result", 1}, {"newFileName", QStringLiteral("rotated_") + name}};
    }
    if (action == QLatin1String("deleteFileAttachment") || action == QLatin1String("deleteCommunicationAttachment")) {
        // A missing or non-numeric id reads as 0 and is refused. A positive id is not looked up,
        // and the registration stays held.
        const int id = r.field(QStringLiteral("mediaId")).toInt();
        return id > 0 ? QJsonObject{{"result", 1}} : refusal(QStringLiteral("No such attachment."));
    }
    // Nothing, unlike a refusal, tells the caller that the action is not one handled here.
    return std::nullopt;
}

QJsonObject UploadRegistry::galleryList(const HttpRequest& r) const
{
    const int classId = r.field(QStringLiteral("classId")).toInt();
    // The pointers lead into registrations_, so the hash must not change while this list is in
    // use.
    QList<const Registration*> held;
    for (const Registration& reg : registrations_)
        if (reg.category == 5 && reg.classId == classId)
            held << &reg;
    // The hash has no order of its own; sorting by falling id puts the newest first and keeps the
    // pages consistent between requests.
    std::sort(held.begin(), held.end(), [](const Registration* a, const Registration* b) { return a->mediaId > b->mediaId; });
    // A missing offset reads as 0 and a missing limit as 1. Offset 30 with limit 30 takes the
    // indexes 30 to 59.
    const int offset = std::max(0, r.field(QStringLiteral("offset")).toInt());
    const int limit = std::max(1, r.field(QStringLiteral("limit")).toInt());
    QJsonArray page;
    QJsonArray names;
    QStringList ids;
    // The names and ids cover the whole class, the page only its window: of 3 items, offset 1 and
    // limit 1 give one page entry but three ids.
    for (qsizetype i = 0; i < held.size(); ++i) {
        const Registration& reg = *held.at(i);
        names.append(reg.fileName);
        ids << QString::number(reg.mediaId);
        if (i >= offset && i < offset + limit)
            page.append(QJsonObject{{"GalleryId", reg.mediaId},
                                    {"Title", reg.fileTitle},
                                    {"FileType", kindOf(reg.fileName)},
                                    {"url", mediaBase_ + reg.fileName},
                                    {"thumbnailUrl", mediaBase_ + QStringLiteral("thumb_") + reg.fileName},
                                    {"approve", 1},
                                    {"categoryId", reg.fields.value(QStringLiteral("categoryId")).toInt()}});
    }
    return {{"result", 1},
            {"GalleryList", page},
            {"gallIds", ids.join(QLatin1Char(','))},
            {"filteredGallIds", ids.join(QLatin1Char(','))},
            {"categoryLists", QJsonArray()},
            {"galleryAllNamesList", names}};
}

QJsonObject UploadRegistry::upload(const HttpRequest& r)
{
    ++uploadRequests_;
    const HttpPart* file = r.part(QStringLiteral("file"));
    const QString name = r.field(QStringLiteral("fileName"));
    if (!file || file->fileName.isEmpty())
        return refusal(QStringLiteral("No file was sent."));
    if (!plainName(name))
        return refusal(QStringLiteral("The file name is not usable."));
    if (file->data.isEmpty())
        return refusal(QStringLiteral("The file is empty."));
    // The key is the server's name, the value holds the device's. A second upload under the same
    // name replaces the first entry.
    uploads_.insert(name, {file->fileName, file->data.size()});
    QJsonObject answer{{"result", 1}};
    // A HEIC picture is turned into a JPEG here; the reply says so with its `data`.
    if (registeredName(name) != name)
        answer.insert(QStringLiteral("data"), QJsonObject{{"message", "converted"}});
    return answer;
}

QJsonObject UploadRegistry::registration(const HttpRequest& r)
{
    ++registrationRequests_;
    const QString name = r.field(QStringLiteral("fileName"));
    if (!plainName(name))
        return refusal(QStringLiteral("The file name is not usable."));
    const QString uploaded = uploads_.contains(name) ? name : QString();
    bool known = !uploaded.isEmpty() || registrations_.contains(name);
    // The JPEG's name does not tell which upload it came from ("a.jpg" fits "a.heic" and
    // "a.HEIC"), so each uploaded name is converted and compared.
    if (!known) {
        // A HEIC upload is registered under the JPEG's name.
        for (auto it = uploads_.cbegin(); it != uploads_.cend(); ++it)
            known = known || registeredName(it.key()) == name;
        // A composer's video was uploaded and converted before; its name is the server's.
        known = known || kindOf(name) == QLatin1String("Video");
    }
    if (!known)
        return refusal(QStringLiteral("No file of that name was uploaded."));
    auto held = registrations_.find(name);
    // When de-duplicating, a held registration is reused as it is, with its first id and title;
    // otherwise a new one is made each time.
    if (held == registrations_.end() || !deduplicate_) {
        Registration fresh;
        // Ids rise from 1000, and galleryList() relies on that for its order.
        fresh.mediaId = nextId_++;
        fresh.fileName = name;
        fresh.fileTitle = r.field(QStringLiteral("fileTitle"));
        fresh.category = r.field(QStringLiteral("category")).toInt();
        fresh.classId = r.field(QStringLiteral("classId")).toInt();
        // Keeps the whole form, from which galleryList() later reads "categoryId". Of a field sent
        // twice, the last value stays.
        for (const auto& f : r.form)
            fresh.fields.insert(f.first, f.second);
        // A multi-hash adds the entry beside others of the same name and returns the new one, so
        // the reply describes this registration.
        held = registrations_.insert(name, fresh);
    }
    // A reference, so that the count goes up in the stored registration and not in a copy.
    Registration& reg = *held;
    ++reg.requests;
    return QJsonObject{{"result", 1},
                       {"media", QJsonObject{{"mediaId", reg.mediaId},
                                             {"type", kindOf(name)},
                                             {"title", reg.fileTitle},
                                             {"url", mediaBase_ + name},
                                             {"thumbnailUrl", mediaBase_ + QStringLiteral("thumb_") + name},
                                             {"approve", 1},
                                             {"newFileName", name}}}};
}
