/*
 * Turns server objects, cached JSON and device files into Attachment values, and writes them back
 * as cache objects or save entries. Text from outside passes through serverUrl, serverFileName or
 * knownType before it reaches url, name or type. A device file starts as local through parseAsNew
 * and becomes a server attachment through markRegistered, whereas parse yields a server attachment
 * directly. fillAddresses works on the raw JSON instead, repairing a reply's list before it is
 * kept.
 */
#include "attachments/Attachment.h"

#include "core/files/AttachmentType.h"
#include "core/files/FileManager.h"
#include "core/net/ReplyFields.h"

#include <QJsonDocument>
#include <QUrl>

#include <algorithm>

const QString AttachmentDisplayType::LIST = QStringLiteral("list");
const QString AttachmentDisplayType::ALBUM = QStringLiteral("album");

namespace {

QString key(const char* k) { return QString::fromLatin1(k); }

int wholeNumber(const QJsonObject& object, const char* k) { return ReplyFields::integer(object.value(key(k))).value_or(0); }

}  // namespace

std::optional<QString> Attachment::serverUrl(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QStringLiteral("http") && scheme != QStringLiteral("https"))
        return std::nullopt;
    // The text is returned as it came, not rebuilt from the parsed QUrl, so an upper-case scheme
    // is accepted and kept as written.
    return text;
}

std::optional<QString> Attachment::serverFileName(const QString& text)
{
    // A name passes only if cleaning it would change nothing. It is refused rather than repaired,
    // since a cleaned name would no longer be the name the server gave.
    if (text.isEmpty() || FileManager::safeFileName(text) != text)
        return std::nullopt;
    return text;
}

QString Attachment::knownType(const QString& text)
{
    // The match is exact, including case. An unrecognised text becomes empty, which callers treat
    // as no known kind.
    for (const QString* t :
         {&AttachmentType::PICTURE, &AttachmentType::VIDEO, &AttachmentType::DOCUMENT, &AttachmentType::AUDIO,
          &AttachmentType::OTHERS, &AttachmentType::PDF, &AttachmentType::RECORD, &AttachmentType::PHOTO_CAPTURE}) {
        if (text == *t)
            return *t;
    }
    return {};
}

QString Attachment::typeOfNewFile(const QString& fileName)
{
    // Only the part after the last dot counts: "trip.2.JPG" gives "jpg" and so a picture. "notes"
    // has no dot and "notes." has an empty extension, so both end without a type.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return {};
    const QString ext = fileName.mid(dot + 1).toLower();
    static const QStringList pictures{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("gif"),
                                      QStringLiteral("bmp")};
    static const QStringList audio{QStringLiteral("mp3"), QStringLiteral("ogg"), QStringLiteral("m4a"), QStringLiteral("wav"),
                                   QStringLiteral("aac")};
    if (pictures.contains(ext))
        return AttachmentType::PICTURE;
    if (ext == QStringLiteral("pdf"))
        return AttachmentType::PDF;
    if (ext == QStringLiteral("mp4"))
        return AttachmentType::VIDEO;
    if (audio.contains(ext))
        return AttachmentType::AUDIO;
    return {};
}

// Only the fields read here are overwritten. The device path, loaded pictures, rotation, mode and
// flags keep what they held, which is why fromServer starts from a new Attachment.
void Attachment::parse(const QJsonObject& object)
{
    id = ReplyFields::id(object.value(key("id"))).value_or(0);
    thumbnailUrl = serverUrl(ReplyFields::text(object.value(key("thumbnailUrl")))).value_or(QString());
    url = serverUrl(ReplyFields::text(object.value(key("url")))).value_or(QString());
    type = knownType(ReplyFields::text(object.value(key("fileType"))));
    location = ReplyFields::text(object.value(key("location")));
    title = ReplyFields::text(object.value(key("fileTitle")));
    name = serverFileName(ReplyFields::text(object.value(key("filename")))).value_or(QString());
    lastUpdated = ReplyFields::text(object.value(key("LastUpdated")));
    liked = wholeNumber(object, "liked");
    likes = wholeNumber(object, "likes");
    shares = wholeNumber(object, "shares");
    origin = Origin::Server;
}

void Attachment::parse(const QVariantMap& object) { parse(QJsonObject::fromVariantMap(object)); }

Attachment Attachment::fromServer(const QJsonObject& object)
{
    Attachment a;
    a.parse(object);
    return a;
}

QList<Attachment> Attachment::parseList(const QJsonArray& list)
{
    QList<Attachment> out;
    for (const QJsonValue& v : list) {
        // Entries that are not objects are skipped without leaving a gap, so a list of object, 7,
        // object gives two attachments, and positions need not match those in the JSON.
        if (v.isObject())
            out.append(fromServer(v.toObject()));
    }
    return out;
}

QList<Attachment> Attachment::parseListText(const QString& jsonText)
{
    // Text that cannot be parsed gives a null document, which is not an array, so it ends as an
    // empty list too.
    const QJsonDocument doc = QJsonDocument::fromJson(jsonText.toUtf8());
    return doc.isArray() ? parseList(doc.array()) : QList<Attachment>{};
}

