#pragma once

#include "checklists/ItemGrid.h"
#include "mvtr/MVTRRecords.h"

#include <QList>
#include <QWidget>

// One section of a checklist: its title and its items, a grid of five columns or, for
// section 6, one full-width row per item. A tap raises (bubbling) SELECT_ITEM with the
// section and the item.
class MVTRSectionItem : public QWidget {
    Q_OBJECT
public:
    MVTRSectionItem(const MVTRSection& section, int width, QWidget* parent = nullptr);
    const MVTRSection& section() const { return section_; }
    ItemGrid* grid() const { return grid_; }
    bool isRows() const { return section_.id == 6; }
    // Every item black, then each coloured by the child's last matching record.
    void colour(const QList<MVTRScore>& childScores);

private:
    MVTRSection section_;
    ItemGrid* grid_;
};
