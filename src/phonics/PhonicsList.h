#pragma once

#include "checklists/ChecklistListPanel.h"
#include "phonics/PhonicsRecords.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QAbstractButton;

// One month row: the month's name on the left, its checklists on the right, each title and
// its statistics button raising (bubbling) SELECT_CHECK_LIST or
// GO_TO_STATISTICS_SELECTION_PAGE with the month, its selected checklist the one tapped.
class PhonicsItem : public QWidget {
    Q_OBJECT
public:
    PhonicsItem(int no, const PhonicsMonth& month, QWidget* parent = nullptr);
    int no;
    const PhonicsMonth& phonicsMonth() const { return month_; }
    QList<QAbstractButton*> titleButtons() const { return titles_; }
    QList<QAbstractButton*> statisticsButtons() const { return stats_; }
    // Which cell is shaded: the right one on odd rows, the left one on even rows.
    bool rightShaded() const { return no % 2 == 1; }

private:
    void pick(int checklistId, const QString& type);
    PhonicsMonth month_;
    QList<QAbstractButton*> titles_;
    QList<QAbstractButton*> stats_;
};

// Sub-state 0: every month with its checklists.
class PhonicsList : public ChecklistListPanel {
    Q_OBJECT
public:
    PhonicsList(ViewBase* view, QWidget* group, int state);
    void setPhonicsMonthList(const std::optional<QList<PhonicsMonth>>& months);
    void clearList() override;
    QList<PhonicsItem*> rows() const { return rows_; }

private:
    QList<PhonicsItem*> rows_;
};
