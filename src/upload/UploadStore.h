#pragma once

#include "attachments/Attachment.h"

#include <QDateTime>
#include <QList>
#include <QObject>

#include <functional>
#include <optional>

// One group of gallery files picked together and not all registered yet: the class, centre,
// month and category they go to, and the files (each with its row id, device file and kind).
struct UploadGroup {
    qint64 groupId = 0;  // when it was stored, in ms; orders the groups
    int classId = 0;
    QString dcodeId;
    QString monthYear;  // "yyyy-MM-dd HH:mm:ss"
    int categoryId = 0;
    QList<Attachment> items;

    QDateTime month() const;
};

// The gallery's unfinished uploads in the cache database (tables upload_group and uploads).
// A file's row lives until the server has registered the file or the teacher dropped it, so
// a run that ends in the middle (even killed) leaves every file that still needs it. Every
// call ends with its callback, on the UI thread; nothing when `context` went away.
class UploadStore : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(bool ok, const QString& reason)>;
    using Groups = std::function<void(std::optional<QList<UploadGroup>>)>;

    explicit UploadStore(QObject* parent = nullptr) : QObject(parent) {}

    // The group row and one row per local item (ids must be positive and unique), all or
    // nothing.
    void saveUploadGroup(const UploadGroup& group, Done done);
    // The stored groups by ascending id, their items by ascending id; none when the read failed.
    void getUploadGroups(Groups done);
    // Drops that file's row and every group left without files.
    void deleteUploadInfo(int mediaId, Done done);
};
