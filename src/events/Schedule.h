#pragma once

#include "attachments/Attachment.h"
#include "core/util/ObjectBase.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <optional>

// One class event, read from a list, details or inbox object of a reply or from a cache row.
// All date-times are the server's texts ("YYYY-MM-DD JJ:NN:SS", GMT+08:00).
struct Schedule : ObjectBase {
    int categoryId = 0;  // 1 to 4
    QString dCodeId;
    int classId = 0;
    QString title;
    QString content;  // empty until the details were fetched
    QString media;    // the attachments' JSON array text as the server sent it
    AttachmentList attachments;
    QString dateTime;
    QString createdDate;
    QString attachmentDisplayType;  // "list" or "album"
    QString img;                    // the thumbnail's address

    // The name of the event's category (uiMsg Label42..45), or the label for all events.
    QString category() const { return categoryName(categoryId); }
    static QString categoryName(int categoryId);
    static int categoryIdByName(const QString& name);
    // The label that stands for all events (uiMsg Label149 in upper case).
    static QString allLabel();

    // dateTime read as DateTimeManager::setDate reads it (invalid when it is no date), and its
    // month (1 to 12 as written between the first two "-", 0 when there is none). The sort,
    // the filters, the month headings and the rows all ask for them: each text is read once
    // and kept with the record (read again only when dateTime was given another text).
    const QDateTime& at() const;
    int month() const;

    // A list or details object of a reply; nothing when its EventId is not an id. Without
    // withAttachments the attachment records are not made (for work off the UI thread).
    static std::optional<Schedule> fromJSON(const QJsonObject& object, bool withAttachments = true);
    // A cache row, its doubled apostrophes already restored by the table.
    static Schedule fromRow(const QVariantMap& row);

    template <class F>
    void forEachText(F&& f)
    {
        ObjectBase::forEachText(f);
        f(title);
        f(content);
    }

private:
    struct ReadTime {
        QString text;
        QDateTime at;
        int month = 0;
    };
    const ReadTime& readTime() const;
    // A record is read on one thread at a time (made on a reply reader, then handed over).
    mutable std::optional<ReadTime> read_;
};

Q_DECLARE_METATYPE(Schedule)
