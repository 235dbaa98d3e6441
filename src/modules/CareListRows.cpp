#include "modules/CareListRows.h"

#include "classes/PhotoWait.h"

#include <QLabel>

QVBoxLayout* CareListRows::column(QWidget* list)
{
    auto* box = new QVBoxLayout(list);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    return box;
}

void CareListRows::showPhoto(QLabel* photo, const ChildPtr& child)
{
    if (!child)
        return;
    const auto show = [photo](const Child& c) {
        photo->setPixmap(c.photo.scaled(photo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    };
    if (!child->photo.isNull()) {
        show(*child);
        return;
    }
    PhotoWait::whenLoaded<Child>(child, photo, show);
    child->loadPhoto();
}
