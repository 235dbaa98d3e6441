#pragma once

#include <QString>

// When the account edit form's Save may be tapped. Save is off each time the form is shown;
// each edit and each turn of the photo in the full-size popup tests the values again, a popup
// closed at the same turn leaves it as it was. The e-mail must be the whole field: it becomes
// the sign-in name.
struct ProfileSaveRule {
    struct Values {
        QString name;
        QString email;
        QString password;  // the new password typed, empty when none
        bool hasPhoto = false;
    };
    enum class Change { Shown, Edited, PhotoTurned, PhotoKept };

    static constexpr int MIN_PASSWORD = 3;
    static constexpr int MAX_PASSWORD = 13;

    static bool valid(const Values& v);
    static bool enabledAfter(Change change, const Values& v, bool enabledBefore);
};
