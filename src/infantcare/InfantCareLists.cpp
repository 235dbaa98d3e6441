/*
 * Turns infant-care records into list rows: one per record in day mode, one per child in home
 * mode. The summary container keeps the records that fit the mode and hands them to the list
 * container, which drops its old rows before building new ones. Whether `children` holds a value
 * decides the mode, so it, `userId` and `isToday` must be set before setItems(). A delete bubbles
 * up through the parents, while a note tap goes only to the list container, which empties itself
 * and bubbles its own event.
 */
#include "infantcare/InfantCareLists.h"

#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/util/Manager.h"
#include "infantcare/InfantCareEvent.h"
#include "modules/CareListRows.h"
#include "modules/CareThumbnail.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/input/CareRows.h"
#include "view/ui/custom/text/OutsideText.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// One coded value of a record and where its text is found. No text is kept, so codeText() looks it
// up at each call. `code` and `key` own nothing and must point at characters that outlive the
// static table, as literals do.
struct Coded {
    const char* code;
    QString list;  // the element of the key's list
    QLatin1String key;
};
// The list is taken from the key's type, so that a key cannot be read from another list.
template <class List>
Coded coded(const char* code, MessageKey<List> key)
{
    return {code, List::element(), key.name()};
}

const QHash<QString, QList<Coded>>& codeTables()
{
    static const QHash<QString, QList<Coded>> tables = {
        {QStringLiteral("meal"),
         {coded("breakfast", msgkey::meals::M1), coded("lunch", msgkey::meals::M2), coded("snack", msgkey::meals::M5)}},
        {QStringLiteral("consumption"),
         {coded("all", msgkey::consumption::C3), coded("most", msgkey::consumption::C4), coded("some", msgkey::consumption::C5)}},
        {QStringLiteral("milk"),
         {coded("breastMilk", msgkey::milk::Milk1), coded("formulaMilk", msgkey::milk::Milk2),
          coded("freshMilk", msgkey::milk::Milk3)}},
        {QStringLiteral("diaper"), {coded("pee", msgkey::diaperChange::D1), coded("poop", msgkey::diaperChange::D2)}},
        {QStringLiteral("texture"),
         {coded("firm", msgkey::texture::T1), coded("particle", msgkey::texture::T2), coded("strip", msgkey::texture::T3),
          coded("soft", msgkey::texture::T4), coded("diarrhea", msgkey::texture::T5)}},
    };
    return tables;
}

QString weekMenu(const QString& code)
{
    // The two lists run in parallel, so a code's place in the first picks the text in the second:
    // "week3" is at 2 and gives "Wk3 menu" in English or the third Chinese text. An unknown or
    // empty code gives a null string.
    static const QStringList codes = {"week1", "week2", "week3", "week4"};
    static const QStringList chinese = {QStringLiteral("第一周菜单"), QStringLiteral("第二周菜单"), QStringLiteral("第三周菜单"),
                                        QStringLiteral("第四周菜单")};
    const qsizetype at = codes.indexOf(code);
    if (at < 0)
        return QString();
    return AppConfig::isEnglish() ? QStringLiteral("Wk%1 menu").arg(at + 1) : chinese.at(at);
}

QString ui(UiKey key) { return AppConfig::ui(key); }

// hide() takes the row off the screen at once; the object lives until control is back in the event
// loop, so a row whose handler is still running can finish.
void hideAndDelete(QWidget* w)
{
    w->hide();
    w->deleteLater();
}
}  // namespace

// ---- InfantCareItem

InfantCareItem::InfantCareItem(QWidget* parent) : QWidget(parent) {}

QString InfantCareItem::codeText(const QString& field, const QString& code)
{
    if (field == QLatin1String("menu"))
        return weekMenu(code);
    // A field without a table gives an empty list here, so an unknown field ends like an unknown
    // code, with an empty text.
    for (const Coded& c : codeTables().value(field))
        if (code == QLatin1String(c.code))
            return AppConfig::list(c.list).text(c.key);
    return QString();
}

