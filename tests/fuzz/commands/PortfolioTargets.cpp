// A portfolio host's reply as a server (or anyone on the way) may send it: every object of
// its lists read into the item it names, with the rules the items must keep whatever came.

#include "fuzz/commands/PortfolioTargets.h"

#include "core/util/Manager.h"
#include "portfolio/ELearning.h"
#include "portfolio/EPortfolio.h"
#include "portfolio/EProject.h"
#include "portfolio/ProgressReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace PortfolioTargets {
namespace {

QString checkDate(qint64 time, const QString& text)
{
    // A date that reads must be a real day; anything else is no date at all.
    if (time < 0 && text.isEmpty())
        return QStringLiteral("a time before the epoch for no date");
    return {};
}

}  // namespace

QString portfolioReply(const QByteArray& input)
{
    const QJsonObject reply = QJsonDocument::fromJson(input).object();
    for (const QJsonValue& v : reply.value(QStringLiteral("eProjectList")).toArray()) {
        EProject e;
        e.parseJSON(v.toObject());
        if (Manager::generalizeEProjectType(e.type) != e.type)
            return QStringLiteral("a type left ungeneralised: ") + e.type;
        if (e.isNew || e.hasPhoto() || e.thumbnailStatus != Project::NONE)
            return QStringLiteral("a reply set the state of an e-project");
        if (e.isScribbet() != EProject::isScribbetGroup(e.type, e.player))
            return QStringLiteral("the thumbnail route does not follow the type and player");
        if (const QString bad = checkDate(e.time(), e.createdDate); !bad.isEmpty())
            return bad;
        if (e.createdDate.isEmpty() && e.time() != 0)
            return QStringLiteral("a time without a date");
    }
    for (const QJsonValue& v : reply.value(QStringLiteral("eLearningList")).toArray()) {
        ELearning l;
        l.parseJSON(v.toObject());
        if (l.isNew)
            return QStringLiteral("a reply marked an e-learning item new");
    }
    for (const QJsonValue& v : reply.value(QStringLiteral("ePortfolioList")).toArray()) {
        EPortfolio p;
        p.parseJSON(v.toObject());
        if (p.hasPdf() && p.pdf.isEmpty())
            return QStringLiteral("a PDF without an address");
        if (const QString bad = checkDate(p.time(), p.createdDate); !bad.isEmpty())
            return bad;
    }
    for (const QJsonValue& v : reply.value(QStringLiteral("progressReports")).toArray()) {
        ProgressReport r;
        r.parseJSON(v.toObject());
        if (r.id < 0)
            return QStringLiteral("a negative report id");
        if (r.lastUpdated.trimmed().isEmpty() && r.time() != 0)
            return QStringLiteral("a time without a date");
    }
    return {};
}

}  // namespace PortfolioTargets
