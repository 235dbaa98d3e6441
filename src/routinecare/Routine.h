#pragma once

#include "modules/CarePicture.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <memory>

// A routine-care record: a note, a feeding, a nap or a diaper change of one child. A plain
// value; the loaded pictures are shared by its copies. A text field left out by the server or
// the form stays null ("unset"), which is told apart from an empty text.
struct Routine {
    int id = 0;
    int childId = 0;
    int userId = 0;  // the author: a teacher, or the child's own account (the family)
    QString usersName;
    QString type;  // MyConstants NOTES, FEEDING, NAPPING, DIAPERING
    QString menu;
    QString meals;
    QString consumption;
    QString time;    // "HH:NN:SS"
    QString timeTo;  // a nap's end
    QString remarks;
    QString thumbUrl;
    QString imageUrl;
    QString createdDate;    // "YYYY-MM-DD"
    QString lastUpdated;    // "YYYY-MM-DD JJ:NN:SS"
    QList<int> routineIds;  // a save for several children: every child's record, in memory only
    int imageId = 0;
    QString imageFile;  // a capture of this device not yet uploaded
    bool isNew = false;

    // One of the 15 keys of a record object: ids as numbers or digit texts (anything else 0),
    // texts as text; a key left out leaves its field unset.
    static Routine parseJSON(const QJsonObject& o);
    // A cache row; every text restored from its stored form.
    static Routine fromRow(const QVariantMap& row);
    // The 15 columns, each text in its stored form (apostrophes doubled).
    QVariantMap toRow() const;

    template <class F>
    void forEachText(F&& f)
    {
        for (QString* s : {&usersName, &type, &menu, &meals, &consumption, &time, &timeTo, &remarks, &thumbUrl, &imageUrl,
                           &createdDate, &lastUpdated})
            f(*s);
    }

    // The ids a delete names: every child's record of a grouped save, else the record's own.
    QList<int> idsToDelete() const;
    bool isGrouped() const { return routineIds.size() > 1; }

    // A picture location read as a device file only when it is this device's capture for the
    // record (CarePictures::mayReadLocally).
    bool mayReadLocally(const QString& location) const { return CarePictures::mayReadLocally(location, imageFile); }
    static bool insideCaptureFolder(const QString& path) { return CarePictures::insideCaptureFolder(path); }

    // The pictures, shared by the copies of the record (made on first use).
    CarePicture& thumb() const { return pictures->thumb(); }
    CarePicture& image() const { return pictures->image(); }
    // Starts the load of the thumbnail or the photo unless it is loaded; the outcome comes as
    // a PhotoEvent on the picture (at once when it is already loaded: COMPLETE).
    void loadThumbnail() const;
    void loadImage() const;

    std::shared_ptr<CarePictures> pictures = std::make_shared<CarePictures>();
};

Q_DECLARE_METATYPE(Routine)
