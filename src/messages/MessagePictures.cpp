/*
 * Supplies pictures and date texts for the messages panels. Each picture function first answers
 * from a pixmap already held, calling shown before it returns; otherwise it registers a wait on
 * the record and starts the load. Callers must therefore be ready for shown to run at once, later
 * or, after a failed load, not at all.
 */
#include "messages/MessagePictures.h"

#include "classes/PhotoWait.h"
#include "core/config/AppConfig.h"
#include "core/util/DateTimeManager.h"
#include "core/util/LogManager.h"

#include <QLocale>

namespace {
std::function<void(const QString&)> logged(const QString& logName)
{
    return [logName](const QString& error) { LogManager::log(logName + LogManager::shorten(error)); };
}
}  // namespace

bool MessagePictures::usable(const QString& address) { return !address.isEmpty() && address != QLatin1String("null"); }

void MessagePictures::loadChild(const Communication& thread, QObject* owner, std::function<void(const QPixmap&)> shown)
{
    if (!thread.childPhoto.isNull()) {
        shown(thread.childPhoto);
        return;
    }
    // A record of its own per load, kept by the owner until the load ends or the owner goes.
    // A child without a photo shows the placeholder figure, as in the class's other lists.
    auto loader = std::make_shared<Child>();
    loader->img = usable(thread.childImg) ? thread.childImg : Child::defaultAvatar();
    // The wait is registered before loadPhoto starts, so even a load that ends immediately finds
    // its listener. The class and roster loads below keep the same order.
    PhotoWait::whenLoadedKept(
        loader, owner, [shown](const Child& c) { shown(c.photo); }, logged(QStringLiteral("loadChildPhoto: ")));
    loader->loadPhoto();
}

void MessagePictures::loadClass(const TeacherClassPtr& cls, QObject* owner, std::function<void(const QPixmap&)> shown)
{
    // Unlike loadChild there is no placeholder here: without a record or a usable address, shown
    // is not called and the caller's frame stays as it is.
    if (!cls || !usable(cls->img))
        return;
    if (!cls->photo.isNull()) {
        shown(cls->photo);
        return;
    }
    PhotoWait::whenLoaded(
        cls, owner, [shown](const TeacherClass& c) { shown(c.photo); }, logged(QStringLiteral("loadClassPhoto: ")));
    cls->loadPhoto();
}

void MessagePictures::loadRosterChild(const ChildPtr& child, QObject* owner, std::function<void(const QPixmap&)> shown)
{
    if (!child || !usable(child->img))
        return;
    if (!child->photo.isNull()) {
        shown(child->photo);
        return;
    }
    PhotoWait::whenLoaded(
        child, owner, [shown](const Child& c) { shown(c.photo); }, logged(QStringLiteral("loadPhoto: ")));
    child->loadPhoto();
}

QString MessagePictures::shownDate(const QString& serverDateTime)
{
    const QDateTime server = DateTimeManager::setDate(serverDateTime);
    // A text that gives no valid date yields an empty string.
    if (!server.isValid())
        return QString();
    const QDateTime at = server.toLocalTime();
    const QString time = at.toString(QStringLiteral("HH:mm"));
    // Day and month are unpadded, while the year is cut to two digits and padded with a zero: 2019
    // gives 19 and 2005 gives 05.
    if (AppConfig::selectedLanguage() == AppConfig::CHINESE_LANGUAGE)
        return QStringLiteral("%1日%2月%3年 ")
                   .arg(at.date().day())
                   .arg(at.date().month())
                   .arg(at.date().year() % 100, 2, 10, QLatin1Char('0')) +
               time;
    // The fixed English locale keeps the month's short name English whatever the device's own
    // locale is.
    return QLocale(QLocale::English).toString(at, QStringLiteral("dd-MMM-yy")) + QLatin1Char(' ') + time;
}
