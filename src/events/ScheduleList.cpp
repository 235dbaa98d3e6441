/*
 * Shows the calendar's events in a list whose strip and action button switch between monthly and
 * category filtering. The mode and filter are two strings, and the matcher that decides which rows
 * stay is built again from both whenever either one changes. A choice made on a strip or button
 * passes through one method, which updates the panel first and then raises an event without data,
 * so listeners read the filter from the panel. Strips and picture boxes are made only when first
 * needed. Row pictures are loaded once per image address and shared between rows.
 */
#include "events/ScheduleList.h"

#include "core/config/AppConfig.h"
#include "core/files/FileEvent.h"
#include "core/files/FileLoader.h"
#include "core/util/DateTimeManager.h"
#include "core/util/ScreenManager.h"
#include "core/util/StringManager.h"
#include "events/ScheduleEvent.h"
#include "events/ScheduleFilters.h"
#include "inbox/InboxType.h"
#include "view/ui/custom/bars/HeaderSelection.h"
#include "view/ui/custom/base/ElidedLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int PICTURE_SIDE = 120;
}

// ---- ScheduleItem

ScheduleItem::ScheduleItem(QWidget* parent) : InboxContentBase(false, parent) {}

bool ScheduleItem::hasPicture(const Schedule& s)
{
    const QString img = s.img.trimmed();
    return !img.isEmpty() && img != QLatin1String("null");
}

// Can be called again with another event. The picture box is made for the first event that has a
// picture, then kept and only hidden for events without one, so hGroup never gets a second box.
void ScheduleItem::setSchedule(const Schedule& s, const QImage& thumbnail)
{
    schedule_ = s;
    setRead(s.isNew);
    titleLabel->setText(StringManager::removeMultipleSingleQoutes(s.title));
    dateLabel->setText(DateTimeManager::formatInboxDate(InboxType::EVENTS, s.at(), false));
    if (hasPicture(s) && !picture_) {
        picture_ = new QLabel(this);
        const int side = ScreenManager::px(PICTURE_SIDE);
        picture_->setFixedSize(side, side);
        picture_->setAlignment(Qt::AlignCenter);
        hGroup->addWidget(picture_);
    }
    if (picture_) {
        picture_->setVisible(hasPicture(s));
        showThumbnail(thumbnail);
    }
}

