#include "classes/TeacherModel.h"

#include "classes/JsonFields.h"
#include "core/net/ReplyFields.h"
#include "framework/Injector.h"

TeacherModel::TeacherModel(Injector&) {}
TeacherModel::~TeacherModel() = default;

TeacherPtr TeacherModel::readTeacher(const QJsonObject& user, const QJsonObject& distribution, const QJsonObject& centre)
{
    auto t = std::make_shared<Teacher>();
    t->parseWthCentre(user, distribution, centre);
    return t;
}

void TeacherModel::init(TeacherPtr fresh)
{
    teacher = std::move(fresh);
    db_.saveTeacher(*teacher);
}

void TeacherModel::updateProfile(const Profile& profile) { db_.updateProfile(profile); }

void TeacherModel::saveLoginCache(const QString& username, const QString& password) { login_.saveLoginCache(username, password); }

void TeacherModel::parseTeachers(const QJsonArray& list)
{
    QList<TeacherPtr> parsed;
    for (const QJsonObject& o :
         ReplyFields::entriesWithIds(list, {QStringLiteral("id")}, QStringLiteral("TeacherModel.parseTeachers"))) {
        const auto teacherId = ReplyFields::id(o.value(QStringLiteral("id")));
        if (!teacherId)
            continue;
        auto t = std::make_shared<Teacher>();
        t->id = *teacherId;
        t->name = JsonFields::text(o, QStringLiteral("name"));
        t->img = JsonFields::text(o, QStringLiteral("img"));
        parsed.append(t);
    }
    teachers = parsed;
}
