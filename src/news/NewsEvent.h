#pragma once

#include "modules/ModuleEvent.h"
#include "news/News.h"
#include "upload/BackgroundProcessModel.h"

#include <optional>

// The one event class of class news. Raised on the bus for the loads and their endings (the
// list loads' names are the base's), and on the news panels for what their mediators hear; it
// does not bubble.
class NewsEvent : public ModuleEvent<> {
public:
    // The item: the event's news (details(id)), which the load makes the open one; without it
    // the model's selectedNews.
    static const QString GET_NEWS_INFO;
    static const QString GET_NEWS_INFO_DONE;
    static const QString GET_NEWS_INFO_FAILED;  // message

    // Panels (the list's rows and the details' buttons), each with the item.
    static const QString OPEN;
    static const QString CREATE_NEW;
    static const QString EDIT_NEWS;
    static const QString GET_ACKNOWLEDGEMENT;
    static const QString GET_VIEWED_NEWS;
    static const QString REMIND_NEWS;

    // Writing (the composer's panel, then the bus).
    static const QString INITIALIZE_VIEW;
    static const QString SAVE_NEWS;           // panel: vars mode; bus: the job
    static const QString SAVE_NEWS_COMPLETE;  // the job, the saved item
    static const QString SAVE_NEWS_FAILED;    // the job, message
    static const QString SAVE_CHANGES;
    static const QString DELETE_CLASS_NEWS;
    static const QString DELETE_CLASS_NEWS_DONE;
    static const QString DELETE_CLASS_NEWS_FAILED;  // message
    static const QString SHOW_SELECT_CLASS;
    static const QString SHOW_ACKNOWLEDGEMENT_BEFORE_ADDING_TO_BACKGROUND_PROCESS;
    static const QString GET_ACKNOWLEDGEMENT_OPTION_LIST;
    static const QString GET_ACKNOWLEDGEMENT_OPTION_LIST_COMPLETE;
    static const QString GET_ACKNOWLEDGEMENT_OPTION_LIST_FAILED;

    explicit NewsEvent(const QString& type, std::optional<News> news = std::nullopt, QVariantMap searchVars = {})
        : ModuleEvent(type, std::move(searchVars)), news(std::move(news))
    {
    }
    // GET_NEWS_INFO for the item of this id: the load opens it (its held copy, else a record
    // holding only the id), so the command is the one writer of the open item.
    static NewsEvent details(int newsId)
    {
        News asked;
        asked.id = newsId;
        return NewsEvent(GET_NEWS_INFO, asked);
    }
    // GET_NEWS_INFO_DONE: names the item whose details were read (news holds its id only).
    static NewsEvent detailsDone(int newsId)
    {
        News loaded;
        loaded.id = newsId;
        return NewsEvent(GET_NEWS_INFO_DONE, loaded);
    }
    static NewsEvent failed(const QString& type, const QString& message)
    {
        NewsEvent e(type);
        e.message = message;
        return e;
    }

    std::optional<News> news;
    BackgroundProcessPtr job;      // the news job a save is about
    bool forSelectedClass = true;  // a save's completion: the job's class is still the selected one
};

// The option picked for an item being sent, a value of its own with its cut-off date.
class AcknowledgementOptionEvent : public Event {
public:
    static const QString ACKNOWLEDGEMENT_OPTION_SET;
    AcknowledgementOptionEvent(const QString& type, AcknowledgementOption option)
        : Event(type), acknowledgementOption(std::move(option))
    {
    }
    AcknowledgementOption acknowledgementOption;
};
