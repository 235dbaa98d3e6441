#pragma once

#include "framework/Event.h"

// A search bar's report: the whole typed text at each change (SEARCH), or the bar's request to
// be closed (HIDE_UI). A null or empty keyword means no filter.
class SearchEvent : public Event {
public:
    static inline const QString SEARCH = QStringLiteral("searchKeyword");
    static inline const QString HIDE_UI = QStringLiteral("hideUI");

    explicit SearchEvent(const QString& type, QString keyword = QString()) : Event(type), keyword(std::move(keyword)) {}

    QString keyword;
};
