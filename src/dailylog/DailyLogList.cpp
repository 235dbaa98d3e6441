/*
 * Fills the day list's date bar and log rows, and turns what the user does in them into
 * DailyLogEvents dispatched on the list itself. Stepping the bar restarts the list and raises an
 * event with the new day; a row's button comes back through onAction and is raised with that row's
 * log. Nothing is loaded here: the listener fetches the day and then calls setCurrentSelectedDate,
 * which unlocks the bar again.
 */
#include "dailylog/DailyLogList.h"

#include "core/config/AppConfig.h"
#include "dailylog/DailyLogEvent.h"
#include "dailylog/DailyLogItem.h"
#include "view/ui/custom/bars/DateBar.h"

DailyLogList::DailyLogList(ViewBase* view, QWidget* group, int state)
    : PagedListPanel<DailyLog>(view, group, state, PAGE), bar_(new DateBar(this))
{
    setFillMode(FillMode::ReplaceInPlace);
    setDropsUnheld(true);
    bar_->setBounds(QDate(), QDate::currentDate());
    setHeaderWidget(bar_);
    connect(bar_, &DateBar::dateChanged, this, [this](const QDate& day) {
        // The direction is worked out before shownDay_ is overwritten: from 5 March to 4 March
        // gives GET_PREVIOUS_RECORD, to 6 March GET_NEXT_RECORD.
        const bool back = day < shownDay_;
        shownDay_ = day;
        restart();
        // Stays off until setCurrentSelectedDate is called for the loaded day, so a second step
        // cannot start before that.
        bar_->setNavigationEnabled(false);
        raise(back ? DailyLogEvent::GET_PREVIOUS_RECORD : DailyLogEvent::GET_NEXT_RECORD, std::nullopt,
              {{QStringLiteral("date"), day}});
    });
    setRows(
        [this]() -> QWidget* {
            auto* row = new DailyLogItem;
            row->onAction = [this](DailyLogItem::Action a, const DailyLog& log, int position) {
                keepOrForgetKeyword();
                switch (a) {
                case DailyLogItem::Action::Edit:
                    raise(DailyLogEvent::EDIT_DAILY_LOG, log);
                    break;
                case DailyLogItem::Action::Delete:
                    raise(DailyLogEvent::DELETE_LOG, log);
                    break;
                case DailyLogItem::Action::NewUpdate:
                    raise(DailyLogEvent::NEW_LOG_UPDATE, log, {}, position);
                    break;
                case DailyLogItem::Action::EditUpdate:
                    raise(DailyLogEvent::EDIT_DAILY_LOG_UPDATE, log, {}, position);
                    break;
                }
            };
            return row;
        },
        [this](QWidget* w, const QVariant& item, int) {
            // The cast holds because the maker above creates nothing but DailyLogItem rows.
            auto* row = static_cast<DailyLogItem*>(w);
            row->setTeacherId(teacherId_);
            row->setToday(QDate::currentDate());
            row->setLog(item.value<DailyLog>());
        });
    rowList()->setRowsSizedByContent(true);
    setRowsKeyedByRecord();
}

void DailyLogList::createHeader()
{
    createListHeader([this] { raise(DailyLogEvent::NEW_LOG); });
}

void DailyLogList::setCurrentSelectedDate(const QDate& day)
{
    // The upper bound is set again on each call, since midnight may have passed since the list was
    // built.
    bar_->setBounds(QDate(), QDate::currentDate());
    bar_->setDate(day);
    shownDay_ = bar_->date();
    bar_->setNavigationEnabled(true);
}

QDate DailyLogList::currentSelectedDate() const { return bar_->date(); }

DailyLogItem* DailyLogList::rowAt(int index) { return static_cast<DailyLogItem*>(rowList()->rowWidgetAt(index)); }

QString DailyLogList::searchText(const DailyLog& log) const
{
    // The line break keeps a one-line keyword from matching across the end of one text and the
    // start of the next.
    QString text = log.content;
    for (const DailyLogUpdate& u : log.updates)
        text += QLatin1Char('\n') + u.content;
    return text;
}

QString DailyLogList::emptyText() const { return AppConfig::sys(msgkey::sys::Text17); }

QString DailyLogList::noMatchText() const { return AppConfig::sys(msgkey::sys::Text10); }

void DailyLogList::onPageAsked(int offset, int limit)
{
    raise(DailyLogEvent::GET_LISTS, std::nullopt, {{QStringLiteral("offset"), offset}, {QStringLiteral("limit"), limit}});
}

void DailyLogList::raise(const QString& type, const std::optional<DailyLog>& log, const QVariantMap& vars, int id)
{
    DailyLogEvent e(type, log, vars);
    e.id = id;
    EventDispatcher::of(this)->dispatch(e);
}