QString InfantCareItem::textureIconOf(const QString& texture)
{
    static const QHash<QString, QString> icons = {{"firm", "Lumpy_Poop_up"},
                                                  {"particle", "Block_Poop_up"},
                                                  {"strip", "Strip_Poop_up"},
                                                  {"soft", "Stretchy_Poop_up"},
                                                  {"diarrhea", "Watery_Poop_up"}};
    return icons.value(texture);
}

QString InfantCareItem::iconOf(const QString& category)
{
    static const QHash<QString, QString> icons = {
        {MyConstants::NOTES_INFANT, "Notes"}, {MyConstants::FEEDING_INFANT, "Feeding"},   {MyConstants::MILK_INFANT, "DrinkMilk"},
        {MyConstants::WATER_INFANT, "Water"}, {MyConstants::PEEPOOP_INFANT, "Diapering"}, {MyConstants::SLEEP_INFANT, "Nap"},
        {MyConstants::BATH_INFANT, "Bath"}};
    return icons.value(category);
}

// Builds the main line with the time, then the lines the category adds, then the remarks if there
// are any. Feeding with meal "lunch", time "11:30" and menu "week2" gives, in English, the lunch
// text followed by " (11:30 | Wk2 menu)", then the consumption text. A category without a branch
// yields its remarks alone.
QStringList InfantCareItem::linesOf(const InfantCare& r)
{
    const QString unit = ui(msgkey::ui::Label116);
    const QString c = r.category;
    QStringList out;
    // A note returns here even when its remarks are empty, so its list has exactly one line.
    if (c == MyConstants::NOTES_INFANT)
        return {r.remarks};
    const auto consumed = [&] { return ui(msgkey::ui::Label169) + QStringLiteral(": ") + r.amountConsumed + unit; };
    if (c == MyConstants::FEEDING_INFANT) {
        out << codeText("meal", r.meal) + QStringLiteral(" (") + r.time + QStringLiteral(" | ") + codeText("menu", r.menu) +
                   QLatin1Char(')');
        out << codeText("consumption", r.consumption);
    } else if (c == MyConstants::MILK_INFANT || c == MyConstants::WATER_INFANT) {
        const QString what = c == MyConstants::MILK_INFANT ? codeText("milk", r.type) : ui(msgkey::ui::Label170);
        out << what + QStringLiteral(" (") + r.time + QStringLiteral(" | ") + r.amountGiven + unit + QLatin1Char(')');
        out << consumed();
    } else if (c == MyConstants::PEEPOOP_INFANT) {
        out << codeText("diaper", r.type) + QStringLiteral(" (") + r.time + QLatin1Char(')');
        if (r.type == QLatin1String("poop"))
            out << codeText("texture", r.texture);
    } else if (c == MyConstants::SLEEP_INFANT) {
        out << ui(msgkey::ui::Label172) + QStringLiteral(" (") + r.timeFrom + QStringLiteral(" - ") + r.timeTo + QLatin1Char(')');
    } else if (c == MyConstants::BATH_INFANT) {
        out << ui(msgkey::ui::Label173) + QStringLiteral(" (") + r.time + QLatin1Char(')');
    }
    if (!r.remarks.isEmpty())
        out << r.remarks;
    return out;
}

