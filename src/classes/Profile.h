#pragma once

#include "classes/RecordPicture.h"
#include "framework/EventDispatcher.h"

#include <QPixmap>
#include <QString>

#include <memory>

// The base of every person record: the signed-in teacher, a child, an authorised person.
// A plain data holder; its one behaviour is loading its photo, whose outcome arrives as a
// PhotoEvent on the record.
class Profile : public EventDispatcher {
    Q_OBJECT
public:
    explicit Profile(QObject* parent = nullptr) : EventDispatcher(parent) {}

    int id = 0;
    QString email;   // the teacher's login user name too
    QString mobile;  // without the country code
    QString username;
    QString password;
    QString newPassword;  // typed in the account edit form
    QString name;
    QString img;          // address of the photo on the server
    QPixmap photo;        // empty until loadPhoto() has succeeded
    QString encodedImg;   // the edit form's photo as Base64 PNG
    int rotation = 0;     // degrees to turn encodedImg by
    QString countryCode;  // dialling code without "+"; "0" means none
    QString secondaryEmail;

    // Loads `img` local-first as a user icon. PhotoEvent COMPLETE (photo set) or IO_ERROR
    // (photo unchanged) follows on the record. A second call while one runs supersedes it.
    virtual void loadPhoto();

protected:
    RecordPicture picture_;
};

using ProfilePtr = std::shared_ptr<Profile>;
