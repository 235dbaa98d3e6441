#pragma once

#include "core/files/FileLoader.h"
#include "core/util/ObjectBase.h"
#include "framework/Event.h"
#include "framework/EventDispatcher.h"

#include <QImage>
#include <QJsonObject>
#include <QPointer>
#include <QVariantMap>

#include <memory>

// A child's progress report: a report file with a title, a date and a thumbnail.
class ProgressReport : public EventDispatcher, public ObjectBase {
    Q_OBJECT
public:
    explicit ProgressReport(QObject* parent = nullptr);
    ~ProgressReport() override;

    QString title;
    QString url;
    QString thumbnail;

    void parseJSON(const QJsonObject& object);
    void parseInboxJSON(const QJsonObject& object);
    // A row of the progress_report table; `is_new` comes from the query that reads it.
    void parseDB(const QVariantMap& row);

    // lastUpdated as a local date-time in ms; 0 without a readable date.
    qint64 time() const { return timeOf(lastUpdated); }
    static qint64 timeOf(const QString& lastUpdated);

    const QImage& photo() const { return photo_; }
    bool hasPhoto() const { return !photo_.isNull(); }
    bool isLoading() const { return loader_ != nullptr; }
    // The picture at `thumbnail`, local-first among the user icons: ThumbnailEvent COMPLETE
    // (photo set) or IO_ERROR on the report; nothing without a thumbnail.
    void loadPhoto();

private:
    QImage photo_;
    QPointer<FileLoader> loader_;
};
using ProgressReportPtr = std::shared_ptr<ProgressReport>;

class ProgressReportEvent : public Event {
public:
    static const QString GET_LIST;
    static const QString GET_LIST_COMPLETE;
    static const QString GET_LIST_FAILED;
    static const QString OPEN;
    static const QString INITIALIZE_VIEW;
    static const QString GET_LIST_UPDATE;
    static const QString GET_LIST_UPDATE_COMPLETE;
    static const QString GET_LIST_UPDATE_FAILED;
    static const QString GET_TOTAL_UNREAD_COMPLETE;
    static const QString UPDATE_INBOX_COMPLETE;
    static const QString EMAIL;
    static const QString EMAIL_COMPLETE;
    static const QString EMAIL_FAILED;

    explicit ProgressReportEvent(const QString& type, ProgressReportPtr report = nullptr, QVariantMap searchVars = {},
                                 QString message = QString())
        : Event(type), report(std::move(report)), searchVars(std::move(searchVars)), message(std::move(message))
    {
    }
    ProgressReportPtr report;
    QVariantMap searchVars;
    QString message;
};
