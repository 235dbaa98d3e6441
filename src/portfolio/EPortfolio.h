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
    static inline const QString GET_LIST = QStringLiteral("getEPortfolioList");
    static inline const QString GET_LIST_COMPLETE = QStringLiteral("getEPortfolioListComplete");
    static inline const QString GET_LIST_FAILED = QStringLiteral("getEPortfolioListFailed");
    static inline const QString NO_RESULT_FOUND = QStringLiteral("ePortfolioListNoResultFound");
    static inline const QString PREVIEW = QStringLiteral("previewEPortfolio");
    static inline const QString EMAIL = QStringLiteral("emailEPortfolio");
    static inline const QString EMAIL_COMPLETE = QStringLiteral("emailEPortfolioComplete");
    static inline const QString EMAIL_FAILED = QStringLiteral("emailEPortfolioFailed");
    static inline const QString SHOW_PREVIEW = QStringLiteral("showPreviewEPortfolio");
    static inline const QString GET_TOTAL_UNREAD_COMPLETE = QStringLiteral("getEPortfolioListTotalUnreadComplete");
    static inline const QString DOWNLOAD_PDF = QStringLiteral("downloadPDF");
    static inline const QString SHOW_PDF = QStringLiteral("showEportfolioPDF");

    using PortfolioItemEvent::PortfolioItemEvent;
};
