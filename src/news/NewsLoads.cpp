/*
 * Supplies the news-specific steps of the shared list and details loads: which item to ask for,
 * how to read it from the reply and which event reports the end.
 */
#include "news/NewsLoads.h"

NewsEvent NewsDeclaration::ended(const NewsEvent& asked, const QString& type, const QString& message, int, const FormFields&)
{
    // Hands the request's variables back, so a listener can tell which page ended.
    NewsEvent e(type, std::nullopt, asked.searchVars);
    e.message = message;
    return e;
}

News NewsDeclaration::detailsAsked(const NewsEvent& asked, NewsModel& model)
{
    // The open item when it is the one named: the writing shown keeps all it holds.
    if (asked.news && !model.isOpen(asked.news->id))
        return *asked.news;
    // With nothing open, a default News is returned.
    return model.selectedNews.value_or(News());
}

std::optional<News> NewsDeclaration::details(const QJsonObject& reply, const News&)
{
    const auto info = ReplyFields::object(reply, QStringLiteral("newsInfo"));
    // No value when newsInfo is missing or cannot be parsed.
    return info ? News::fromJSON(*info) : std::nullopt;
}

NewsEvent NewsDeclaration::detailsEnded(const NewsEvent&, const QString& type, const QString& message, const News& askedItem,
                                        const News&)
{
    if (type == NewsEvent::GET_NEWS_INFO_DONE)
        return NewsEvent::detailsDone(askedItem.id);
    return NewsEvent::failed(type, message);
}
