#include "upload/UploadNames.h"

#include "core/config/MyConstants.h"

#include <QHash>
#include <QSet>

#include <cmath>

int UploadNames::category(const QString& mode)
{
    static const QHash<QString, int> codes{{MyConstants::MOD_GALLERY, 5},      {MyConstants::MOD_CLASSNEWS, 2},
                                           {MyConstants::MOD_MESSAGE, 6},      {MyConstants::MOD_INFANTCARE, 10},
                                           {MyConstants::MOD_ROUTINECARE, 11}, {MyConstants::MOD_DAILYLOG, 12}};
    return codes.value(mode, 0);
}

namespace {

struct Parts {
    QString base;
    QString tail;  // "_mode_seconds.ext"
};

Parts parts(const QString& deviceName, const QString& mode, qint64 unixMs)
{
    // A backslash is part of a device file's name here (and replaced below), not a separator.
    const qsizetype sep = deviceName.lastIndexOf(QLatin1Char('/'));
    const QString name = sep >= 0 ? deviceName.mid(sep + 1) : deviceName;
    const qsizetype firstDot = name.indexOf(QLatin1Char('.'));
    QString base = firstDot >= 0 ? name.left(firstDot) : name;
    static const QString unsafe = QStringLiteral("~%&\\;:\"',<>?#");
    for (QChar& c : base) {
        if (unsafe.contains(c) || c.isSpace())
            c = QLatin1Char('_');
    }
    const qsizetype lastDot = name.lastIndexOf(QLatin1Char('.'));
    const qint64 seconds = std::llround(double(unixMs) / 1000.0);
    QString tail = QLatin1Char('_') + mode + QLatin1Char('_') + QString::number(seconds);
    if (lastDot >= 0)
        tail += QLatin1Char('.') + name.mid(lastDot + 1);
    return {base, tail};
}

}  // namespace

QString UploadNames::serverFileName(const QString& deviceName, const QString& mode, qint64 unixMs)
{
    const Parts p = parts(deviceName, mode, unixMs);
    return p.base + p.tail;
}

QString UploadNames::uniqueServerFileName(const QString& deviceName, const QString& mode, qint64 unixMs)
{
    static QSet<QString> given;
    const Parts p = parts(deviceName, mode, unixMs);
    QString name = p.base + p.tail;
    for (int n = 2; given.contains(name); ++n)
        name = p.base + QLatin1Char('-') + QString::number(n) + p.tail;
    given.insert(name);
    return name;
}

QString UploadNames::registeredName(const QString& serverName, bool serverConverted)
{
    const qsizetype lastDot = serverName.lastIndexOf(QLatin1Char('.'));
    if (!serverConverted || lastDot < 0)
        return serverName;
    const QString ext = serverName.mid(lastDot + 1);
    if (ext.compare(QStringLiteral("heic"), Qt::CaseInsensitive) != 0)
        return serverName;
    QString name = serverName;
    name.replace(name.indexOf(QLatin1Char('.') + ext), ext.size() + 1, QStringLiteral(".jpg"));
    return name;
}
