#pragma once

#include "modules/ModuleLoads.h"
#include "news/NewsEvent.h"
#include "news/NewsModel.h"

// News on the module base: the list loads of the selected class, a page (GET_LIST,
// searchClassNewsList with offset and limit, retried) and the items changed since the newest
// held one (GET_LIST_UPDATE, getclassnewslistupdate, not retried), each ending once on the
// bus with GET_LIST(_UPDATE)_COMPLETE or GET_LIST(_UPDATE)_FAILED (message); and an item's
// details (GET_NEWS_INFO, getNews, retried): the item the event names, else the model's
// selectedNews, stored with the item marked read for the class and the class's unread count,
// then GET_NEWS_INFO_DONE naming the item, or GET_NEWS_INFO_FAILED with the message, the model
// as it was.
struct NewsDeclaration : ModuleDeclaration<News, NewsModel, NewsEvent> {
    using Defaults = ModuleDefaults<ModuleHook::Traits, ModuleHook::ClassOf, ModuleHook::AddFields, ModuleHook::TakeReply,
                                    ModuleHook::AddDetailsFields>;

    static inline const QString& DETAILS_DONE = NewsEvent::GET_NEWS_INFO_DONE;
    static inline const QString& DETAILS_FAILED = NewsEvent::GET_NEWS_INFO_FAILED;

    static NewsEvent ended(const NewsEvent& asked, const QString& type, const QString& message, int, const FormFields&);

    static News detailsAsked(const NewsEvent& asked, NewsModel& model);
    static bool opensNamed(const NewsEvent& asked) { return asked.news.has_value(); }
    static std::optional<News> details(const QJsonObject& reply, const News& asked);
    static NewsEvent detailsEnded(const NewsEvent& asked, const QString& type, const QString& message, const News& askedItem,
                                  const News& item);
};

using GetNewsList = ModuleListLoadOf<NewsDeclaration, ListKind::Page>;
using GetNewsListUpdate = ModuleListLoadOf<NewsDeclaration, ListKind::Update>;
using GetNews = ModuleDetailsLoad<NewsDeclaration>;
