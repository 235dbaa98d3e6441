#pragma once

#include "attachments/Attachment.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QObject>

#include <functional>
#include <optional>

// One group of gallery files picked together and not all registered yet: the class, centre,
// month and category they go to, and the files (each with its row id, device file and kind).
struct UploadGroup {
    qint64 groupId = 0;  // given by the store (reserveIds), ascending in the order groups are made
    int classId = 0;
    QString dcodeId;
    QString monthYear;  // "yyyy-MM-dd HH:mm:ss"
    int categoryId = 0;
    int teacherId = 0;  // who picked the files (0: not known, stored as none)
    QList<Attachment> items;

    // The month as stored: the ISO form, or the form of earlier versions ("Wed Mar 4
    // 10:00:00 GMT+0800 2026"); a text that is neither gives the current date, with a log line.
    QDateTime month() const;
    static QString monthText(const QDateTime& month);
};

// A news item or message job kept on the device from its queueing until its save succeeded:
// whose it is, its module, how far it got and what it needs to run again (`body`, the form of
// JobForm).
struct StoredJob {
    enum State {
        UPLOADING = 0,  // its files go out; the save was not sent
        SAVING = 1,     // the save was sent (or about to be): the server may hold the item
        FAILED = 2,     // the save ended with a failure (a refusal or a lost connection)
        UNSENT = 3,     // a writing the teacher has not sent, kept while its files are prepared:
                        // never run, only given back to its composer (negative keys)
    };
    qint64 key = 0;  // unique on the device, ascending in queueing order
    int teacherId = 0;
    QString mode;
    int state = UPLOADING;
    QJsonObject body;
    // The UNSENT row of the same writing, dropped in the transaction that writes this one: the
    // writing is on the device as one or the other, never both and never neither.
    qint64 replaces = 0;

    // The device files of its list still to be uploaded.
    QStringList files() const;
};

// The unfinished uploads in the cache database: the gallery's (tables upload_group and
// uploads) and the item jobs (upload_job). A gallery file's row lives until the server has
// registered the file or the teacher dropped it, an item job's until its save succeeded, so a
// run that ends in the middle (even killed) leaves everything that still needs doing. Every
// call ends with its callback, on the UI thread; nothing when `context` went away.
class UploadStore : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(bool ok, const QString& reason)>;
    using Groups = std::function<void(std::optional<QList<UploadGroup>>)>;
    using Jobs = std::function<void(std::optional<QList<StoredJob>>)>;

    explicit UploadStore(QObject* parent = nullptr) : QObject(parent) {}

    // Ids no group or file had before, kept in the cache so that a later run (or a clock that
    // stands still or goes back) never gives one again: a group id, and `count` file ids
    // (negative: firstItemId, firstItemId - 1, ...). None when the store failed.
    struct Ids {
        qint64 groupId = 0;
        int firstItemId = 0;
    };
    void reserveIds(int count, std::function<void(std::optional<Ids>)> done);
    // The group row and one row per local item, inserted (an id already stored fails the
    // whole write rather than take another file's place), all or nothing.
    void saveUploadGroup(const UploadGroup& group, Done done);
    // Files picked while the group's job runs (group.items): their rows under that group,
    // inserted; the group's row again when its last file went meanwhile.
    void addToGroup(const UploadGroup& group, Done done);
    // Every stored group by ascending id, their items by ascending id; none when the read failed.
    void getUploadGroups(Groups done);
    // The groups of one teacher only. Groups stored before the teacher was kept are taken by
    // the first teacher who asks (they were picked on this device before any other sign-in).
    void getTeacherGroups(int teacherId, Groups done);
    // Drops that file's row and every group left without files.
    void deleteUploadInfo(int mediaId, Done done);
    // A gallery file's registration goes out under `name` once this has been written (an
    // empty name: its last one was refused, the server holds nothing under it). No row: ok.
    void setRegistering(int mediaId, const QString& name, Done done);
    // The name the file's last registration went out under without being refused: empty when
    // none went out (or there is no row); ok false when the read failed.
    void registeringName(int mediaId, std::function<void(bool ok, const QString& name)> done);

    // Writes the job's row (made or replaced).
    void saveJob(const StoredJob& job, Done done);
    // The stored item jobs by ascending key, of one teacher or (teacherId 0) of all; none when
    // the read failed. A row whose body cannot be read is left out with a log line.
    void getJobs(int teacherId, Jobs done);
    // Drops the row of `key` and writes `rewrite` in the same transaction (later jobs of the
    // item that learnt what the save made).
    void dropJob(qint64 key, const QList<StoredJob>& rewrite, Done done);
    // Drops every item job of the teacher (a logout).
    void dropJobsOf(int teacherId, Done done);
};
