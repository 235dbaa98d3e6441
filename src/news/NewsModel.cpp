#include "news/NewsModel.h"

#include "framework/EventBus.h"
#include "framework/Injector.h"
#include "core/net/ReplyFields.h"

NewsModel::NewsModel(Injector&)
{
}

void NewsModel::saveSummary(const QJsonArray& page, int classId) { db_.saveSummary(page, classId); }

void NewsModel::getSummaryByList(const QJsonArray& page, int classId, QObject* context, std::function<void(bool)> done)
{
    // One manager per read, so the answer is this read's, whatever else runs.
    auto* reader = new NewsDBManager(context);
    reader->listen<SQLDataEvent>(SQLDataEvent::GET_SUMMARY_COMPLETE, context, [this, reader, done](const SQLDataEvent& e) {
        reader->deleteLater();
        if (!e.data.isValid()) {
            done(false);
            return;
        }
        list.merge(e.data.value<QList<News>>());
        done(true);
    });
    QList<qint64> ids;
    for (const QJsonValue& v : page)
        if (const auto id = ReplyFields::id(v.toObject().value(QStringLiteral("newsId"))))
            ids.append(*id);
    reader->getSummary(classId, ids);
}

void NewsModel::saveDetails(const News& news, int classId)
{
    // A reply that comes after the teacher opened another item fills the held copy and the
    // cache, never the item on show.
    if (isOpen(news.id))
        selectedNews = news;
    list.replaceHeld(news);
    db_.saveDetails(news, classId);
}

void NewsModel::storeDetails(const News& news, int classId) { db_.saveDetails(news, classId); }

void NewsModel::getNewsUpdatedLocalInfo(int itemId, int classId, QObject* context, std::function<void(bool)> done)
{
    auto* reader = new NewsDBManager(context);
    reader->listen<SQLDataEvent>(SQLDataEvent::GET_DETAILS_COMPLETE, context, [this, reader, done](const SQLDataEvent& e) {
        reader->deleteLater();
        if (!e.data.isValid()) {
            done(false);
            return;
        }
        const News news = e.data.value<News>();
        if (isOpen(news.id))
            selectedNews = news;
        list.replaceHeld(news);
        done(true);
    });
    reader->getDetails(itemId, classId);
}

void NewsModel::select(int itemId)
{
    if (News* held = list.find(itemId)) {
        held->isNew = false;
        selectedNews = *held;
    }
}

void NewsModel::clean()
{
    list.clean();
    selectedNews.reset();
    inboxUnread = 0;
    initialViewState = 0;
    cacheLists.clear();
    acknowledgementOptions.reset();
}

QList<AcknowledgementOption> NewsModel::parseAcknowledgementOptionList(const QJsonArray& options)
{
    QList<AcknowledgementOption> list;
    for (const QJsonValue& v : options)
        if (v.isObject())
            list << AcknowledgementOption::parse(v.toObject());
    if (list.size() > 2)
        list.insert(1, list.takeLast());
    return list;
}
