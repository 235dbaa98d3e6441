// The readers of the e-learning, e-portfolio and progress-report items.
#include "core/files/FileEvent.h"
#include "core/files/FileLoader.h"
#include "portfolio/ELearning.h"
#include "portfolio/EPortfolio.h"
#include "portfolio/PortfolioJson.h"
#include "portfolio/ProgressReport.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

using PortfolioJson::text;
using PortfolioJson::wholeId;

// A missing text becomes a null string and a missing or fractional id becomes 0, replacing earlier
// values. isNew is left as it was, since only parseDB() reads it.
void ELearning::parseJSON(const QJsonObject& o)
{
    id = wholeId(o.value(QLatin1String("id")));
    createdDate = text(o, u"date");
    img = text(o, u"img");
    info = text(o, u"info");
    pdf = text(o, u"pdf");
}

// A column absent from the row reads as 0, an empty string or false.
void ELearning::parseDB(const QVariantMap& row)
{
    id = row.value(QStringLiteral("id")).toLongLong();
    createdDate = row.value(QStringLiteral("created_date")).toString();
    img = row.value(QStringLiteral("img")).toString();
    info = row.value(QStringLiteral("info")).toString();
    pdf = row.value(QStringLiteral("pdf")).toString();
    isNew = row.value(QStringLiteral("is_new")).toInt() != 0;
}

void EPortfolio::parseJSON(const QJsonObject& o)
{
    id = wholeId(o.value(QLatin1String("id")));
    title = text(o, u"title");
    img = text(o, u"img");
    createdDate = text(o, u"date");
    type = text(o, u"type");
    url = text(o, u"url");
    downloadLink = text(o, u"downloadlink");
    pdf = text(o, u"pdf");
    category = text(o, u"category");
}

// The column names differ from the JSON keys: created_date for date and download_link for
// downloadlink.
void EPortfolio::parseDB(const QVariantMap& row)
{
    id = row.value(QStringLiteral("id")).toLongLong();
    title = row.value(QStringLiteral("title")).toString();
    img = row.value(QStringLiteral("img")).toString();
    createdDate = row.value(QStringLiteral("created_date")).toString();
    type = row.value(QStringLiteral("type")).toString();
    url = row.value(QStringLiteral("url")).toString();
    downloadLink = row.value(QStringLiteral("download_link")).toString();
    pdf = row.value(QStringLiteral("pdf")).toString();
    category = row.value(QStringLiteral("category")).toString();
    isNew = row.value(QStringLiteral("is_new")).toInt() != 0;
}

// ---- ProgressReport

ProgressReport::ProgressReport(QObject* parent) : EventDispatcher(parent) {}

// loader_ is set only while a load is under way. The loader is a child of this object, so QObject
// deletes it afterwards.
ProgressReport::~ProgressReport()
{
    if (FileLoader* l = loader_)
        l->cleanUp();
}

namespace {

// Report ids are int: 2147483648 gives 0 instead of wrapping to a negative number, and negative
// ids give 0 too.
int smallId(const QJsonValue& v)
{
    const qint64 id = wholeId(v);
    return id > 0 && id <= std::numeric_limits<int>::max() ? int(id) : 0;
}

}  // namespace

// The address comes under the key filename here, but under url in parseDB().
void ProgressReport::parseJSON(const QJsonObject& o)
{
    id = smallId(o.value(QLatin1String("id")));
    title = text(o, u"title");
    url = text(o, u"filename");
    thumbnail = text(o, u"thumbnail");
    lastUpdated = text(o, u"lastUpdated");
    isNew = PortfolioJson::flag(o.value(QLatin1String("isNew")));
}

// Sets these two fields only; title, url, thumbnail and isNew keep their values.
void ProgressReport::parseInboxJSON(const QJsonObject& o)
{
    id = smallId(o.value(QLatin1String("id")));
    lastUpdated = text(o, u"lastUpdated");
}

void ProgressReport::parseDB(const QVariantMap& row)
{
    id = row.value(QStringLiteral("id")).toInt();
    title = row.value(QStringLiteral("title")).toString();
    url = row.value(QStringLiteral("url")).toString();
    thumbnail = row.value(QStringLiteral("thumbnail")).toString();
    lastUpdated = row.value(QStringLiteral("last_updated")).toString();
    isNew = row.value(QStringLiteral("is_new")).toInt() != 0;
}

// Turns "2024-03-05 14:30:00", read as local time, into milliseconds since the epoch. An
// unreadable date such as 2024-02-30 gives 0, while an unreadable time only falls back to
// midnight.
qint64 ProgressReport::timeOf(const QString& lastUpdated)
{
    const QString t = lastUpdated.trimmed();
    if (t.isEmpty() || t == QLatin1String("null"))
        return 0;
    const QStringList parts = t.split(QRegularExpression(QStringLiteral("\\s+")));
    const QStringList date = parts.at(0).split(QLatin1Char('-'));
    if (date.size() != 3)
        return 0;
    bool y = false, m = false, d = false;
    const QDate day(date.at(0).toInt(&y), date.at(1).toInt(&m), date.at(2).toInt(&d));
    if (!y || !m || !d || !day.isValid())
        return 0;
    QTime at(0, 0);
    if (parts.size() == 2) {
        const QStringList clock = parts.at(1).split(QLatin1Char(':'));
        bool h = false, mi = false, s = false;
        const QTime read(clock.value(0).toInt(&h), clock.value(1).toInt(&mi), clock.value(2).toInt(&s));
        // All three parts are required: 14:30 without seconds counts as midnight, and so does
        // 25:00:00.
        if (clock.size() == 3 && h && mi && s && read.isValid())
            at = read;
    }
    return QDateTime(day, at).toMSecsSinceEpoch();
}

// Does nothing without a thumbnail or while a load is running. Otherwise the outcome is reported
// by a ThumbnailEvent; a failed load keeps the photo from before, and a finished load with a null
// picture counts as IO_ERROR.
void ProgressReport::loadPhoto()
{
    if (thumbnail.isEmpty() || loader_)
        return;
    auto* loader = new FileLoader(this);
    loader_ = loader;
    auto end = [this, loader](const QImage& picture) {
        loader->removeListeners(this);
        // Deleted later because this runs inside the loader's own event.
        loader->deleteLater();
        // Cleared before the dispatch, so that a listener can call loadPhoto() again.
        loader_ = nullptr;
        if (!picture.isNull())
            photo_ = picture;
        dispatch(ThumbnailEvent(picture.isNull() ? ThumbnailEvent::IO_ERROR : ThumbnailEvent::COMPLETE));
    };
    loader->listen<FileEvent>(FileEvent::FILE_LOAD_COMPLETE, this, [end](const FileEvent& e) { end(e.picture()); });
    loader->listen<FileEvent>(FileEvent::FILE_LOAD_ERROR, this, [end](const FileEvent&) { end(QImage()); });
    // Started last, so that an outcome reported from within load() finds the listeners and loader_
    // in place.
    loader->load(thumbnail, true);
}
