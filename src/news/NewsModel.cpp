/*
 * Gives the shared module model what is particular to class news: the traits naming its list,
 * requests and reply fields, and the writes into the news cache table. It also decides whether a
 * finished save may replace the open item, and empties the composer's state along with the base's.
 */
#include "news/NewsModel.h"

#include "framework/EventBus.h"
#include "framework/Injector.h"
#include "inbox/InboxType.h"

NewsModel::NewsModel(Injector&) : ModuleModel<News>(moduleTraits(), NewsDBManager::table()) {}

const ModuleTraits<News>& NewsModel::moduleTraits()
{
    // Pages of 20, merged by id; no list deletes; an opening reads the class's row.
    static const ModuleTraits<News> t = ModuleTraits<News>::make(
        InboxType::NEWS, QStringLiteral("News"),
        {QStringLiteral("searchClassNewsList"), QStringLiteral("getclassnewslistupdate"), QStringLiteral("getNews")},
        {QStringLiteral("classNewsList"), QStringLiteral("newsIds"), QStringLiteral("newsId"), QStringLiteral("newsId")});
    return t;
}

void NewsModel::writeRecords(const QJsonArray& page, int classId)
{
    table().saveList([page] { return NewsDBManager::pageItems(page); }, classId);
}

bool NewsModel::takeSaved(const News& saved, int savedId)
{
    if (!selected_)
        return false;
    // Two zero compositions are no match, nor is a savedId of 0; otherwise a save could replace an
    // unrelated open item.
    const bool sameWriting = selected_->composition != 0 && selected_->composition == saved.composition;
    if (!sameWriting && (savedId == 0 || selected_->id != savedId))
        return false;
    selected_ = saved;
    return true;
}

void NewsModel::storeDetails(const News& news, int classId) { table().saveRow(news, classId); }

void NewsModel::clean()
{
    ModuleModel::clean();
    cacheLists.clear();
    keptWhileSaving.clear();
    acknowledgementOptions.reset();
}

QList<AcknowledgementOption> NewsModel::parseAcknowledgementOptionList(const QJsonArray& options)
{
    QList<AcknowledgementOption> list;
    for (const QJsonValue& v : options)
        if (v.isObject())
            list << AcknowledgementOption::parse(v.toObject());
    // A, B, C, D becomes A, D, B, C. The size check also keeps a single option from being taken
    // out and put back at index 1, past the end.
    if (list.size() > 2)
        list.insert(1, list.takeLast());
    return list;
}
