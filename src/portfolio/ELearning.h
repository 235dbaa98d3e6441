#pragma once

#include "portfolio/Project.h"

#include <QJsonObject>
#include <QVariantMap>

#include <memory>

// A learning document (a PDF) published for a child, shown as a picture tile.
class ELearning : public Project {
    Q_OBJECT
public:
    using Project::Project;
    void parseJSON(const QJsonObject& object);
    // A row of the elearning table; `is_new` comes from the query that reads it.
    void parseDB(const QVariantMap& row);
    void clean() { cleanBase(); }
};
using ELearningPtr = std::shared_ptr<ELearning>;

class ELearningEvent : public PortfolioItemEvent<ELearning> {
public:
    static inline const QString GET_LIST = QStringLiteral("getELearningList");
    static inline const QString GET_LIST_COMPLETE = QStringLiteral("getELearningListComplete");
    static inline const QString GET_LIST_FAILED = QStringLiteral("getELearningListFailed");
    static inline const QString NO_RESULT_FOUND = QStringLiteral("eLearningListNoResultFound");
    static inline const QString PREVIEW = QStringLiteral("previewELearning");
    static inline const QString GET_TOTAL_UNREAD_COMPLETE = QStringLiteral("getELearningListTotalUnreadComplete");

    using PortfolioItemEvent::PortfolioItemEvent;
};
