#pragma once

#include "classes/Centre.h"
#include "classes/Profile.h"

#include <QJsonObject>

// The signed-in teacher: role (roleId, the server's number; TeacherRole names those that change
// what the app offers) and centre.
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