void Attachment::fillAddresses(QJsonArray& list, const QList<Attachment>& known, const QString& centreFiles)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (!list.at(i).isObject())
            continue;
        QJsonObject o = list.at(i).toObject();
        // An entry with a usable url is left entirely alone; its thumbnail and type are not filled
        // in either.
        if (serverUrl(ReplyFields::text(o.value(key("url")))))
            continue;
        const int id = ReplyFields::id(o.value(key("id"))).value_or(0);
        // Id 0 stands for a missing or unreadable id and must match nothing, or unrelated entries
        // without ids would take each other's address.
        const auto same = std::find_if(known.begin(), known.end(),
                                       [id](const Attachment& a) { return id != 0 && a.id == id && !a.url.isEmpty(); });
        // The match may still hold a device file's url. That fails serverUrl, and the entry then
        // gets its address from its file name instead.
        if (same != known.end() && serverUrl(same->url)) {
            o.insert(key("url"), same->url);
            // A usable thumbnail in the entry wins over the known one, whereas a known type
            // replaces whatever the entry says.
            if (!serverUrl(ReplyFields::text(o.value(key("thumbnailUrl")))) && !same->thumbnailUrl.isEmpty())
                o.insert(key("thumbnailUrl"), same->thumbnailUrl);
            if (!same->type.isEmpty())
                o.insert(key("fileType"), same->type);
        } else if (const auto name = serverFileName(ReplyFields::text(o.value(key("filename"))));
                   name && !centreFiles.isEmpty()) {
            // The two parts are joined as they are, so centreFiles must already end with "/".
            const auto built = serverUrl(centreFiles + *name);
            if (!built)
                continue;
            o.insert(key("url"), *built);
        } else {
            continue;
        }
        // The object was edited as a copy, so it must be written back to the list; the branches
        // that continue leave the entry as it came.
        list[i] = o;
    }
}

void Attachment::parseAsNew(int newId, const QFileInfo& deviceFile)
{
    id = newId;
    file = deviceFile.absoluteFilePath();
    title = deviceFile.fileName();
    name = deviceFile.fileName();
    // Built from the file field, which therefore has to be set first.
    url = QUrl::fromLocalFile(file).toString();
    type = typeOfNewFile(deviceFile.fileName());
    origin = Origin::Device;
}

Attachment Attachment::fromDeviceFile(int newId, const QFileInfo& deviceFile)
{
    Attachment a;
    a.parseAsNew(newId, deviceFile);
    return a;
}

QString Attachment::extension() const { return url.isEmpty() ? QString() : url.right(3); }

bool Attachment::markRegistered(int mediaId, const QString& address, const QString& serverName)
{
    // Both texts are checked before any field is written, so a refusal leaves a local attachment
    // local, with its device path intact.
    const auto checkedUrl = serverUrl(address);
    const auto checkedName = serverFileName(serverName);
    if (mediaId <= 0 || !checkedUrl || !checkedName)
        return false;
    id = mediaId;
    url = *checkedUrl;
    name = *checkedName;
    file.clear();
    // With a positive id already set, this turns isLocal false and isRegistered true.
    origin = Origin::Server;
    return true;
}

Attachment Attachment::cloned() const
{
    Attachment copy = *this;
    // Equality also compares this position, so the clone of an attachment at position 3 is not
    // equal to its source.
    copy.no = 0;
    return copy;
}

QJsonObject Attachment::toServerObject() const
{
    // A local attachment's file url is written too, but parse accepts only http(s) addresses and
    // reads it back as empty.
    QJsonObject o{{key("id"), id},
                  {key("thumbnailUrl"), thumbnailUrl},
                  {key("url"), url},
                  {key("fileType"), type},
                  {key("location"), location},
                  {key("fileTitle"), title},
                  {key("filename"), name},
                  {key("LastUpdated"), lastUpdated},
                  {key("liked"), liked},
                  {key("likes"), likes},
                  {key("shares"), shares}};
    return o;
}

QJsonArray Attachment::toServerList(const QList<Attachment>& list)
{
    QJsonArray out;
    for (const Attachment& a : list)
        out.append(a.toServerObject());
    return out;
}

QJsonObject Attachment::toSaveEntry(int userId, const QString& category, const QString& dttm, bool withUrlAndType) const
{
    QJsonObject o{{key("mediaId"), id},        {key("fileName"), name},   {key("userId"), userId},
                  {key("category"), category}, {key("fileTitle"), title}, {key("rotation"), rotation}};
    if (!dttm.isEmpty())
        o.insert(key("dttm"), dttm);
    if (withUrlAndType) {
        o.insert(key("url"), url);
        o.insert(key("fileType"), type);
    }
    return o;
}

bool Attachment::operator==(const Attachment& o) const
{
    // Every field takes part, so a new field has to be added here as well. Pictures that do not
    // share their data are compared by content, which can be slow for large ones.
    return id == o.id && type == o.type && thumbnailUrl == o.thumbnailUrl && url == o.url && title == o.title &&
           location == o.location && name == o.name && lastUpdated == o.lastUpdated && thumbPhoto == o.thumbPhoto &&
           photo == o.photo && file == o.file && rotation == o.rotation && isDraft == o.isDraft && mode == o.mode &&
           dcodeId == o.dcodeId && isEventGallery == o.isEventGallery && isProcessing == o.isProcessing &&
           converted == o.converted && liked == o.liked && likes == o.likes && shares == o.shares && no == o.no &&
           origin == o.origin;
}
