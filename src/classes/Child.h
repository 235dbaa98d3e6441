#pragma once

#include "classes/Profile.h"

#include <QJsonObject>
#include <QList>

// A child of a class roster (or of a screen's own list). Roster children carry only id,
// name and img; a roster child without a picture holds the built-in avatar in img.
class Child : public Profile {
    Q_OBJECT
public:
    explicit Child(QObject* parent = nullptr) : Profile(parent) {}

    int classId = 0;
    QString level;
    bool shared = false;    // gallery: the medium is shared with this child's parents
    bool selected = false;  // picked in a multi-select list
    bool isRoutineCareEnabled = false;
    bool isELearningEProjectEnabled = false;
    bool isEPortfolioEnabled = false;
    bool isInfantCareEnabled = false;
    bool mediaShared = false;
    bool mediaLiked = false;

    // The built-in avatar: a 148 x 150 PNG (orange head and shoulders in an orange ring on
    // white) as Base64 text, the `img` of a roster child that has no picture.
    static const QString& defaultAvatar();

    // A child of a roster reply (childId, childName, img as sent); none when childId is not
    // an id (ReplyFields::id), so a child is never kept under id 0.
    static std::shared_ptr<Child> fromRosterItem(const QJsonObject& item);

    // The avatar is decoded in memory and completes at once; any other img is loaded like
    // every person's photo.
    void loadPhoto() override;
};

using ChildPtr = std::shared_ptr<Child>;
using ChildList = QList<ChildPtr>;
