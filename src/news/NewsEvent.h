#pragma once

#include "framework/Event.h"
#include "news/News.h"

#include <QVariantMap>

#include <optional>

// The one event class of class news. Raised on the bus for the loads and their endings, and
// on the news panels for what their mediators hear; it does not bubble.
class NewsEvent : public Event {
public:
    // Loads (bus).
    static inline const QString GET_LIST = QStringLiteral("getList");  // searchVars: offset, limit
    static inline const QString GET_LIST_COMPLETE = QStringLiteral("getListComplete");
    static inline const QString GET_LIST_FAILED = QStringLiteral("getListFailed");               // message
    static inline const QString GET_LIST_UPDATE = QStringLiteral("getListUpdate");               // searchVars: lastUpdate
    static inline const QString GET_LIST_UPDATE_COMPLETE = QStringLiteral("getListUpdateComplete");
    static inline const QString GET_LIST_UPDATE_FAILED = QStringLiteral("getListUpdateFailed");  // message
    static inline const QString GET_NEWS_INFO = QStringLiteral("getNewsInfo");  // the item is the model's selectedNews
    static inline const QString GET_NEWS_INFO_DONE = QStringLiteral("getNewsInfoDone");
    static inline const QString GET_NEWS_INFO_FAILED = QStringLiteral("getNewsInfoFailed");  // message

    // Panels (the list's rows and the details' buttons), each with the item.
    static inline const QString OPEN = QStringLiteral("open");
    static inline const QString CREATE_NEW = QStringLiteral("createNew");
    static inline const QString EDIT_NEWS = QStringLiteral("editNews");
    static inline const QString GET_ACKNOWLEDGEMENT = QStringLiteral("getAcknowledgement");
    static inline const QString GET_VIEWED_NEWS = QStringLiteral("getViewedNews");
    static inline const QString REMIND_NEWS = QStringLiteral("remindNews");

    explicit NewsEvent(const QString& type, std::optional<News> news = std::nullopt, QVariantMap searchVars = {})
        : Event(type), news(std::move(news)), searchVars(std::move(searchVars))
    {
    }
    static NewsEvent failed(const QString& type, const QString& message)
    {
        NewsEvent e(type);
        e.message = message;
        return e;
    }

    std::optional<News> news;
    QVariantMap searchVars;
    QString message;
};
