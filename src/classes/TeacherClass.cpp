#include "classes/TeacherClass.h"

#include "classes/ClassEvent.h"
#include "classes/JsonFields.h"
#include "core/database/DBConnection.h"
#include "core/util/DateTimeManager.h"
#include "core/util/LogManager.h"
#include "core/config/AppConfig.h"
#include "core/util/Manager.h"
#include "core/util/ScreenManager.h"
#include "view/ui/custom/base/Assets.h"

#include <algorithm>

TeacherClass::TeacherClass(QObject* parent) : EventDispatcher(parent) {}
TeacherClass::~TeacherClass() = default;

void TeacherClass::parse(const QJsonObject& object)
{
    id = JsonFields::integer(object, QStringLiteral("id"));
    name = JsonFields::text(object, QStringLiteral("name"));
    img = JsonFields::text(object, QStringLiteral("iconPath"));
    isRoutineCareEnabled = Manager::toBoolean(object.value(QStringLiteral("isRoutineCareEnabled")));
    isInfantCareEnabled = Manager::toBoolean(object.value(QStringLiteral("isInfantCareEnabled")));
    isPhonicsEnabled = Manager::toBoolean(object.value(QStringLiteral("isPhonicsEnabled")));
    isMVTREnabled = Manager::toBoolean(object.value(QStringLiteral("isMVTREnabled")));
}

ChildList TeacherClass::filterList()
{
    auto all = std::make_shared<Child>();
    all->name = AppConfig::ui(QStringLiteral("Label29"));
    all->photo = Assets::bitmap(QStringLiteral("AllStudents"), 3 * ScreenManager::scale());

    ChildList list;
    list.append(all);
    if (!children)
        return list;  // not loaded: no children, and the roster stays unset
    // Plain character-code order (capitals before small letters); stable, so equal names
    // keep the reply's order.
    std::stable_sort(children->begin(), children->end(),
                     [](const ChildPtr& a, const ChildPtr& b) { return a->name < b->name; });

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
    static const QStringList inboxModules{QStringLiteral("announcement"), QStringLiteral("classNews"),
                                          QStringLiteral("communication"), QStringLiteral("event"),
                                          QStringLiteral("noticeBoard")};
    SqlStatement statement;
    QString column;
    QString logName;
    if (moduleType == QLatin1String("attendance")) {
        // The class id stands between two bars in classIds ("|12|,|15|"), so |1| never
        // matches |12|.
        statement = SqlStatement(QStringLiteral("SELECT COUNT(*) AS totalUncheck FROM attendance "
                                                "WHERE date = @date AND mode = -1 AND instr(classIds, @bars) > 0"))
                        .bind(QStringLiteral("date"), DateTimeManager::currentDateTimeString(QStringLiteral("DD MMMM YYYY")))
                        .bind(QStringLiteral("bars"), QStringLiteral("|%1|").arg(id));
        column = QStringLiteral("totalUncheck");
        logName = QStringLiteral("TeacherClass.getAttendanceTotalUnCheck: ");
    } else if (inboxModules.contains(moduleType)) {
        statement = SqlStatement(QStringLiteral("SELECT COUNT(*) AS total_unread FROM inbox "
                                                "WHERE src = @src AND class_id = @classId AND is_new = 1"))
                        .bind(QStringLiteral("src"), moduleType)
                        .bind(QStringLiteral("classId"), id);
        column = QStringLiteral("total_unread");
        logName = QStringLiteral("TeacherClass.getTotalUnread: ");
    } else {
        return;
    }
    DBConnection::conn().execute(
        statement, this,
        [this, column](const SqlResult& r) {
            itemCount = r.hasRows() ? r.first().value(column).toInt() : 0;
            dispatch(ClassEvent(ClassEvent::GET_TOTAL_UNREAD_COMPLETE));
        },
        [logName](const SqlError& e) { LogManager::log(logName + LogManager::shorten(e.text)); });
}
