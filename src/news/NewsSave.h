#pragma once

#include "core/net/CustomCommand.h"
#include "news/NewsEvent.h"

#include <QDateTime>
#include <QJsonArray>
#include <QStringList>

class BackgroundProcess;
class Injector;

class ClassModel;
class NewsModel;
class TeacherModel;

// The form of a saveNews request, built from the job alone: the item, the mode, the template
// and the class the job was made with. JSON fields are built as JSON documents.
namespace NewsSaveForm {
struct Input {
    News news;
    int teacherId = 0;
    int templateId = 0;
    int classId = 0;
    QString mode;  // "Send" or "Draft"
    QDateTime now;
};
FormFields fields(const Input& in);
// One entry per stored attachment; "null" when there is none. An attachment still on the
// device (its upload was given up) is left out: a device path never goes to the server.
QString attachmentText(const AttachmentList& attachments, int teacherId, const QDateTime& now);
// [{"id":..,"className":..}, ...]; "[]" for none.
QString classIdsText(const QList<TeacherClassPtr>& classes);
}  // namespace NewsSaveForm

// Keys of a news job's vars besides "mode": the template and class it was written with.
namespace NewsJob {
extern const QString MODE;
extern const QString TEMPLATE_ID;
extern const QString SEND;
extern const QString DRAFT;
// The device file of each entry of the job's upload list as it was queued ("" for a stored
// one); not sent.
extern const QString FILES;
QJsonArray filesOf(const AttachmentList& attachments);
// The device files the job's upload registered (a skipped file is not among them).
QStringList registeredFiles(const BackgroundProcess& job);
// A later job of the same writing (waiting or parked) takes, for each of its new files that
// the finished job registered, that registration instead of uploading the file again.
void takeRegistered(const BackgroundProcess& finished, BackgroundProcess& later);
// The edits kept of a new writing are older than the job now queued with it: they go, so that
// what is kept of it from here on is only what was written after this save.
void dropKeptOf(NewsModel& model, const News& queued);
// The row that kept the job's writing unsent goes with the job's first stored row.
void takeUnsentRow(Injector& injector, BackgroundProcess& job);
}  // namespace NewsJob

// saveNews for the item of a finished news job (SAVE_NEWS with the job; sent once). A new
// item whose writing was saved before goes as that saved item. On success the item takes
// the server's id, dates, state and attachments, its row is stored for the job's class, and,
// only while that class is still the selected one, it replaces or joins the held list,
// becomes the open item when the open item is its writing (or the same stored item) and
// leaves the unsent edits; then SAVE_NEWS_COMPLETE with the job and the item. Otherwise
// SAVE_NEWS_FAILED with the server's reason, Text25 or the no-connection text; nothing is
// changed but that a new item of the selected class is kept for the blank template.
class SaveNews : public CustomCommand {
    Q_OBJECT
public:
    SaveNews(const NewsEvent& event, Injector& injector);
    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;

private:
    void fail(const QString& message, const QString& why = QString());
    NewsModel& model_;
    ClassModel& classes_;
    TeacherModel& teachers_;
    void passOnRegistered();
    BackgroundProcessModel& queues_;
    BackgroundProcessPtr job_;
    News news_;
    News queued_;  // the item as the job was queued
};

// deleteClassNews for the event's item (sent once): DELETE_CLASS_NEWS_DONE with the item, or
// DELETE_CLASS_NEWS_FAILED with the reason, Text27 or the no-connection text.
class DeleteClassNews : public CustomCommand {
    Q_OBJECT
public:
    DeleteClassNews(const NewsEvent& event, Injector& injector);
    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;

private:
    void fail(const QString& message);
    TeacherModel& teachers_;
    NewsModel& model_;
    std::optional<News> news_;
};

// getAcknowledgementOption (retried, modal busy indicator Text9): the options into the news
// model, then GET_ACKNOWLEDGEMENT_OPTION_LIST_COMPLETE with the item; or ..._FAILED with the
// reason, Text11 (also for a success without options, or with an empty list) or the
// no-connection text. A failure keeps the held options.
class GetAcknowledgementOptions : public CustomCommand {
    Q_OBJECT
public:
    GetAcknowledgementOptions(const NewsEvent& event, Injector& injector);
    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;

private:
    void fail(const QString& message, const QString& why = QString());
    NewsModel& model_;
    std::optional<News> news_;
};
