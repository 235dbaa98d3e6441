/*
 * Turns routine records into rows: the text helpers translate stored codes, linesOf and iconOf
 * pick what a record shows, and setData lays the row out. The container builds a row for each
 * record of its list, or one empty line. The user id and the today flag decide the yellow ground
 * and the delete button while a row is being filled, so they must be set before that. A delete
 * request starts on the row and the container bubbles it on; a tapped note bubbles from its own
 * row.
 */
#include "routinecare/RoutineCareLists.h"

#include "classes/PhotoEvent.h"
#include "classes/ProfileEvent.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/util/Manager.h"
#include "modules/CareListRows.h"
#include "modules/CareThumbnail.h"
#include "routinecare/RoutineCareEvent.h"
#include "view/ui/custom/input/CareRows.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/SpriteButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {
template <class List>
QString listText(const MessageList& list, MessageKey<List> key)
{
    return list.text(key.name());
}

// Letter case is ignored, so "Lunch" and "lunch" both give the M2 text; a code outside the table
// is shown as it was stored.
QString mealText(const QString& code)
{
    // The static table holds keys and not texts, so the wording is looked up anew at each call.
    static const QList<std::pair<QString, msgkey::meals::Key>> meals = {{QStringLiteral("breakfast"), msgkey::meals::M1},
                                                                        {QStringLiteral("lunch"), msgkey::meals::M2},
                                                                        {QStringLiteral("tea-break"), msgkey::meals::M3},
                                                                        {QStringLiteral("milk"), msgkey::meals::M4}};
    for (const auto& [c, key] : meals)
        if (code.compare(c, Qt::CaseInsensitive) == 0)
            return listText(AppConfig::meals(), key);
    return code;
}
// Knows the two meal codes only; other text, such as a free entry, comes back unchanged. The milk
// branch of linesOf bypasses this and prints the amount itself.
QString consumptionText(const QString& code)
{
    if (code.compare(QLatin1String("partially consumed"), Qt::CaseInsensitive) == 0)
        return listText(AppConfig::consumption(), msgkey::consumption::C1);
    if (code.compare(QLatin1String("fully consumed"), Qt::CaseInsensitive) == 0)
        return listText(AppConfig::consumption(), msgkey::consumption::C2);
    return code;
}
// Compares exactly, unlike the meal codes: "week2" gives "Wk2 menu" or, in Chinese, the second
// entry of zh, while "week5" is returned as it stands.
QString menuText(const QString& code)
{
    const bool english = AppConfig::selectedLanguage() != AppConfig::CHINESE_LANGUAGE;
    static const QStringList zh = {QStringLiteral("第一周菜单"), QStringLiteral("第二周菜单"), QStringLiteral("第三周菜单"),
                                   QStringLiteral("第四周菜单")};
    // Weeks count from 1 and zh from 0, hence the i - 1; a higher limit here needs as many entries
    // in zh.
    for (int i = 1; i <= 4; ++i)
        if (code == QStringLiteral("week%1").arg(i))
            return english ? QStringLiteral("Wk%1 menu").arg(i) : zh.at(i - 1);
    return code;
}
// A nap without an end: none sent, or the end written as midnight.
bool noEnd(const QString& timeTo)
{
    return timeTo.isEmpty() || timeTo == QLatin1String("00:00") || timeTo == QLatin1String("00:00:00");
}
}  // namespace

// ---- RoutineCareItem

RoutineCareItem::RoutineCareItem(QWidget* parent) : QWidget(parent) {}

// The milk test is the same exact comparison as in linesOf, so the icon and the layout of the
// lines agree. A type that matches none of the three gets the notes icon.
QString RoutineCareItem::iconOf(const Routine& r)
{
    if (r.type == MyConstants::FEEDING)
        return r.meals == QLatin1String("milk") ? QStringLiteral("DrinkMilk") : QStringLiteral("Feeding");
    if (r.type == MyConstants::DIAPERING)
        return QStringLiteral("Diapering");
    if (r.type == MyConstants::NAPPING)
        return QStringLiteral("Nap");
    return QStringLiteral("Notes");
}

// A lunch at 12:30 with menu "week2" gives the meal text followed by "(12:30|Wk2 menu)", then the
// consumption, then the remarks if there are some. An unknown type yields its remarks alone.
QStringList RoutineCareItem::linesOf(const Routine& r)
{
    QStringList out;
    // Returns early so that the remarks are not added a second time below; a note has one line
    // even when its text is empty.
    if (r.type == MyConstants::NOTES) {
        out << r.remarks;
        return out;
    }
    if (r.type == MyConstants::FEEDING && r.meals == QLatin1String("milk")) {
        out << mealText(r.meals) + QLatin1Char(' ') + QLatin1Char('(') + r.time + QLatin1Char(')');
        out << AppConfig::ui(msgkey::ui::Label169) + QStringLiteral(": ") + r.consumption + AppConfig::ui(msgkey::ui::Label116);
    } else if (r.type == MyConstants::FEEDING) {
        out << mealText(r.meals) + QLatin1Char(' ') + QLatin1Char('(') + r.time + QLatin1Char('|') + menuText(r.menu) +
                   QLatin1Char(')');
        out << consumptionText(r.consumption);
    } else if (r.type == MyConstants::DIAPERING) {
        out << listText(AppConfig::routineCareMode(), msgkey::routineCareMode::RCM3) + QStringLiteral(" (") + r.time +
                   QLatin1Char(')');
    } else if (r.type == MyConstants::NAPPING) {
        // A nap from 13:00 to 14:30 reads "(13:00 - 14:30)"; with the end empty or at midnight it
        // reads "(13:00)".
        out << listText(AppConfig::routineCareMode(), msgkey::routineCareMode::RCM2) + QStringLiteral(" (") + r.time +
                   (noEnd(r.timeTo) ? QString() : QStringLiteral(" - ") + r.timeTo) + QLatin1Char(')');
    }
    if (!Manager::isTextEmpty(r.remarks))
        out << r.remarks;
    return out;
}

