#include "news/NewsLoads.h"

NewsEvent NewsModule::ended(const NewsEvent& asked, const QString& type, const QString& message, int, const FormFields&)
{
    NewsEvent e(type, std::nullopt, asked.searchVars);
    e.message = message;
    return e;
}

News NewsModule::detailsAsked(const NewsEvent& asked, NewsModel& model)
{
    if (asked.news)
        return *asked.news;
    return model.selectedNews.value_or(News());
}

std::optional<News> NewsModule::details(const QJsonObject& reply, const News&)
{
    const auto info = ReplyFields::object(reply, QStringLiteral("newsInfo"));
    return info ? News::fromJSON(*info) : std::nullopt;
}

NewsEvent NewsModule::detailsEnded(const NewsEvent&, const QString& type, const QString& message, const News& askedItem,
                                   const News&)
{
    if (type == NewsEvent::GET_NEWS_INFO_DONE)
        return NewsEvent::detailsDone(askedItem.id);
    return NewsEvent::failed(type, message);
}
