#pragma once

#include "modules/ModuleLoad.h"
#include "news/NewsEvent.h"

class ClassModel;
class NewsModel;

// The list loads of class news, for the selected class: a page (GET_LIST, searchClassNewsList
// with offset and limit, retried) and the items changed since the newest held one
// (GET_LIST_UPDATE, getclassnewslistupdate, not retried). Each ends once on the bus: the page
// with GET_LIST_COMPLETE or GET_LIST_FAILED (message), the update with
// GET_LIST_UPDATE_COMPLETE or GET_LIST_UPDATE_FAILED.
class GetNewsList : public ModuleListLoad {
    Q_OBJECT
public:
    GetNewsList(const NewsEvent& event, Injector& injector);
    void execute() override;

protected:
    GetNewsList(const NewsEvent& event, Injector& injector, QString logName, QString doneType, QString failedType);

    void writePage(const QJsonArray& page, const QList<qint64>& ids, int classId) override;
    void readPage(const QJsonArray& page, int classId, std::function<void(bool)> merged) override;
    std::function<void()> snapshot() override;
    void takeTotal(int total) override;
    void takePageSize(int size) override;
    int classId() const override { return classId_; }
    void onUnreadCount(int count) override;
    void onLoaded() override;
    void onLoadFailed(const QString& message) override;

    NewsModel& model_;
    const QVariantMap searchVars_;
    const int classId_;

private:
    const QString doneType_;
    const QString failedType_;
};

class GetNewsListUpdate : public GetNewsList {
    Q_OBJECT
public:
    GetNewsListUpdate(const NewsEvent& event, Injector& injector);
    void execute() override;

protected:
    // An update is no page: the paging rule keeps what the last page said.
    void takePageSize(int) override {}
};

// The details of the model's selectedNews (GET_NEWS_INFO, getNews, retried): stored with the
// item marked read for the class and the class's unread count, then GET_NEWS_INFO_DONE; or
// GET_NEWS_INFO_FAILED with the message, the model as it was.
class GetNews : public ModuleLoad {
    Q_OBJECT
public:
    GetNews(const NewsEvent& event, Injector& injector);
    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;
    void onUnreadCount(int count) override;
    void onLoaded() override;
    void onLoadFailed(const QString& message) override;

private:
    NewsModel& model_;
    const int classId_;
    const int itemId_;
};
