#include "news/NewsLoads.h"

#include "classes/ClassModel.h"
#include "core/net/ReplyFields.h"
#include "inbox/InboxType.h"
#include "modules/ModuleInbox.h"
#include "news/NewsModel.h"

namespace {
int selectedClassId(Injector& injector)
{
    const TeacherClassPtr cls = injector.get<ClassModel>().selectedClass;
    return cls ? cls->id : 0;
}
}  // namespace

GetNewsList::GetNewsList(const NewsEvent& event, Injector& injector)
    : GetNewsList(event, injector, QStringLiteral("GetNewsList"), NewsEvent::GET_LIST_COMPLETE, NewsEvent::GET_LIST_FAILED)
{
}

GetNewsList::GetNewsList(const NewsEvent& event, Injector& injector, QString logName, QString doneType, QString failedType)
    : ModuleListLoad(injector, InboxType::NEWS, std::move(logName), QStringLiteral("classNewsList"),
                     QStringLiteral("newsIds"), QStringLiteral("newsId")),
      model_(injector.get<NewsModel>()), searchVars_(event.searchVars), classId_(selectedClassId(injector)),
      doneType_(std::move(doneType)), failedType_(std::move(failedType))
{
}

void GetNewsList::execute()
{
    FormFields vars;
    vars.set(QStringLiteral("action"), QStringLiteral("searchClassNewsList"));
    vars.set(QStringLiteral("offset"), searchVars_.value(QStringLiteral("offset")).toInt());
    vars.set(QStringLiteral("limit"), searchVars_.value(QStringLiteral("limit"), 20).toInt());
    vars.set(QStringLiteral("classId"), classId_);
    send(vars, true);
}

void GetNewsList::writePage(const QJsonArray& page, const QList<qint64>&, int classId) { model_.saveSummary(page, classId); }

void GetNewsList::readPage(const QJsonArray& page, int classId, std::function<void(bool)> merged)
{
    model_.getSummaryByList(page, classId, this, std::move(merged));
}

std::function<void()> GetNewsList::snapshot()
{
    return [this, held = model_.list] { model_.list = held; };
}

void GetNewsList::takeTotal(int total) { model_.list.total = total; }

void GetNewsList::takePageSize(int size) { model_.list.lastPageSize = size; }

void GetNewsList::onUnreadCount(int count) { model_.inboxUnread = count; }

void GetNewsList::onLoaded() { dispatch(NewsEvent(doneType_, std::nullopt, searchVars_)); }

void GetNewsList::onLoadFailed(const QString& message)
{
    NewsEvent failed = NewsEvent::failed(failedType_, message);
    failed.searchVars = searchVars_;
    dispatch(failed);
}

// ---- GetNewsListUpdate

GetNewsListUpdate::GetNewsListUpdate(const NewsEvent& event, Injector& injector)
    : GetNewsList(event, injector, QStringLiteral("getclassnewslistupdate"), NewsEvent::GET_LIST_UPDATE_COMPLETE,
                  NewsEvent::GET_LIST_UPDATE_FAILED)
{
}

void GetNewsListUpdate::execute()
{
    FormFields vars;
    vars.set(QStringLiteral("action"), QStringLiteral("getclassnewslistupdate"));
    vars.set(QStringLiteral("lastupdate"), searchVars_.value(QStringLiteral("lastUpdate")).toString());
    vars.set(QStringLiteral("classId"), classId_);
    send(vars, false);
}

// ---- GetNews

GetNews::GetNews(const NewsEvent&, Injector& injector)
    : ModuleLoad(injector, InboxType::NEWS, QStringLiteral("GetNews")), model_(injector.get<NewsModel>()),
      classId_(selectedClassId(injector)), itemId_(model_.selectedNews ? model_.selectedNews->id : 0)
{
}

void GetNews::execute()
{
    FormFields vars;
    vars.set(QStringLiteral("action"), QStringLiteral("getNews"));
    vars.set(QStringLiteral("newsId"), itemId_);
    send(vars, true);
}

void GetNews::onAPIResult(const QJsonObject& reply)
{
    if (!accepted(reply))
        return;
    const auto info = ReplyFields::object(reply, QStringLiteral("newsInfo"));
    const std::optional<News> news = info ? News::fromJSON(*info) : std::nullopt;
    if (!news) {
        malformed(QStringLiteral("the reply holds no usable newsInfo"));
        return;
    }
    Store s;
    s.classId = classId_;
    s.restore = [this, held = model_.list.items, selected = model_.selectedNews] {
        model_.list.items = held;
        model_.selectedNews = selected;
    };
    s.writes = [this, news = *news] {
        model_.saveDetails(news, classId_);
        ModuleInbox::markAsRead(InboxType::NEWS, news.id, classId_);
    };
    store(std::move(s));
}

void GetNews::onUnreadCount(int count) { model_.inboxUnread = count; }

void GetNews::onLoaded() { dispatch(NewsEvent::detailsDone(itemId_)); }

void GetNews::onLoadFailed(const QString& message) { dispatch(NewsEvent::failed(NewsEvent::GET_NEWS_INFO_FAILED, message)); }
