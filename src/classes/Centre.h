#pragma once

#include "classes/RecordPicture.h"
#include "framework/EventDispatcher.h"

#include <QJsonObject>
#include <QPixmap>
#include <QString>

#include <memory>

// The centre (school) of the signed-in teacher, from the login reply.
class Centre : public EventDispatcher {
    Q_OBJECT
public:
    explicit Centre(QObject* parent = nullptr) : EventDispatcher(parent) {}

    QString id;       // push tag centreId
    QString dcodeId;  // centre code, sent with uploads and placed in media addresses
    QString name;
    QString logo;        // address of the logo
    QPixmap logoBitmap;  // empty until loadPhoto() has succeeded
    QString modules;     // module codes of the centre, tested by substring

    // Copies id, dcode_id, name, logo and modules; a missing key leaves the field empty.
    void parse(const QJsonObject& object);
    // True when the code occurs anywhere in `modules`.
    bool hasModule(const QString& code) const { return !code.isEmpty() && modules.contains(code); }

    // Loads `logo` local-first; PhotoEvent COMPLETE (logoBitmap set) or IO_ERROR follows.
    void loadPhoto();

private:
    RecordPicture picture_;
};

using CentrePtr = std::shared_ptr<Centre>;
