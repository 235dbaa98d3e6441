#pragma once

#include "framework/Event.h"

// A search bar's report: the whole typed text at each change (SEARCH), or the bar's request to
// be closed (HIDE_UI). A null or empty keyword means no filter.
class SearchEvent : public Event {
public:
    static const QString SEARCH;
    static const QString HIDE_UI;

    explicit SearchEvent(const QString& type, QString keyword = QString()) : Event(type), keyword(std::move(keyword)) {}

    QString keyword;
};
