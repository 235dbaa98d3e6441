#pragma once

#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// The kinds of list an item's attachments are drawn as.
struct AttachmentDisplayType {
    static const QString LIST;
    static const QString ALBUM;
};

// A file attached to a class-news item, a message, a daily-log entry, an announcement or an
// event. A plain value: copied into lists, compared by its fields, carried in a QVariant.
//
// Where it came from decides whether it is local: one made from a device file (parseAsNew)
// is local until the upload queue registers it (markRegistered); one read from a reply or
// the cache (parse) never is. Nothing is guessed from the text of its url.
//
// Outside values are checked when read: a server url is kept only when it is an http(s)
// address with a host, a server file name only when it is a safe base name (no separators,
// no "." or "..", no control characters, no "?" or "#"); anything else reads as empty.
struct Attachment {
    enum class Origin { Server, Device };

    int id = 0;
    QString type;          // an AttachmentType text; empty when the kind is not recognised
    QString thumbnailUrl;  // server address of a thumbnail, or empty
    QString url;           // the file URL while local, the server address once stored
    QString title;         // shown in lists: the picked file's name, or the server's title
    QString location;      // carried and copied, not shown
    QString name;          // file name: the device file's, after registration the server's
    QString lastUpdated;   // as the server sent it
    QImage thumbPhoto;     // the loaded thumbnail, or null
    QImage photo;          // the loaded full picture (kind Picture), or null
    QString file;          // the device file's path; cleared once the file is registered
    int rotation = 0;      // 0, 90, 180 or 270 degrees
    bool isDraft = false;  // stored on the server and part of an item being edited
    QString mode;          // module code of the composer
    QString dcodeId;       // centre code of the signed-in teacher
    bool isEventGallery = false;
    bool isProcessing = false;  // a new video still being uploaded, converted or fetched
    // A composer's video that the server converted and this device fetched back (set by the
    // video pipeline only): the server holds it under `name` already.
    bool converted = false;
    int liked = 0;
    int likes = 0;
    int shares = 0;
    int no = 0;  // 1-based position among an event's pictures and videos
    Origin origin = Origin::Server;

    // ---- made from outside
    // Fills the fields from one server or cache object (keys id, thumbnailUrl, url, fileType,
    // location, fileTitle, filename, LastUpdated, liked, likes, shares); a missing key, or a
    // value that does not pass its check, leaves the field at 0 or empty. Integers come as
    // numbers or digit texts. The attachment is stored (not local).
    void parse(const QVariantMap& object);
    void parse(const QJsonObject& object);
    static Attachment fromServer(const QJsonObject& object);
    // One attachment per non-null object of a reply's or cache row's list, in order.
    static QList<Attachment> parseList(const QJsonArray& list);
    // The same from the cache's JSON text of such a list; empty for text that is no list.
    static QList<Attachment> parseListText(const QString& jsonText);
    // A save or send reply's list of the item's attachments, made fit to keep: an entry
    // without a usable url takes the url, thumbnail and type of the attachment of the same id
    // in `known` (what the device sent or holds), else, for a safe file name, the centre's
    // address of that name (centreFiles: centrePath, the centre code and "/"; nothing when
    // empty). A kept copy without an address could never be opened, and a later load with
    // the same time stamp would not replace it.
    static void fillAddresses(QJsonArray& list, const QList<Attachment>& known, const QString& centreFiles);

    // A new attachment of a device file: id as given, title and name the file's name with
    // its extension, url its file URL, file its path, type by the lower-case extension
    // (pictures jpg/jpeg/png/gif/bmp, pdf, mp4, audio mp3/ogg/m4a/wav/aac; anything else
    // empty). mode, dcodeId, rotation, isDraft and the flags keep their values. Local.
    void parseAsNew(int newId, const QFileInfo& deviceFile);
    static Attachment fromDeviceFile(int newId, const QFileInfo& deviceFile);

    // ---- state
    // Still to be uploaded and registered: made from a device file and not yet registered.
    bool isLocal() const { return origin == Origin::Device; }
    // On the server under an id of its own: what an item's save or send may name. A file whose
    // upload was given up is neither.
    bool isRegistered() const { return !isLocal() && id > 0; }
    // The last three characters of url, empty without url (compared with "pdf" only).
    QString extension() const;

    // The registration's answer: the server's media id, its address and its file name; the
    // device file is let go and the attachment is stored from now on. Refused (nothing
    // changes) when the id is not positive, the address is not http(s) or the name is not
    // a safe base name.
    bool markRegistered(int mediaId, const QString& serverUrl, const QString& serverName);

    // A copy for the save path; the position `no` is not copied. The pictures share their
    // pixels with this one (implicitly shared, never duplicated).
    Attachment cloned() const;

    // The object of the server and cache form (the keys parse reads), for the cache's JSON
    // text of an item's attachments.
    QJsonObject toServerObject() const;
    static QJsonArray toServerList(const QList<Attachment>& list);

    // One entry of an item's save request: mediaId, fileName, userId, category (as text),
    // fileTitle, rotation; with `dttm` given it is added (class news); withUrlAndType adds
    // url and fileType (messages and daily log).
    QJsonObject toSaveEntry(int userId, const QString& category, const QString& dttm = QString(),
                            bool withUrlAndType = false) const;

    bool operator==(const Attachment& other) const;

    // ---- checks of outside values, shared with the commands that take server names
    // The address when it is http or https with a host; nothing otherwise.
    static std::optional<QString> serverUrl(const QString& text);
    // The name when it is a safe base name already; nothing otherwise.
    static std::optional<QString> serverFileName(const QString& text);
    // The type when it is one of the AttachmentType texts; empty otherwise.
    static QString knownType(const QString& text);
    // The kind parseAsNew gives a file of that name (empty when none).
    static QString typeOfNewFile(const QString& fileName);
};

Q_DECLARE_METATYPE(Attachment)

using AttachmentList = QList<Attachment>;
