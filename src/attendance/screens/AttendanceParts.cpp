/*
 * Gives the attendance panels their shared pieces: raising an event on an object's dispatcher, the
 * mode button, and a child's photo in a cell or header. childOf() keeps one Child per id, so a
 * photo loaded for one panel is at hand for the next. Both photo routines use a loaded photo at
 * once; otherwise they register with PhotoWait, then start the load, and check that the widget
 * still exists when it ends.
 */
#include "attendance/screens/AttendanceParts.h"

#include "attendance/screens/AttendanceRules.h"
#include "classes/PhotoWait.h"
#include "classview/ChildRows.h"
#include "framework/EventDispatcher.h"
#include "view/ui/custom/busy/Spinner.h"
#include "view/ui/custom/buttons/ImageButton.h"

#include <QHash>
#include <QLabel>

namespace AttendanceParts {

void raise(QObject* on, const AttendanceEvent& event) { EventDispatcher::of(on)->dispatch(event); }

ImageButton* modeButton(const QString& mode, QObject* owner)
{
    auto* button = new ImageButton(AttendanceRules::modeIcon(mode));
    button->setObjectName(QStringLiteral("attendanceModeButton"));
    // The button may outlive its owner, so a click then does nothing.
    QPointer<QObject> guard(owner);
    QObject::connect(button, &QAbstractButton::clicked, button, [guard] {
        if (guard)
            raise(guard, AttendanceEvent(AttendanceEvent::TOGGLE_ATTENDANCE_MODE));
    });
    return button;
}

ChildPtr childOf(const Attendance& record)
{
    static QHash<int, ChildPtr> children;
    ChildPtr& child = children[record.childId];
    // Without a photo, the placeholder figure the class's other lists show.
    const QString img = record.img.isEmpty() ? Child::defaultAvatar() : record.img;
    // A changed picture gets a new Child, so the old photo is not shown for it; a changed name is
    // simply written into the kept one.
    if (!child || child->img != img) {
        child = std::make_shared<Child>();
        child->id = record.childId;
        child->img = img;
    }
    child->name = record.childName;
    return child;
}

void showPhoto(const ChildPtr& child, QLabel* box, int side)
{
    const auto put = [box, side](const QPixmap& photo) {
        if (!photo.isNull())
            box->setPixmap(photo.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    };
    box->clear();
    // A refill of the row: the turning spinner of an earlier load goes with it.
    delete box->findChild<Spinner*>(QString(), Qt::FindDirectChildrenOnly);
    if (!child)
        return;
    if (!child->photo.isNull()) {
        put(child->photo);
        return;
    }
    if (child->img.isEmpty())
        return;
    // The cell turns a small spinner until the photo is there; a failed load leaves the cell
    // empty rather than turning for ever.
    QPointer<Spinner> spinner = new Spinner(0x990000, box);
    spinner->setScale(0.75);
    spinner->move((box->width() - spinner->width()) / 2, (box->height() - spinner->height()) / 2);
    spinner->show();
    spinner->playAnim();
    const auto done = [spinner] {
        if (spinner) {
            spinner->cleanAnim();
            delete spinner.data();
        }
    };
    QPointer<QLabel> guard(box);
    PhotoWait::whenLoaded(
        child, box,
        [guard, put, done](const Child& c) {
            // The spinner goes first, whether or not the label is still there to take the photo.
            done();
            if (guard)
                put(c.photo);
        },
        [done](const QString&) { done(); });
    // Started after the callbacks are registered, so that a quick answer is not missed.
    child->loadPhoto();
}

void showChild(ChildInfoSubHeader* header, const Attendance& record)
{
    const ChildPtr child = childOf(record);
    header->setChild(child);
    if (!child->photo.isNull() || child->img.isEmpty())
        return;
    QPointer<ChildInfoSubHeader> guard(header);
    PhotoWait::whenLoaded(child, header, [guard](const Child& c) {
        // The header may have moved on to another child during the load; only the child it still
        // holds is set again.
        if (const ChildPtr held = guard ? guard->child() : nullptr; held.get() == &c)
            guard->setChild(held);
    });
    child->loadPhoto();
}

}  // namespace AttendanceParts
