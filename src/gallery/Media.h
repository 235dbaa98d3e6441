#pragma once

#include "core/util/ObjectBase.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

// A child tagged on a gallery item: who it is and whether the item is shared with, liked or
// shared on by that child's parents.
struct MediaTag {
    int id = 0;
    QString name;
    QString img;
    QString mobile;
    QString email;
    bool shared = false;
    bool mediaShared = false;
    bool mediaLiked = false;
    bool operator==(const MediaTag&) const = default;
};

// One photo or video of a class gallery: what the server reports, what the app adds while
// it shows or uploads it. A plain value, known by its id: an item that exists only on the
// device (picked, not yet registered) carries a negative id the device made and the address
// of its device file.
struct Media : ObjectBase {
    int teacherId = 0;
    QString teacherName;
    QString ids;  // only on the record of an edit of several items: their ids joined by ","
    int classId = 0;
    QString title;
    QString fileType;  // "Picture" or "Video"
    QString createdDate;
    QString description;
    QList<MediaTag> tags;
    QString thumbnailUrl;
    QString url;
    QString tagList;  // the reply's tags as JSON text, in memory only
    QString file;     // the device file while the item is local
    int rotation = 0;
    int approve = 0;          // 1 approved, 0 waiting for the centre's approval
    bool hasApprove = false;  // the reply said; a reply without it keeps the stored value
    bool readOnly = false;
    bool isProcessing = false;
    bool isRetry = false;
    int liked = 0;
    int likes = 0;
    int shares = 0;
    int no = 0;
    bool canRotate = false;
    int categoryId = 0;

    bool shared() const { return shared_; }
    // Stores the flag and gives it to every tag.
    void setShared(bool shared);

    // True when url names no http(s) address: the item is on the device only.
    bool isLocal() const;

    // An item of a list reply (class 0 unless given).
    void parseJSON(const QJsonObject& item, int classId = 0);
    // The single-item reply; without mediaInfo it is read as a list item.
    void parseGalleryInfo(const QJsonObject& info, int classId = 0);
    // An item of an inbox form: id and lastUpdated only.
    void parseInboxJSON(const QJsonObject& item);
    // A row of the table media (doubled apostrophes already restored).
    void parseDB(const QVariantMap& row);
    static Media fromRow(const QVariantMap& row)
    {
        Media m;
        m.parseDB(row);
        return m;
    }

    // Tags from the reply form (studentId {id, name}, share, mediaShared, mediaLiked), in
    // reply order; the item is shared when any tag is.
    void setTagListFromJSON(const QJsonArray& tags);
    // Tags from the stored form (StudentId, Share, Name, ...), sorted by name.
    void setTagList(const QJsonArray& tags);
    // The stored form, one object per tag in tag order.
    QJsonArray studentTags() const;
    // The request form ([{id, name}]) as JSON text; "[]" without tags.
    QString sharedTo() const;

    // Newest first by createdDate as text; an undated item (uploaded here, not yet listed)
    // counts as "null" and so comes before every dated one.
    static bool newerFirst(const Media& a, const Media& b);

    template <class F>
    void forEachText(F&& f)
    {
        ObjectBase::forEachText(f);
        f(teacherName);
        f(title);
        f(fileType);
        f(createdDate);
        f(description);
        f(thumbnailUrl);
        f(url);
    }
    bool operator==(const Media&) const = default;

private:
    bool shared_ = false;
};

// A gallery category of the list's choice.
struct Category {
    int id = 0;
    QString name;
    void parseJSON(const QJsonObject& item);
    bool operator==(const Category&) const = default;
};

Q_DECLARE_METATYPE(Media)
