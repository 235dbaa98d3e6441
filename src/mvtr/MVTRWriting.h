#pragma once

#include "checklists/FlashCardPopup.h"
#include "checklists/StarRating.h"
#include "classes/Child.h"
#include "mvtr/MVTRRecords.h"
#include "view/ui/custom/base/ViewPanel.h"

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

// One row of the writing screen: the item's title and its own three stars.
class MVTRWritingItem : public QWidget {
    Q_OBJECT
public:
    MVTRWritingItem(const MVTR& item, QWidget* parent = nullptr);
    const MVTR& mvtr() const { return item_; }
    StarRating* stars() const { return stars_; }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

signals:
    void scored(int score);
    void tapped();

private:
    MVTR item_;
    StarRating* stars_;
};

// Sub-state 4: every item of a writing section, each with its stars (mode 2).
class MVTRWriting : public ViewPanel {
    Q_OBJECT
public:
    MVTRWriting(ViewBase* view, QWidget* group, int state);
    void createHeader() override;
    void setHeading(const MVTRCheckList& checklist, const MVTRSection& section);
    void setChild(const ChildPtr& child);
    QList<MVTRWritingItem*> rows() const { return rows_; }
    FlashCardPopup* flashCardPopup() const { return card_; }

private:
    QLabel* band_;
    QLabel* photo_;
    QLabel* name_;
    QVBoxLayout* rowsBox_;
    QList<MVTRWritingItem*> rows_;
    QPointer<FlashCardPopup> card_;
};
