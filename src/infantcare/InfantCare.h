#pragma once

#include "modules/CarePicture.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

// An infant-care record: a note, a meal, milk, water, a diaper change, a nap, a bath, or the
// parents' note from home ("homeInfant"), for one child (childId) or for several (childId 0,
// childIds "3,4"). A plain value; the loaded pictures are shared by its copies. A text field
// left out by the server or the form stays null ("unset"), told apart from an empty text.
struct InfantCare {
    int id = 0;
    int childId = 0;
    QString childIds;
    int userId = 0;  // the author: a teacher, or the child's own account (the parents)
    QString userName;
    QString userType;
    QString category;  // MyConstants NOTES_INFANT ... HOME_INFANT
    QString time;      // "HH:NN:SS"
    QString remarks;
    QString timeFrom;
    QString timeTo;
    QString type;
    QString texture;
    QString amountGiven;
    QString amountConsumed;
    QString menu;
    QString meal;
    QString consumption;
    QString lastFeed;
    QString wakeUp;
    QString lastDiaperChange;
    QString createdDate;  // "YYYY-MM-DD"
    int imageId = 0;
    QString thumbUrl;
    QString imageUrl;
    QString imageFile;  // a capture of this device not yet uploaded
    // A home summary only: the child's notes of the day, newest first; memory only.
    std::optional<QList<InfantCare>> notes;
    bool isNew = false;

    // A server record or a notification item (`brief`: only id, childId, childIds, userId,
    // createdDate and category). Ids as numbers or digit texts (anything else 0).
    static InfantCare parseJSON(const QJsonObject& o, bool brief = false);
    // A cache row (joined with the inbox's is_new); every text restored from its stored form.
    static InfantCare fromRow(const QVariantMap& row);
    // The table's columns, each text in its stored form (apostrophes doubled).
    QVariantMap toRow() const;
    // The text fields, by the one name the server, the table and the save share.
    struct TextField {
        const char* name;
        QString InfantCare::*field;
    };
    static const QList<TextField>& textFields();
    // The save's `data`: every field by its name, unset ones null. The pictures are always
    // null: no device path leaves the device, whether or not an upload went through.
    QJsonObject toData() const;

    // True when the record is about the child: its own childId, or the child's id among childIds.
    bool concerns(int child) const;

    template <class F>
    void forEachText(F&& f)
    {
        for (QString* s : {&childIds,    &userName, &userType, &category,         &time,           &remarks,  &timeFrom,
                           &timeTo,      &type,     &texture,  &amountGiven,      &amountConsumed, &menu,     &meal,
                           &consumption, &lastFeed, &wakeUp,   &lastDiaperChange, &createdDate,    &thumbUrl, &imageUrl})
            f(*s);
    }

    bool mayReadLocally(const QString& location) const { return CarePictures::mayReadLocally(location, imageFile); }
    CarePicture& thumb() const { return pictures->thumb(); }
    CarePicture& image() const { return pictures->image(); }
    // Starts the load of the thumbnail or the photo unless it is loaded; the outcome comes as
    // a PhotoEvent on the picture (COMPLETE at once when it is already loaded).
    void loadThumbnail() const { thumb().load(thumbUrl, mayReadLocally(thumbUrl)); }
    void loadImage() const { image().load(imageUrl, mayReadLocally(imageUrl)); }

    std::shared_ptr<CarePictures> pictures = std::make_shared<CarePictures>();
};

Q_DECLARE_METATYPE(InfantCare)