// Does nothing for a row that never had a picture. A null image clears the box, so the picture of
// an event shown earlier does not stay behind.
void ScheduleItem::showThumbnail(const QImage& thumbnail)
{
    if (!picture_)
        return;
    if (thumbnail.isNull()) {
        picture_->clear();
        return;
    }
    // Fitted inside the box, its shape kept.
    picture_->setPixmap(QPixmap::fromImage(thumbnail.scaled(picture_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// ---- ScheduleList

ScheduleList::ScheduleList(ViewBase* view, QWidget* group, int state) : PagedListPanel<Schedule>(view, group, state)
{
    setSortOrder(SortOrder::OldestFirst);
    setSectioned(true);
    // The first function makes an empty row and the second fills it. The static_cast holds because
    // the first makes nothing but ScheduleItem.
    setRows([]() -> QWidget* { return new ScheduleItem; },
            [this](QWidget* w, const QVariant& item, int index) {
                auto* row = static_cast<ScheduleItem*>(w);
                const Schedule s = item.value<Schedule>();
                row->no = index + 1;
                row->setSchedule(s, thumbnailOf(s));
                // Positions 1, 3, 5 ... are shaded.
                if (row->no % 2 == 1)
                    row->setToDark();
                else
                    row->setToNormal();
            });
    // The area exists from the start, still empty, so that setFilterType can add a strip to its
    // layout at any later time.
    headerArea_ = new QWidget(this);
    auto* box = new QVBoxLayout(headerArea_);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    setHeaderWidget(headerArea_);
}

// The buttons are made and connected on the first call only; a second connection would raise the
// filter event twice for one click. The mode and the empty text are brought up to date on each
// call.
void ScheduleList::createHeader()
{
    parentView()->addMainMenuButton();
    if (!monthButton_) {
        monthButton_ = new ImageButton(QStringLiteral("Month"), this);
        categoryButton_ = new ImageButton(QStringLiteral("Category"), this);
        monthButton_->hide();
        categoryButton_->hide();
        connect(categoryButton_, &QAbstractButton::clicked, this, [this] {
            // The category strip's chosen item, else its first (the ALL label: "0").
            QString name = categoryHeader_ ? categoryHeader_->item() : QString();
            if (name.isEmpty())
                name = categoryHeader_ && !categoryHeader_->items().isEmpty() ? categoryHeader_->items().constFirst()
                                                                              : categories_.value(0);
            chosen(ScheduleFilterType::CATEGORY, QString::number(Schedule::categoryIdByName(name)));
        });
        // Before the month strip is built there is no chosen name, so the button opens monthly
        // mode with ALL. Otherwise the name is turned into its month number as text, the form
        // setFilter reads back.
        connect(monthButton_, &QAbstractButton::clicked, this, [this] {
            const QString name = monthHeader_ ? monthHeader_->item() : QString();
            const bool all = name.isEmpty() || name == Schedule::allLabel();
            chosen(ScheduleFilterType::MONTHLY,
                   all ? Schedule::allLabel() : QString::number(DateTimeManager::getShortMonthId(name)));
        });
    }
    showMode();
    // The empty text waits until a mode has been set and no spinner is up, so it does not show
    // while a load is still running.
    if (rowCount() == 0 && !parentView()->statusSpinner() && !filterType_.isEmpty())
        parentView()->showResultLabel(emptyText());
}

// Strips already built keep their old names; new ones take effect only after resetHeaders.
void ScheduleList::initHeaderSelection(const QStringList& months, const QStringList& categories)
{
    months_ = months;
    categories_ = categories;
}

void ScheduleList::resetHeaders()
{
    // The pointers must be null afterwards, as setFilterType builds a strip only where it finds
    // none.
    delete monthHeader_;
    monthHeader_ = nullptr;
    delete categoryHeader_;
    categoryHeader_ = nullptr;
}

// Until setFilter follows, the matcher joins the new mode with the old mode's filter, so a change
// of mode needs both calls before the rows are filled.
void ScheduleList::setFilterType(const QString& filterType)
{
    filterType_ = filterType;
    matcher_ = ScheduleFilters::Matcher(filterType_, filter_);
    const bool monthly = filterType == ScheduleFilterType::MONTHLY;
    // A reference to the member pointer, so that the strip built below is stored in the right one.
    // A type that is neither monthly nor category also lands on the category member, but the next
    // test keeps it from building anything.
    HeaderSelection*& strip = monthly ? monthHeader_ : categoryHeader_;
    if (!strip && (monthly || filterType == ScheduleFilterType::CATEGORY)) {
        strip = new HeaderSelection(headerArea_);
        strip->setItems(monthly ? months_ : categories_);
        headerArea_->layout()->addWidget(strip);
        connect(strip, &HeaderSelection::itemClick, this, [this, monthly] {
            if (monthly) {
                const QString name = monthHeader_->item();
                chosen(ScheduleFilterType::MONTHLY,
                       name == Schedule::allLabel() ? name : QString::number(DateTimeManager::getShortMonthId(name)));
            } else {
                chosen(ScheduleFilterType::CATEGORY, QString::number(Schedule::categoryIdByName(categoryHeader_->item())));
            }
        });
    }
    showMode();
}

// Moves the strip's mark to match and raises no event itself. In monthly mode a filter of "3"
// becomes index 2, the third name in the comma-separated label. A number outside the list gives an
// empty name.
void ScheduleList::setFilter(const QString& filter)
{
    filter_ = filter;
    matcher_ = ScheduleFilters::Matcher(filterType_, filter_);
    if (filterType_ == ScheduleFilterType::MONTHLY && monthHeader_) {
        const QStringList names = AppConfig::ui(msgkey::ui::Label41).split(QLatin1Char(','));
        const int month = filter.toInt();
        monthHeader_->setItem(filter == Schedule::allLabel() ? filter : names.value(month - 1));
    } else if (filterType_ == ScheduleFilterType::CATEGORY && categoryHeader_) {
        categoryHeader_->setItem(Schedule::categoryName(filter.toInt()));
    }
}

// The strips follow the mode at any time, but the action area belongs to the parent view, so only
// the current panel may change it. It is given the button of the other mode, or none while no mode
// is set.
void ScheduleList::showMode()
{
    const bool monthly = filterType_ == ScheduleFilterType::MONTHLY;
    const bool category = filterType_ == ScheduleFilterType::CATEGORY;
    if (monthHeader_)
        monthHeader_->setVisible(monthly);
    if (categoryHeader_)
        categoryHeader_->setVisible(category);
    if (!monthButton_ || !isCurrent())
        return;
    if (monthly)
        parentView()->setActionContent({categoryButton_});
    else if (category)
        parentView()->setActionContent({monthButton_});
    else
        parentView()->setActionContent({});
}

// Both values must be in place before the event goes out, because it carries neither of them. The
// mode is set first, as setFilter marks the item in the strip of the current mode.
void ScheduleList::chosen(const QString& filterType, const QString& filter)
{
    if (filterType != filterType_)
        setFilterType(filterType);
    setFilter(filter);
    EventDispatcher::of(this)->dispatch(ScheduleEvent(ScheduleEvent::FILTER_EVENTS));
}

ScheduleItem* ScheduleList::itemAt(int index) { return static_cast<ScheduleItem*>(rowWidget(index)); }

QList<int> ScheduleList::shownIds() const
{
    QList<int> ids;
    for (int i = 0; i < rowList()->count(); ++i)
        if (!isHeadingAt(i))
            ids << recordAt(i).id;
    return ids;
}

QString ScheduleList::monthHeading(const Schedule& s)
{
    const QDateTime& at = s.at();
    const int month = s.month();
    if (!at.isValid() || month == 0)
        return QStringLiteral("-");
    return DateTimeManager::monthYearText(month, at.date().year());
}

bool ScheduleList::mayShow(const Schedule& s) const { return matcher_.keeps(s); }

// Adding 2^50 keeps times before 1970 positive, since a minus sign would break the text order. One
// second before 1970 gives 1125899906841624 and one second after gives 1125899906843624, both 16
// digits. "~" comes after every digit.
QString ScheduleList::sortKey(const Schedule& s) const
{
    // Time as fixed-width text, so that the text order is the time order; no date sorts last.
    const QDateTime& at = s.at();
    return at.isValid() ? QStringLiteral("%1").arg(at.toMSecsSinceEpoch() + (qint64(1) << 50), 16, 10, QLatin1Char('0'))
                        : QStringLiteral("~");
}

// A calendar without events has its own text, which goes before the two that depend on the mode.
QString ScheduleList::emptyText() const
{
    if (hasNoSchedules_)
        return AppConfig::sys(msgkey::sys::Text102);
    return AppConfig::sys(filterType_ == ScheduleFilterType::CATEGORY ? msgkey::sys::Text21 : msgkey::sys::Text20);
}

// Works on a copy, as the row's event is const. The unread mark is cleared in the list before the
// event is raised, and the listener gets the event already marked read.
void ScheduleList::onRowTapped(const Schedule& s, int index)
{
    Schedule shown = s;
    if (shown.isNew) {
        shown.isNew = false;
        replaceRowAt(index, shown);
    }
    EventDispatcher::of(this)->dispatch(ScheduleEvent(ScheduleEvent::OPEN_EVENT, shown));
}

// Returns the picture at once if it is known. Otherwise it starts one load and returns null, and
// the rows are filled when the load ends. Events with the same trimmed img share that load.
QImage ScheduleList::thumbnailOf(const Schedule& s)
{
    if (!ScheduleItem::hasPicture(s))
        return {};
    const QString img = s.img.trimmed();
    if (const auto it = thumbnails_.constFind(img); it != thumbnails_.constEnd())
        return *it;
    if (loading_.contains(img))
        return {};
    auto* loader = new FileLoader(this);
    // Entered before load() is called, so that rows asking for the same picture in the meantime do
    // not start another load.
    loading_.insert(img, loader);
    const int side = ScreenManager::px(PICTURE_SIDE);
    loader->setDecodeSize(QSize(side, side));
    const auto done = [this, img, loader](const QImage& picture) {
        loading_.remove(img);
        loader->deleteLater();
        // A failed load leaves the box empty (and is not tried again while the panel lives).
        thumbnails_.insert(img, picture);
        if (picture.isNull())
            return;
        // Rows are looked up by img when the load ends, not remembered from its start, because
        // they may show other events by then. itemAt gives null for headings and rows off screen.
        for (int i = 0; i < rowList()->count(); ++i)
            if (ScheduleItem* row = itemAt(i); row && row->schedule().img.trimmed() == img)
                row->showThumbnail(picture);
    };
    loader->listen<FileEvent>(FileEvent::FILE_LOAD_COMPLETE, this, [done](const FileEvent& e) { done(e.data.value<QImage>()); });
    loader->listen<FileEvent>(FileEvent::FILE_LOAD_ERROR, this, [done](const FileEvent&) { done(QImage()); });
    loader->load(img, false, true);
    // Gives the picture straight away if the load ended inside load(), and a null image if it is
    // still running.
    return thumbnails_.value(img);
}
