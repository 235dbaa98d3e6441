#pragma once

#include "checklists/ChecklistListPanel.h"
#include "mvtr/MVTRRecords.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <optional>

// One checklist tile of the list: the title centred across 80% of it, the statistics button
// in the rest. A tap raises (bubbling) SELECT_CHECK_LIST, its button GET_CHECK_LISTS_STATISTICS.
class MVTRCheckListItem : public QWidget {
    Q_OBJECT
public:
    MVTRCheckListItem(const MVTRCheckList& checklist, bool tinted, QWidget* parent = nullptr);
    const MVTRCheckList& checkList() const { return checklist_; }
    bool tinted() const { return tinted_; }
    QAbstractButton* statisticsButton() const { return stats_; }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void raise(const QString& type);
    MVTRCheckList checklist_;
    bool tinted_;
    QAbstractButton* stats_;
};

// Sub-state 0: the class's checklists, two tiles to a row in a checkerboard.
class MVTRList : public ChecklistListPanel {
    Q_OBJECT
public:
    MVTRList(ViewBase* view, QWidget* group, int state);
    void setCheckLists(const std::optional<QList<MVTRCheckList>>& lists);
    void clearList() override;
    QList<MVTRCheckListItem*> tiles() const { return tiles_; }
    int rowCount() const { return int(rows_.size()); }

private:
    QList<QWidget*> rows_;
    QList<MVTRCheckListItem*> tiles_;
};
