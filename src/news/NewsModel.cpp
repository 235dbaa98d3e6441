#include "news/NewsModel.h"

#include "framework/EventBus.h"
#include "framework/Injector.h"
#include "inbox/InboxType.h"

NewsModel::NewsModel(Injector&) : ModuleModel<News>(moduleTraits(), NewsDBManager::table()) {}

const ModuleTraits<News>& NewsModel::moduleTraits()
{
    static const ModuleTraits<News> t = [] {
        ModuleTraits<News> d;
        d.inboxType = InboxType::NEWS;
        d.logName = QStringLiteral("News");
        d.listAction = QStringLiteral("searchClassNewsList");
        d.updateAction = QStringLiteral("getclassnewslistupdate");
        d.detailsAction = QStringLiteral("getNews");
        d.listKey = QStringLiteral("classNewsList");
        d.idsKey = QStringLiteral("newsIds");
        d.itemIdKey = QStringLiteral("newsId");
        d.detailsIdField = QStringLiteral("newsId");
        d.pageSize = 20;
        d.prune = PrunePolicy::None;
        d.merge = MergePolicy::ById;
        d.readScope = ReadScope::ThisClass;
        return d;
    }();
    return t;
}

void NewsModel::writeRecords(const QJsonArray& page, int classId)
{
    table().saveList([page] { return NewsDBManager::pageItems(page); }, classId);
}

void NewsModel::storeDetails(const News& news, int classId) { table().saveRow(news, classId); }

void NewsModel::clean()
{
    ModuleModel::clean();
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
