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
    static const QString GET_LIST;
    static const QString GET_LIST_COMPLETE;
    static const QString GET_LIST_FAILED;
    static const QString NO_RESULT_FOUND;
    static const QString PREVIEW;
    static const QString GET_TOTAL_UNREAD_COMPLETE;

    using PortfolioItemEvent::PortfolioItemEvent;
};