// Call it once per row: it creates the layout and child widgets and removes none. `userId` and
// `isToday` are read here, so they must be set first.
void InfantCareItem::setData(const InfantCare& r)
{
    record_ = r;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(Ui::px(20), Ui::px(16), Ui::px(20), Ui::px(16));
    outer->setSpacing(Ui::px(8));
    const bool note = r.category == MyConstants::NOTES_INFANT;
    top_ = CareListRows::byLine(r.time, r.userName, note);
    CareListRows::addByLine(this, outer, top_, 22);

    lines_ = linesOf(r);
    QHBoxLayout* row = CareListRows::recordBody(this, outer, Ui::px(16), iconOf(r.category), lines_, !note).row;

    // The photo wins: a poop with both a photo and a texture shows only the photo, and texture_
    // then stays empty.
    if (!Manager::isTextEmpty(r.thumbUrl)) {
        thumb_ = new CareThumbnail(record_, this);
    } else if (r.category == MyConstants::PEEPOOP_INFANT && r.type == QLatin1String("poop")) {
        texture_ = textureIconOf(r.texture);
        if (!texture_.isEmpty()) {
            QLabel* t = Ui::plainLabel({}, this);
            const QPixmap pix = Assets::bitmap(texture_);
            t->setPixmap(pix.scaled(pix.size() * 1.25, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            thumb_ = t;
        }
    }
    if (thumb_)
        row->addWidget(thumb_, 0, Qt::AlignVCenter);

    // The test for a positive id keeps the default 0 from matching a record whose author id is 0
    // too. Yellow needs an own note of any day; the button needs an own record of any category,
    // but only today.
    const bool own = userId > 0 && r.userId == userId;
    yellow_ = own && note;
    if (own && isToday)
        delete_ = CareListRows::addDeleteButton(
            this, row, [this] { EventDispatcher::bubble(this, InfantCareEvent(InfantCareEvent::PROCESS_DELETE, record_)); });
}

void InfantCareItem::paintEvent(QPaintEvent*) { paintCareRow(this, yellow_); }

// ---- InfantCareHomeItem

bool InfantCareHomeItem::hasContent(const InfantCare& h)
{
    // Null means the value was not sent, so an empty but non-null time counts as content. One
    // value is enough here, and a notes list counts even when it is empty.
    return !h.lastFeed.isNull() || !h.wakeUp.isNull() || !h.lastDiaperChange.isNull() || h.notes.has_value();
}

InfantCareHomeItem::InfantCareHomeItem(const ChildPtr& child, const InfantCare& home, int userId, QWidget* parent)
    : QWidget(parent), child_(child), home_(home)
{
    setMinimumHeight(Ui::px(100));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(Ui::px(10), Ui::px(10), Ui::px(10), Ui::px(10));
    auto* top = new QHBoxLayout;
    outer->addLayout(top);
    const CareListRows::ChildHeading heading = CareListRows::childHeading(this, top, child);
    photo_ = heading.photo;
    name_ = heading.name;
    name_->setMaximumHeight(Ui::px(60));
    // The home times only when the parents sent all three (an empty one counts as sent).
    if (!home.lastFeed.isNull() && !home.wakeUp.isNull() && !home.lastDiaperChange.isNull()) {
        auto* times = new QVBoxLayout;
        const QList<std::pair<UiKey, QString>> values = {{msgkey::ui::Label175, home.lastFeed},
                                                         {msgkey::ui::Label176, home.wakeUp},
                                                         {msgkey::ui::Label177, home.lastDiaperChange}};
        for (const auto& [key, value] : values) {
            auto* l = new QLabel(this);
            l->setTextFormat(Qt::RichText);
            l->setFont(Ui::font(21));
            l->setAlignment(Qt::AlignRight);
            l->setWordWrap(true);
            // The label is rich text, so both parts are escaped, or a "<" in them would be read as
            // markup. One arg() call puts both in together, so that a "%2" inside the first is not
            // replaced.
            l->setText(QStringLiteral("<b>%1:</b> %2").arg(ui(key).toHtmlEscaped(), OutsideText::shown(value).toHtmlEscaped()));
            times->addWidget(l);
            times_ << l;
        }
        top->addLayout(times, 1);
    } else {
        top->addStretch(1);
    }
    // No list and an empty list both leave note_ null, and the row is then not yellow.
    if (home.notes && !home.notes->isEmpty()) {
        const InfantCare& first = home.notes->first();
        note_ = careNoteLink(first.remarks, this);
        note_->installEventFilter(this);
        outer->addWidget(note_);
        yellow_ = userId > 0 && first.userId == userId;
    }
}

QStringList InfantCareHomeItem::timeLines() const
{
    QStringList out;
    for (QLabel* l : times_)
        out << l->text();
    return out;
}

bool InfantCareHomeItem::eventFilter(QObject* watched, QEvent* event)
{
    // The event goes to this row's own dispatcher, where the list container listens. That handler
    // empties the list, this row included, so nothing of the row is touched after it; returning
    // true ends the release here.
    if (watched == note_ && event->type() == QEvent::MouseButtonRelease) {
        EventDispatcher::of(this)->dispatch(InfantCareEvent(InfantCareEvent::SHOW_CHILD_NOTES, home_));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void InfantCareHomeItem::paintEvent(QPaintEvent*) { paintCareRow(this, yellow_); }

// ---- InfantCareListContainer

InfantCareListContainer::InfantCareListContainer(QWidget* parent) : QWidget(parent), box_(CareListRows::column(this)) {}

void InfantCareListContainer::clearLists()
{
    // A row may be the sender of what empties the list: it goes once its handler returned.
    for (InfantCareItem* row : std::exchange(rows_, {}))
        hideAndDelete(row);
    for (InfantCareHomeItem* row : std::exchange(homeRows_, {}))
        hideAndDelete(row);
    // The pointer is null afterwards, which showsEmptyText() relies on; deleting null does
    // nothing.
    delete std::exchange(empty_, nullptr);
}

void InfantCareListContainer::setItems(const std::optional<QList<InfantCare>>& items)
{
    clearLists();
    if (!items || items->isEmpty()) {
        empty_ = careEmptyLine(this);
        box_->addWidget(empty_);
        return;
    }
    if (children) {
        // Two passes put the homes with content first and keep the given order within each group:
        // empty A, full B, empty C, full D become B, D, A, C.
        QList<InfantCare> ordered;
        for (const InfantCare& r : *items)
            if (InfantCareHomeItem::hasContent(r))
                ordered << r;
        for (const InfantCare& r : *items)
            if (!InfantCareHomeItem::hasContent(r))
                ordered << r;
        for (const InfantCare& r : ordered) {
            ChildPtr child;
            for (const ChildPtr& c : *children)
                if (c && c->id == r.childId) {
                    child = c;
                    break;
                }
            auto* row = new InfantCareHomeItem(child, r, userId, this);
            EventDispatcher::of(row)->listen<InfantCareEvent>(
                InfantCareEvent::SHOW_CHILD_NOTES, this, [this](const InfantCareEvent& e) {
                    // The new event is built before the rows go, since `e` was raised by one of
                    // them.
                    const InfantCareEvent open(InfantCareEvent::GET_INFANT_CARE, e.record);
                    clearLists();
                    EventDispatcher::bubble(this, open);
                });
            box_->addWidget(row);
            homeRows_ << row;
        }
        return;
    }
    for (const InfantCare& r : *items)
        CareListRows::add<InfantCareItem, InfantCareEvent>(this, box_, rows_, r, userId, isToday, InfantCareEvent::READ);
}

// ---- InfantCareSummaryContainer

InfantCareSummaryContainer::InfantCareSummaryContainer(QWidget* parent) : QWidget(parent)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    auto* rule = new QWidget(this);
    rule->setFixedHeight(Ui::px(2));
    rule->setStyleSheet(QStringLiteral("background: #CCCCCC;"));
    box->addWidget(rule);
    list_ = new InfantCareListContainer(this);
    box->addWidget(list_);
    box->addStretch(1);
}

// Keeps a record when "is a home record" and "children are given" are both true or both false. Of
// one home, one note and one milk record, home mode keeps the home and day mode the other two.
// Without a list, `kept` stays empty and the no-records line shows.
void InfantCareSummaryContainer::setItems(const std::optional<QList<InfantCare>>& items)
{
    list_->clearLists();
    QList<InfantCare> kept;
    if (items)
        for (const InfantCare& r : *items)
            if ((r.category == MyConstants::HOME_INFANT) == list_->children.has_value())
                kept << r;
    list_->setItems(kept);
}
