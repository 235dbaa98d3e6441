#pragma once

#include "http/HttpRequestParser.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QString>

#include <optional>

// The learning portfolio of one demo child (the parents' side, opened by tools/playerhost):
// the e-project types with their unread counts, the works of each type pointing at the demo's
// works (/works/ and /orvuPlay/), e-learning documents, e-portfolio videos and progress
// reports, with their thumbnails and PDFs served under /portfolio/.
class DemoPortfolio {
public:
    static inline const QString PATH = QStringLiteral("/portfolio/");

    void setFixtures(const QString& folder);
    // The answer to a portfolio request ("getEProjectTypeList", "getEProjectList" with
    // `type`, "getELearningList", "getEPortfolioList", "getProgressReports"), or nothing for
    // any other action. origin: the server's own address, where every file is.
    std::optional<QJsonObject> answer(const HttpRequest& request, const QString& origin) const;
    // A file under PATH.
    std::optional<QByteArray> file(const QString& path) const;

private:
    QString mediaFolder_;
    mutable QHash<QString, QByteArray> made_;
};
