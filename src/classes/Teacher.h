#pragma once

#include "classes/Centre.h"
#include "classes/Profile.h"

#include <QJsonObject>

// The signed-in teacher: role (3 approves, 3 and 9 may keep drafts, 1 and 3 may delete other
// teachers' attendance logs of today) and centre.
class Teacher : public Profile {
    Q_OBJECT
public:
    explicit Teacher(QObject* parent = nullptr) : Profile(parent) {}

    int roleId = 0;
    QString distributionId;
    CentrePtr centre = std::make_shared<Centre>();

    // Fills the teacher from the login reply's `user`, `distribution` and `centre` objects.
    void parseWthCentre(const QJsonObject& user, const QJsonObject& distribution, const QJsonObject& centreObject);
};

using TeacherPtr = std::shared_ptr<Teacher>;
