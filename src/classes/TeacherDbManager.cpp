#include "classes/TeacherDbManager.h"

#include "classes/StoredRow.h"

void TeacherDbManager::saveTeacher(const Teacher& t)
{
    const Centre empty;
    const Centre& c = t.centre ? *t.centre : empty;
    StoredRow::deleteAll(conn(), QStringLiteral("teacher"));
    StoredRow::insert(conn(), QStringLiteral("teacher"),
                      {{QStringLiteral("id"), t.id},
                       {QStringLiteral("name"), StoredRow::text(t.name)},
                       {QStringLiteral("img"), StoredRow::text(t.img)},
                       {QStringLiteral("role_id"), t.roleId},
                       {QStringLiteral("mobile"), StoredRow::text(t.mobile)},
                       {QStringLiteral("email"), StoredRow::text(t.email)},
                       {QStringLiteral("distribution_id"), StoredRow::text(t.distributionId)},
                       {QStringLiteral("center_id"), StoredRow::text(c.id)},
                       {QStringLiteral("center_name"), StoredRow::text(c.name)},
                       {QStringLiteral("center_logo"), StoredRow::text(c.logo)},
                       {QStringLiteral("dcode_id"), StoredRow::text(c.dcodeId)},
                       {QStringLiteral("modules"), StoredRow::text(c.modules)}},
                      true);
}

void TeacherDbManager::updateProfile(const Profile& p)
{
    conn().execute(SqlStatement(QStringLiteral("UPDATE teacher SET name = @name, email = @email, img = @img WHERE id = @id"))
                       .bind(QStringLiteral("name"), StoredRow::text(p.name))
                       .bind(QStringLiteral("email"), StoredRow::text(p.email))
                       .bind(QStringLiteral("img"), StoredRow::text(p.img))
                       .bind(QStringLiteral("id"), p.id));
}
