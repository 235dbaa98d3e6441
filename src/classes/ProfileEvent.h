#pragma once

#include "classes/Profile.h"
#include "framework/Event.h"

#include <QPixmap>

// The values the account edit form asks to save. The form fills these and never writes into
// the teacher record: the record changes only once the server has accepted them.
struct ProfileChanges {
    int teacherId = 0;
    QString name;
    QString email;
    QString mobile;       // digits only
    QString countryCode;  // digits of the chosen calling code, such as "65"
    QString newPassword;  // empty: the password stays
    QString encodedImg;   // the shown photo, unturned, as Base64 PNG
    int rotation = 0;     // 0, 90, 180 or 270, to be applied to encodedImg
};

// The account screen's events and the one way in which any photo widget asks for a picture
// full size (VIEW_FULL_PHOTO). A copy made with clone() never bubbles.
class ProfileEvent : public Event {
public:
    static const QString EDIT;
    static const QString SAVE;
    static const QString SAVE_DONE;
    static const QString SAVE_FAILED;
    static const QString VIEW_FULL_PHOTO;
    // The password typed into the prompt, handed by the main screen to the account screen's
    // own dispatcher only: it never travels on the bus.
    static const QString PASSWORD_TYPED;

    explicit ProfileEvent(const QString& type, ProfilePtr profile = {}, QString message = QString(), QPixmap photo = QPixmap(),
                          bool editable = false, int rotation = 0, bool bubbles = false)
        : Event(type), profile(std::move(profile)), message(std::move(message)), photo(std::move(photo)), editable(editable),
          rotation(rotation), bubbles(bubbles)
    {
    }

    static ProfileEvent viewFullPhoto(const QPixmap& photo, bool editable, int rotation)
    {
        return ProfileEvent(VIEW_FULL_PHOTO, {}, {}, photo, editable, rotation, true);
    }

    // The same event without the bubbling flag.
    ProfileEvent clone() const
    {
        ProfileEvent copy(type(), profile, message, photo, editable, rotation, false);
        copy.changes = changes;
        copy.typedPassword = typedPassword;
        return copy;
    }

    ProfilePtr profile;
    QString message;
    QPixmap photo;
    bool editable = false;
    int rotation = 0;
    bool bubbles = false;
    ProfileChanges changes;  // SAVE
    QString typedPassword;   // PASSWORD_TYPED
};
