#pragma once

#include "classes/Teacher.h"
#include "core/database/DbManagerBase.h"

// The `teacher` table: the one signed-in teacher with the centre.
class TeacherDbManager : public DbManagerBase {
    Q_OBJECT
public:
    using DbManagerBase::DbManagerBase;

    // Replaces the table's rows by the teacher's row.
    void saveTeacher(const Teacher& teacher);
    // Name, e-mail and photo address of the teacher's row, after a profile save.
    void updateProfile(const Profile& profile);
};
