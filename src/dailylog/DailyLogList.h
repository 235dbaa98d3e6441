#pragma once

#include "dailylog/DailyLog.h"
#include "modules/PagedListPanel.h"

#include <QDate>

class DailyLogItem;
class DateBar;

// The day list of the daily log (state 0): the logs of the shown day and class as the cache
// holds them, latest posted first, thirty a page, searched in their texts and their updates'
// texts, with the date bar above. A changed log gets a fresh row in its place, a log posted
// after the top row's goes on top, and a log the day's read no longer holds loses its row.
// Raises DailyLogEvent on itself: GET_LISTS (offset, limit) at the end of the list, NEW_LOG,
// GET_PREVIOUS_RECORD / GET_NEXT_RECORD (searchVars "date": the day stepped to, by calendar
// day), and its rows' EDIT_DAILY_LOG, DELETE_LOG, NEW_LOG_UPDATE and EDIT_DAILY_LOG_UPDATE (id:
// the update's position).
class DailyLogList : public PagedListPanel<DailyLog> {
    Q_OBJECT
public:
    static constexpr int PAGE = 30;
    DailyLogList(ViewBase* view, QWidget* group, int state);

    void createHeader() override;
    void setTeacherId(int id) { teacherId_ = id; }
    // The day shown; the bar's buttons come back with it.
    void setCurrentSelectedDate(const QDate& day);
    QDate currentSelectedDate() const;
    DateBar* dateBar() const { return bar_; }
    DailyLogItem* rowAt(int index);

protected:
    bool mayShow(const DailyLog&) const override { return true; }
    QString searchText(const DailyLog& log) const override;
    QString sortKey(const DailyLog& log) const override { return log.datetime; }
    QString emptyText() const override;
    QString noMatchText() const override;
    void onRowTapped(const DailyLog&, int) override {}
    void onPageAsked(int offset, int limit) override;

private:
    void raise(const QString& type, const std::optional<DailyLog>& log = std::nullopt, const QVariantMap& vars = {}, int id = 0);
    DateBar* bar_;
    QDate shownDay_;
    int teacherId_ = 0;
};
