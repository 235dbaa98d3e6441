#pragma once

#include "classes/Child.h"
#include "classes/RecordPicture.h"
#include "framework/EventDispatcher.h"

#include <QJsonObject>
#include <QPixmap>
#include <QString>

#include <memory>
#include <optional>

// One class of the signed-in teacher, with its module switches and, once loaded, its
// roster. Picture loads end in a PhotoEvent on the record; a count ends in
// ClassEvent::GET_TOTAL_UNREAD_COMPLETE on the record.
class TeacherClass : public EventDispatcher {
    Q_OBJECT
public:
    explicit TeacherClass(QObject* parent = nullptr);
    ~TeacherClass() override;

    int id = 0;  // 0: the picture is carried inline in img
    QString name;
    QString img;                        // address of the picture (iconPath), or the picture as Base64 when id is 0
    QPixmap photo;                      // empty until loadPhoto() has succeeded
    ChildPtr child;                     // the child picked inside a module screen of this class
    std::optional<ChildList> children;  // the roster; unset until loaded (unlike an empty list)
    int itemCount = 0;                  // badge of the class popup
    bool isRoutineCareEnabled = false;
    bool isInfantCareEnabled = false;
    bool isPhonicsEnabled = false;
    bool isMVTREnabled = false;

    // Reads a server class object: id, name, iconPath and the four switches ("1"/"true" on).
    // False, with nothing read, when its id is not an id (ReplyFields::id).
    bool parse(const QJsonObject& object);

    // The roster sorted by name (by character code, so capitals first) in place, copied with
    // an "all" entry first. An unset roster counts as empty.
    ChildList filterList();

    void loadPhoto();

    // Counts this class's unread items of the module ("attendance": children still unmarked
    // today) from the cache into itemCount, with the home tiles' own count
    // (InboxDBManager::unreadCount), then dispatches GET_TOTAL_UNREAD_COMPLETE on the record.
    // Modules the class popup does not count (InboxType::classCounted) count nothing and
    // dispatch nothing; a failed count is logged and dispatches nothing.
    void checkUnread(const QString& moduleType);

private:
    RecordPicture picture_;
};

using TeacherClassPtr = std::shared_ptr<TeacherClass>;
using TeacherClassList = QList<TeacherClassPtr>;
