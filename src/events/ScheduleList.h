#pragma once

#include "events/Schedule.h"
#include "events/ScheduleFilters.h"
#include "modules/PagedListPanel.h"
#include "view/ui/custom/rows/InboxContentBase.h"

#include <QHash>
#include <QImage>
#include <QStringList>

#include <functional>

class HeaderSelection;
class QLabel;

// A row of the calendar: the title (apostrophe runs as one), "Date" with the event's day, the
// bold face while unread, and at its end the event's picture in a 120 x 120 box when it has
// one (an empty box until it has loaded, or when it cannot load).
class ScheduleItem : public InboxContentBase {
    Q_OBJECT
public:
    explicit ScheduleItem(QWidget* parent = nullptr);
    // `thumbnail` is the loaded picture of the event's img, or null.
    void setSchedule(const Schedule& schedule, const QImage& thumbnail);
    const Schedule& schedule() const { return schedule_; }
    QLabel* pictureBox() const { return picture_; }
    void showThumbnail(const QImage& thumbnail);

    // img names a picture: neither empty, nor "null".
    static bool hasPicture(const Schedule& schedule);

private:
    Schedule schedule_;
    QLabel* picture_ = nullptr;
};

// The list panel of the events screen (state 0): the events the filter keeps, earliest first,
// under a heading per month, below the month strip (monthly mode) or the category strip
// (category mode). Each strip is built, with the names given at that moment, the first time
// its mode shows. The action area holds the button to the other mode. Raises ScheduleEvent on
// itself: FILTER_EVENTS when the teacher changes the filter or the mode, OPEN_EVENT with a
// tapped row's event (its unread mark cleared).
class ScheduleList : public PagedListPanel<Schedule> {
    Q_OBJECT
public:
    ScheduleList(ViewBase* view, QWidget* group, int state);

    void createHeader() override;
    // The names of the two strips (ALL first), kept for their first building.
    void initHeaderSelection(const QStringList& months, const QStringList& categories);
    // The mode and the filter shown, without raising anything (the mediator's set-up).
    void setFilterType(const QString& filterType);
    void setFilter(const QString& filter);
    const QString& filterType() const { return filterType_; }
    const QString& filter() const { return filter_; }
    // Another class's calendar: the strips are built again, with its months and categories,
    // when their mode shows next.
    void resetHeaders();
    // True when the model holds no event at all (the empty text says so).
    void setHasNoSchedules(bool none) { hasNoSchedules_ = none; }

    HeaderSelection* monthHeader() const { return monthHeader_; }
    HeaderSelection* categoryHeader() const { return categoryHeader_; }
    ImageButton* monthButton() const { return monthButton_; }
    ImageButton* categoryButton() const { return categoryButton_; }
    // The module's row of a row of the list (null for a heading or a row off screen).
    ScheduleItem* itemAt(int index);
    // The events of the rows, headings left out, in their order.
    QList<int> shownIds() const;

    // The heading of an event's month: the month's short name and the year; events without a
    // usable date go under "-".
    static QString monthHeading(const Schedule& schedule);

protected:
    bool mayShow(const Schedule& s) const override;
    QString searchText(const Schedule& s) const override { return s.title; }
    QString sortKey(const Schedule& s) const override;
    QString sectionOf(const Schedule& s) const override { return monthHeading(s); }
    QString emptyText() const override;
    QString noMatchText() const override { return emptyText(); }
    void onRowTapped(const Schedule& s, int index) override;
    void onPageAsked(int, int) override {}  // the calendar comes whole

private:
    void showMode();
    void chosen(const QString& filterType, const QString& filter);
    QImage thumbnailOf(const Schedule& s);

    QStringList months_;
    QStringList categories_;
    QString filterType_;
    QString filter_;
    ScheduleFilters::Matcher matcher_;
    bool hasNoSchedules_ = false;
    QWidget* headerArea_ = nullptr;
    HeaderSelection* monthHeader_ = nullptr;
    HeaderSelection* categoryHeader_ = nullptr;
    ImageButton* monthButton_ = nullptr;
    ImageButton* categoryButton_ = nullptr;
    QHash<QString, QImage> thumbnails_;  // img -> loaded picture, for the life of the panel
    QHash<QString, QObject*> loading_;   // img -> its load under way
};
