#pragma once

#include "classes/Profile.h"

#include <QJsonObject>
#include <QList>
#include <QVariantMap>

#include <memory>

// A person authorised to pick a child up. `nric` is stored with the row and never shown.
class Authorisation : public Profile {
    Q_OBJECT
public:
    explicit Authorisation(QObject* parent = nullptr) : Profile(parent) {}

    QString nric;
    QString relation;
    int priority = 0;

    // An element of the reply's list; none when its id is not an id, so a person is never
    // kept under id 0.
    static std::shared_ptr<Authorisation> parseJSON(const QJsonObject& item);
    // A row of the table, apostrophes already un-doubled.
    static std::shared_ptr<Authorisation> parseDb(const QVariantMap& row);

    // The number as shown: "+65 91234567", or the bare mobile when the code is "0" or none.
    QString displayNumber() const;
    // The number to call or text: "+" and digits only, whatever else the server's text holds.
    QString dialNumber() const;
};

using AuthorisationPtr = std::shared_ptr<Authorisation>;
using AuthorisationContacts = QList<AuthorisationPtr>;
