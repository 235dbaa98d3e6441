#pragma once

#include "portfolio/Project.h"

#include <QJsonObject>
#include <QVariantMap>

#include <memory>

// One portfolio item of a child: a video with an optional PDF. Its thumbnail load is the
// portfolio items' shared one.
class EPortfolio : public Project {
    Q_OBJECT
public:
    using Project::Project;
    void parseJSON(const QJsonObject& object);
    // A row of the eportfolio table; `is_new` comes from the query that reads it.
    void parseDB(const QVariantMap& row);
    bool hasPdf() const { return !pdf.isEmpty() && pdf != QLatin1String("null"); }
};
using EPortfolioPtr = std::shared_ptr<EPortfolio>;

class EPortfolioEvent : public PortfolioItemEvent<EPortfolio> {
public:
    static const QString GET_LIST;
    static const QString GET_LIST_COMPLETE;
    static const QString GET_LIST_FAILED;
    static const QString NO_RESULT_FOUND;
    static const QString PREVIEW;
    static const QString EMAIL;
    static const QString EMAIL_COMPLETE;
    static const QString EMAIL_FAILED;
    static const QString SHOW_PREVIEW;
    static const QString GET_TOTAL_UNREAD_COMPLETE;
    static const QString DOWNLOAD_PDF;
    static const QString SHOW_PDF;

    using PortfolioItemEvent::PortfolioItemEvent;
};
