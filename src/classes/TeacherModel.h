#pragma once

#include "classes/TeacherDbManager.h"
#include "classes/Teacher.h"
#include "core/database/LoginDBManager.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>

#include <optional>

class Injector;

// Who is signed in: the teacher of the last login, the centre's teachers for daily-log tags,
// and whether a class switch happened since the home screen's last inbox load.
class TeacherModel : public QObject {
    Q_OBJECT
public:
    explicit TeacherModel(Injector& injector);
    ~TeacherModel() override;

    TeacherPtr teacher;                         // null before the first login of the run
    std::optional<QList<TeacherPtr>> teachers;  // unset until the daily-log request answered
    bool switchClass = false;

    // The teacher of the login reply's objects with its centre; made on any thread (a reply
    // reader: the records belong to the application's thread as they are made).
    static TeacherPtr readTeacher(const QJsonObject& user, const QJsonObject& distribution, const QJsonObject& centre);
    // A new teacher from the login reply's objects, stored in the teacher table (inside the
    // login's transaction).
    void init(const QJsonObject& user, const QJsonObject& distribution, const QJsonObject& centre)
    {
        init(readTeacher(user, distribution, centre));
    }
    // The same from a teacher made by readTeacher.
    void init(TeacherPtr fresh);
    // Name, e-mail and photo address into the teacher row, after a profile save.
    void updateProfile(const Profile& profile);
    // Stores the typed pair in the credential store before the login request.
    void saveLoginCache(const QString& username, const QString& password);
    // The centre's teachers (id, name, img) from the daily-log request; an entry whose id is
    // not an id is skipped with a log line.
    void parseTeachers(const QJsonArray& list);

    TeacherDbManager& dbManager() { return db_; }

private:
    TeacherDbManager db_;
    LoginDBManager login_;
};