// Call it once per row: it installs a new layout, and a widget can hold only one. The container
// therefore makes new rows instead of refilling old ones.
void RoutineCareItem::setData(const Routine& r)
{
    record_ = r;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(Ui::px(20), Ui::px(20), Ui::px(20), Ui::px(20));
    outer->setSpacing(Ui::px(10));
    const bool note = r.type == MyConstants::NOTES;
    CareListRows::addByLine(this, outer, CareListRows::byLine(r.time, r.usersName, note), 25);
    iconName_ = iconOf(r);
    lines_ = linesOf(r);
    const CareListRows::RecordBody body = CareListRows::recordBody(this, outer, Ui::px(20), iconName_, lines_, !note);
    QHBoxLayout* hbox = body.row;
    column_ = body.column;
    column_->setSpacing(Ui::px(10));
    // The check for a positive id keeps an unset user (0) from owning records whose author id is 0
    // too.
    const bool own = r.userId == userId && userId > 0;
    yellow_ = own && note;
    if (!Manager::isTextEmpty(r.thumbUrl)) {
        thumb_ = new CareThumbnail(record_, this);
        hbox->addWidget(thumb_, 0, Qt::AlignVCenter);
    }
    if (own && isToday)
        delete_ = CareListRows::addDeleteButton(this, hbox, [this] {
            // Dispatched on the row itself without bubbling; it travels further because
            // setListItems listens on each row.
            EventDispatcher::of(this)->dispatch(RoutineCareEvent(RoutineCareEvent::CONFIRM_DELETE, record_));
        });
}

QStringList RoutineCareItem::lines() const { return lines_; }

void RoutineCareItem::paintEvent(QPaintEvent*) { paintCareRow(this, yellow_); }

// ---- RoutineListsContainer

RoutineListsContainer::RoutineListsContainer(QWidget* parent) : QWidget(parent), box_(CareListRows::column(this)) {}

// The members are emptied before the widgets are deleted, so rows() and showsEmptyText() hold no
// dangling pointer. Deleting a widget also takes it out of the layout.
void RoutineListsContainer::clearLists()
{
    for (RoutineCareItem* row : std::exchange(rows_, {}))
        delete row;
    delete std::exchange(empty_, nullptr);
}

// Rebuilds everything from scratch. An unset list and an empty one look the same here: both show
// the empty line.
void RoutineListsContainer::setListItems(const std::optional<QList<Routine>>& items)
{
    clearLists();
    if (!items || items->isEmpty()) {
        empty_ = careEmptyLine(this);
        box_->addWidget(empty_);
        return;
    }
    // Bubbles from the container and not from the row, so listeners above see the request as
    // coming from the list.
    const auto passDeletes = [this](RoutineCareItem* row) {
        EventDispatcher::of(row)->listen<RoutineCareEvent>(
            RoutineCareEvent::CONFIRM_DELETE, this, [this](const RoutineCareEvent& e) { EventDispatcher::bubble(this, e); });
    };
    // The user id and the today flag are handed over at this point; changing them later does not
    // alter rows that already exist.
    for (const Routine& r : *items)
        CareListRows::add<RoutineCareItem, RoutineCareEvent>(this, box_, rows_, r, userId, isToday, RoutineCareEvent::READ,
                                                             passDeletes);
}

// ---- RoutineCareNoteItem

RoutineCareNoteItem::RoutineCareNoteItem(const ChildPtr& child, const std::optional<Routine>& note, int userId, QWidget* parent)
    : QWidget(parent), child_(child), note_(note)
{
    setMinimumHeight(Ui::px(100));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(Ui::px(10), Ui::px(10), Ui::px(10), Ui::px(10));
    box->setSpacing(Ui::px(10));
    auto* top = new QHBoxLayout;
    top->setSpacing(Ui::px(10));
    box->addLayout(top);
    const CareListRows::ChildHeading heading = CareListRows::childHeading(this, top, child);
    photo_ = heading.photo;
    name_ = heading.name;
    top->addStretch(1);
    // A child without a note keeps just the heading: no label, no link and no yellow ground.
    if (note) {
        noteLabel_ = careNoteLink(note->remarks, this);
        noteLabel_->setContentsMargins(Ui::px(10), 0, Ui::px(10), 0);
        noteLabel_->installEventFilter(this);
        box->addWidget(noteLabel_);
        yellow_ = note->userId == userId && userId > 0;
    }
}

// The filter sits on the note label alone, so a release on the photo or name opens nothing.
// Returning true keeps the release from the label's own handling.
bool RoutineCareNoteItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == noteLabel_ && event->type() == QEvent::MouseButtonRelease && note_) {
        EventDispatcher::bubble(this, RoutineCareEvent(RoutineCareEvent::GET_LIST, note_));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void RoutineCareNoteItem::paintEvent(QPaintEvent*) { paintCareRow(this, yellow_); }
