#include "messages/MessagePictures.h"

#include "classes/PhotoEvent.h"
#include "core/config/AppConfig.h"
#include "core/util/DateTimeManager.h"
#include "core/util/LogManager.h"

#include <QLocale>

namespace {
template <class Record>
void whenLoaded(const std::shared_ptr<Record>& record, QObject* owner, std::function<void(const QPixmap&)> shown,
                const QString& logName)
{
    record->template listen<PhotoEvent>(PhotoEvent::COMPLETE, owner, [record, shown](const PhotoEvent&) {
        shown(record->photo);
    });
    record->template listen<PhotoEvent>(PhotoEvent::IO_ERROR, owner, [logName](const PhotoEvent& e) {
        LogManager::log(logName + LogManager::shorten(e.data.toString()));
    });
}
}  // namespace

bool MessagePictures::usable(const QString& address)
{
    return !address.isEmpty() && address != QLatin1String("null");
}

void MessagePictures::loadChild(const Communication& thread, QObject* owner, std::function<void(const QPixmap&)> shown)
{
    if (!thread.childPhoto.isNull()) {
        shown(thread.childPhoto);
        return;
    }
    if (!usable(thread.childImg))
        return;
    // A record of its own per load, kept alive by its listeners until the owner goes.
    auto loader = std::make_shared<Child>();
    loader->img = thread.childImg;
    whenLoaded(loader, owner, shown, QStringLiteral("loadChildPhoto: "));
    loader->loadPhoto();
}

void MessagePictures::loadClass(const TeacherClassPtr& cls, QObject* owner, std::function<void(const QPixmap&)> shown)
{
    if (!cls || !usable(cls->img))
        return;
    if (!cls->photo.isNull()) {
        shown(cls->photo);
        return;
    }
    whenLoaded(cls, owner, shown, QStringLiteral("loadClassPhoto: "));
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
    whenLoaded(child, owner, shown, QStringLiteral("loadPhoto: "));
    child->loadPhoto();
}

QString MessagePictures::shownDate(const QString& serverDateTime)
{
    const QDateTime server = DateTimeManager::setDate(serverDateTime);
    if (!server.isValid())
        return QString();
    const QDateTime at = server.toLocalTime();
    const QString time = at.toString(QStringLiteral("HH:mm"));
    if (AppConfig::selectedLanguage() == AppConfig::CHINESE_LANGUAGE)
        return QStringLiteral("%1日%2月%3年 ").arg(at.date().day()).arg(at.date().month())
                   .arg(at.date().year() % 100, 2, 10, QLatin1Char('0')) + time;
    return QLocale(QLocale::English).toString(at, QStringLiteral("dd-MMM-yy")) + QLatin1Char(' ') + time;
}
