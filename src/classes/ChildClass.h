#pragma once

#include "classes/RecordPicture.h"
#include "framework/EventDispatcher.h"

#include <QPixmap>
#include <QString>

#include <memory>

// The class of a message thread, with its picture.
class ChildClass : public EventDispatcher {
    Q_OBJECT
public:
    explicit ChildClass(QObject* parent = nullptr) : EventDispatcher(parent) {}

    int id = 0;
    QString name;
    QString image;  // address of the class picture
    QPixmap photo;  // empty until loadPhoto() has succeeded

    // Loads `image` local-first; PhotoEvent COMPLETE (photo set) or IO_ERROR follows.
    void loadPhoto();

private:
    RecordPicture picture_;
};

using ChildClassPtr = std::shared_ptr<ChildClass>;
