#include "classes/TeacherClass.h"

#include "classes/ClassEvent.h"
#include "classes/JsonFields.h"
#include "core/config/AppConfig.h"
#include "core/database/DBConnection.h"
#include "core/net/ReplyFields.h"
#include "core/util/LogManager.h"
#include "core/util/Manager.h"
#include "core/util/ScreenManager.h"
#include "inbox/InboxDBManager.h"
#include "inbox/InboxType.h"
#include "view/ui/custom/base/Assets.h"

#include <algorithm>

TeacherClass::TeacherClass(QObject* parent) : EventDispatcher(parent) {}
TeacherClass::~TeacherClass() = default;

bool TeacherClass::parse(const QJsonObject& object)
{
    const auto classId = ReplyFields::id(object.value(QStringLiteral("id")));
    if (!classId)
        return false;
    id = *classId;
    name = JsonFields::text(object, QStringLiteral("name"));
    img = JsonFields::text(object, QStringLiteral("iconPath"));
    isRoutineCareEnabled = Manager::toBoolean(object.value(QStringLiteral("isRoutineCareEnabled")));
    isInfantCareEnabled = Manager::toBoolean(object.value(QStringLiteral("isInfantCareEnabled")));
    isPhonicsEnabled = Manager::toBoolean(object.value(QStringLiteral("isPhonicsEnabled")));
    isMVTREnabled = Manager::toBoolean(object.value(QStringLiteral("isMVTREnabled")));
    return true;
}

ChildList TeacherClass::filterList()
{
    auto all = std::make_shared<Child>();
    all->name = AppConfig::ui(msgkey::ui::Label29);
    all->photo = Assets::bitmap(QStringLiteral("AllStudents"), 3 * ScreenManager::scale());

    ChildList list;
    list.append(all);
    if (!children)
        return list;  // not loaded: no children, and the roster stays unset
    // Plain character-code order (capitals before small letters); stable, so equal names
    // keep the reply's order.
    std::stable_sort(children->begin(), children->end(), [](const ChildPtr& a, const ChildPtr& b) { return a->name < b->name; });

    list.append(*children);
    return list;
}

void TeacherClass::loadPhoto()
{
    if (id == 0)
        picture_.decode(QByteArray::fromBase64(img.toLatin1()), this, &photo);
    else
        picture_.load(img, this, &photo);
}

void TeacherClass::checkUnread(const QString& moduleType)
{
    if (!InboxType::classCounted().contains(moduleType))
        return;
    const QString logName = moduleType == InboxType::ATTENDANCE ? QStringLiteral("TeacherClass.getAttendanceTotalUnCheck: ")
                                                                : QStringLiteral("TeacherClass.getTotalUnread: ");
    DBConnection::conn().execute(
        InboxDBManager::unreadCount(moduleType, id), this,
        [this](const SqlResult& r) {
            itemCount = r.hasRows() ? r.first().value(QStringLiteral("total")).toInt() : 0;
            dispatch(ClassEvent(ClassEvent::GET_TOTAL_UNREAD_COMPLETE));
        },
        [logName](const SqlError& e) { LogManager::log(logName + LogManager::shorten(e.text)); });
}
