/*
 * Builds and refreshes the panel for one child's day, along with the rows of its log list. Data
 * comes in through setters: the teacher and the date must be set before setAttendance(), because
 * that call decides from them which buttons appear and which rows can be deleted. setAttendance()
 * then rebuilds the rows from scratch and refills the four button slots. Taps go out as events
 * raised on the panel itself; a row hands its delete tap to the panel through a callback, and
 * photo taps are caught by event filters.
 */
#include "attendance/screens/AttendanceRecord.h"

#include "attendance/AttendanceEvent.h"
#include "attendance/screens/AttendanceParts.h"
#include "attendance/screens/AttendanceRules.h"
#include "attendance/screens/AttendanceStates.h"
#include "classes/PhotoWait.h"
#include "classes/ProfileEvent.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/util/Clock.h"
#include "core/util/ScreenManager.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/base/ViewBase.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/buttons/SpriteButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Side of the photo box before Ui::px() scales it. The picture is made 2 pixels smaller after
// scaling, which leaves room for the 1-pixel border on both sides.
constexpr double PHOTO_SIDE = 150;
}

// ---- AttendanceLogItem

AttendanceLogItem::AttendanceLogItem(const AttendanceLog& log, const TeacherPtr& teacher, bool today, QWidget* parent)
    : QWidget(parent), log_(log)
{
    Ui::setBackground(this, 0xFFFFFF);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Ui::px(10), Ui::px(10), Ui::px(10), Ui::px(10));
    row->setSpacing(Ui::px(10));
    text_ = Ui::plainLabel(AttendanceRules::logText(log), this);
    text_->setWordWrap(true);
    text_->setFont(Ui::font(22));
    // The rule returns no colour for an ordinary reading or for text that is not a number, and
    // black is used then. A remark of "38.0" comes out red, "36.5" black.
    if (log.action == AttendanceLog::TEMP_CHECK)
        Ui::setTextColour(text_, AttendanceRules::temperatureColour(log.remark).value_or(0x000000));
    row->addWidget(text_, 1);
    // The address can be the literal text "null", which counts as no picture just as an empty one
    // does.
    if (log.action == AttendanceLog::MODE && !log.authWithImage.isEmpty() && log.authWithImage != QLatin1String("null")) {
        person_ = Ui::plainLabel({}, this);
        person_->setFixedSize(Ui::px(50), Ui::px(50));
        person_->setCursor(Qt::PointingHandCursor);
        // A record of its own for this load, kept by the box until the load ends.
        auto profile = std::make_shared<Profile>();
        profile->img = log.authWithImage;
        // The load may finish after this row has been deleted by the next setAttendance(), so the
        // callback holds a guarded pointer and tests it before touching the label.
        QPointer<QLabel> box(person_);
        PhotoWait::whenLoadedKept(profile, person_, [box](const Profile& p) {
            if (box && !p.photo.isNull()) {
                box->setPixmap(p.photo.scaled(box->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
                // The label holds only the scaled copy. The full picture is kept as a property,
                // where eventFilter() finds it for the full-size view.
                box->setProperty("photo", p.photo);
            }
        });
        profile->loadPhoto();
        person_->installEventFilter(this);
        row->addWidget(person_);
    }
    // With no teacher set, both the id and the role go into the delete rule as 0.
    const int teacherId = teacher ? teacher->id : 0;
    if (AppConfig::appType() == AppType::TEACHER &&
        AttendanceRules::mayDelete(log, teacherId, teacher ? teacher->roleId : 0, today)) {
        delete_ = Assets::button(QStringLiteral("Delete"), ScreenManager::scale() - 0.2, this);
        if (delete_) {
            // Ownership is settled while the row is built and captured by value; it picks the
            // event type that the delete tap reports.
            const bool own = log.teacherId == teacherId;
            connect(delete_, &QAbstractButton::clicked, this, [this, own] {
                // The callback is assigned after construction, so it is tested at tap time;
                // calling an empty std::function would throw.
                if (onDelete)
                    onDelete(own ? AttendanceEvent::DELETE_LOG : AttendanceEvent::TEMP_DELETE_LOG, log_);
            });
            row->addWidget(delete_);
        }
    }
}

bool AttendanceLogItem::eventFilter(QObject* watched, QEvent* event)
{
    // person_ stays null in rows without a picture, and the filter is installed only when the
    // label exists. The release is consumed even before the photo has loaded; it just opens
    // nothing then.
    if (watched == person_ && event->type() == QEvent::MouseButtonRelease) {
        const QPixmap photo = person_->property("photo").value<QPixmap>();
        if (!photo.isNull())
            EventDispatcher::bubble(this, ProfileEvent::viewFullPhoto(photo, false, 0));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- AttendanceRecord

AttendanceRecord::AttendanceRecord(ViewBase* view, QWidget* group, int state) : ViewPanel(view, group, state)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);

    auto* bar = new QWidget(this);
    Ui::setBackground(bar, MyConstants::SUB_HEADER_COLOR());
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(Ui::px(10), Ui::px(5), Ui::px(10), Ui::px(5));
    previous_ = new ButtonIcon(Assets::button(QStringLiteral("Nav_left")), bar);
    next_ = new ButtonIcon(Assets::button(QStringLiteral("Nav_right")), bar);
    dateLabel_ = Ui::plainLabel({}, bar);
    dateLabel_->setAlignment(Qt::AlignCenter);
    dateLabel_->setFont(Ui::font(30));
    Ui::setTextColour(dateLabel_, 0xFFFFFF);
    barRow->addWidget(previous_);
    barRow->addWidget(dateLabel_, 1);
    barRow->addWidget(next_);
    box->addWidget(bar);

    auto* child = new QWidget(this);
    Ui::setBackground(child, 0xFFFFFF);
    auto* childRow = new QHBoxLayout(child);
    childRow->setContentsMargins(Ui::px(15), Ui::px(15), Ui::px(15), Ui::px(15));
    childRow->setSpacing(Ui::px(15));
    photo_ = Ui::plainLabel({}, child);
    photo_->setFixedSize(Ui::px(PHOTO_SIDE), Ui::px(PHOTO_SIDE));
    photo_->setAlignment(Qt::AlignCenter);
    photo_->setStyleSheet(QStringLiteral("border: 1px solid #DDDDDD;"));
    photo_->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so the tap is picked up as a mouse release in eventFilter().
    photo_->installEventFilter(this);
    childRow->addWidget(photo_);
    auto* right = new QVBoxLayout;
    buttons_ = new QWidget(child);
    auto* buttonRow = new QHBoxLayout(buttons_);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(Ui::px(30));
    buttonRow->addStretch(1);
    // The four holders are created once and stay for the panel's life; setSlot() only swaps their
    // content. The object name is the key by which setSlot() and button() find them, and the order
    // here is the order on screen, which shownButtons() repeats with the same list.
    for (const char* slot : {"status", "temp", "visual", "remark"}) {
        auto* holder = new QWidget(buttons_);
        holder->setObjectName(QLatin1String(slot));
        auto* l = new QHBoxLayout(holder);
        l->setContentsMargins(0, 0, 0, 0);
        holder->hide();
        buttonRow->addWidget(holder);
    }
    right->addWidget(buttons_);
    name_ = Ui::plainLabel({}, child);
    name_->setFont(Ui::font(30, true));
    name_->setWordWrap(true);
    name_->setMaximumHeight(Ui::px(90));  // two lines at most
    right->addWidget(name_);
    right->addStretch(1);
    childRow->addLayout(right, 1);
    box->addWidget(child);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    logs_ = new QWidget;
    Ui::setBackground(logs_, 0xF2F2F2);
    logLayout_ = new QVBoxLayout(logs_);
    logLayout_->setContentsMargins(0, 0, 0, 0);
    // The one-pixel gap lets the grey background show through as a dividing line between the white
    // rows.
    logLayout_->setSpacing(1);
    // A day's record without logs says so, as the care modules' days do.
    noLogs_ = Ui::emptyNote(AppConfig::sys(msgkey::sys::Text64), logs_);
    noLogs_->hide();
    logLayout_->addWidget(noLogs_);
    // The stretch stays last and pushes the rows to the top. Log rows are inserted from index 0,
    // so they land ahead of both the note and this stretch.
    logLayout_->addStretch(1);
    scroll->setWidget(logs_);
    Ui::enableKineticScrolling(scroll);
    box->addWidget(scroll, 1);

    using E = AttendanceEvent;
    connect(previous_->icon(), &QAbstractButton::clicked, this, [this] { AttendanceParts::raise(this, E(E::PREVIOUS_RECORD)); });
    connect(next_->icon(), &QAbstractButton::clicked, this, [this] {
        if (next_->enabled())
            AttendanceParts::raise(this, E(E::NEXT_RECORD));
    });
}

void AttendanceRecord::createHeader()
{
    parentView()->addBackButton([this] { parentView()->setSelectedState(AttendanceStates::LIST_STATE); });
    // Passing the stored mode back in gives a rebuilt header the same mode button it had before.
    toggleAttendanceMode(mode_);
}

void AttendanceRecord::toggleAttendanceMode(const QString& mode)
{
    mode_ = mode;
    // A new button is made on each change. The member is a QPointer, so it turns null if the
    // header destroys the button.
    modeButton_ = AttendanceParts::modeButton(mode, this);
    parentView()->setActionContent({modeButton_});
}

void AttendanceRecord::setCurrentSelectedDate(const QDate& date)
{
    date_ = date;
    const QDate today = Clock::now().date();
    // isToday() compares these two texts, and they are set only here. Until the first call both
    // are empty and therefore equal.
    dayText_ = AttendanceRules::recordDayText(date);
    todayText_ = AttendanceRules::recordDayText(today);
    // On today the next button is disabled, so stepping forward stops at the current day.
    next_->setEnabled(dayText_ != todayText_);
    dateLabel_->setText(
        AttendanceRules::recordDateLabel(date, today, AppConfig::selectedLanguage() == AppConfig::CHINESE_LANGUAGE));
}

void AttendanceRecord::setSlot(const QString& slot, const QString& picture, const QString& eventType, bool withRecord)
{
    // The slot must be one of the four names given in the constructor, since the result is used
    // without a null test.
    auto* holder = buttons_->findChild<QWidget*>(slot, Qt::FindDirectChildrenOnly);
    // takeAt() hands over the layout item but does not delete the widget in it, so both are
    // deleted; otherwise the old button would remain in the holder.
    while (QLayoutItem* item = holder->layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    holder->setProperty("picture", picture);
    holder->setVisible(!picture.isEmpty());
    if (picture.isEmpty())
        return;
    SpriteButton* b = Assets::button(picture, 1.0, holder);
    if (!b)
        return;
    holder->layout()->addWidget(b);
    // The day and the record are read when the tap comes, not when the button is made. Only the
    // status slot sends the record along; the other three raise their event with a null one.
    connect(b, &QAbstractButton::clicked, this, [this, eventType, withRecord] {
        if (isToday())
            AttendanceParts::raise(this, AttendanceEvent(eventType, withRecord ? record_ : AttendancePtr()));
    });
}

void AttendanceRecord::setAttendance(const AttendancePtr& record)
{
    record_ = record;
    parentView()->removeSpinner();
    // logItems() returns a list of its own, so deleting rows does not disturb the loop, and a
    // deleted widget drops out of its layout by itself.
    for (AttendanceLogItem* item : logItems())
        delete item;
    noLogs_->hide();
    // A null record ends here: the spinner and the old rows are gone, while the name, photo and
    // buttons keep what they last showed.
    if (!record)
        return;
    name_->setText(record->childName);
    AttendanceParts::showPhoto(AttendanceParts::childOf(*record), photo_, Ui::px(PHOTO_SIDE) - 2);

    using E = AttendanceEvent;
    const bool today = isToday();
    const bool present = record->mode == AttendanceModeType::PRESENT;
    // An empty picture name hides a slot. Status and remark need only today, while temperature and
    // visual check also need the child to be present: an absent child today gets Smiley_Absent and
    // Remarks, and on a past day all four are hidden.
    setSlot(QStringLiteral("status"), today ? AttendanceRules::statusIcon(record->mode) : QString(),
            E::VIEW_UPDATE_ATTENDANCE_MODE_POPUP, true);
    setSlot(QStringLiteral("temp"),
            today && present ? (AttendanceRules::hasTemperature(record->tempCheck) ? QStringLiteral("Temp_CheckDone")
                                                                                   : QStringLiteral("Temp_Check"))
                             : QString(),
            E::VIEW_TEMP_CHECK, false);
    setSlot(QStringLiteral("visual"), today && present ? AttendanceRules::visualCheckIcon(*record) : QString(),
            E::VIEW_VISUAL_CHECK, false);
    setSlot(QStringLiteral("remark"), today ? QStringLiteral("Remarks") : QString(), E::VIEW_REMARKS, false);

    AttendanceLogList logs = record->checkLog.value_or(AttendanceLogList());
    // The order is by the time text, largest first, so "14:30" comes before "09:05". The stable
    // sort keeps logs with equal times in the order the record gave them.
    std::stable_sort(logs.begin(), logs.end(), [](const AttendanceLog& a, const AttendanceLog& b) { return a.time > b.time; });
    int at = 0;
    for (const AttendanceLog& log : logs) {
        auto* item = new AttendanceLogItem(log, teacher_, today, logs_);
        item->onDelete = [this](const QString& type, const AttendanceLog& l) {
            AttendanceParts::raise(this, AttendanceEvent::withLog(type, l));
        };
        logLayout_->insertWidget(at++, item);
    }
    noLogs_->setVisible(logs.isEmpty());
}

QStringList AttendanceRecord::shownButtons() const
{
    QStringList out;
    for (const char* slot : {"status", "temp", "visual", "remark"}) {
        auto* holder = buttons_->findChild<QWidget*>(QLatin1String(slot), Qt::FindDirectChildrenOnly);
        // isHidden() reads the holder's own flag, so the answer is right even while the whole
        // panel is off screen; isVisible() would then be false for every slot.
        if (!holder->isHidden())
            out << holder->property("picture").toString();
    }
    return out;
}

SpriteButton* AttendanceRecord::button(const QString& slot) const
{
    auto* holder = buttons_->findChild<QWidget*>(slot, Qt::FindDirectChildrenOnly);
    return holder && !holder->isHidden() ? holder->findChild<SpriteButton*>() : nullptr;
}

QList<AttendanceLogItem*> AttendanceRecord::logItems() const
{
    return logs_->findChildren<AttendanceLogItem*>(QString(), Qt::FindDirectChildrenOnly);
}

bool AttendanceRecord::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == photo_ && event->type() == QEvent::MouseButtonRelease && record_) {
        // childOf() returns the same shared child that setAttendance() gave to showPhoto(), so the
        // photo loaded for the box is the one passed on here at full size.
        const ChildPtr child = AttendanceParts::childOf(*record_);
        EventDispatcher::bubble(this, ProfileEvent::viewFullPhoto(child->photo, false, 0));
        return true;
    }
    return ViewPanel::eventFilter(watched, event);
}
