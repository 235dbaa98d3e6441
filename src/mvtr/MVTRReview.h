#pragma once

#include "checklists/ChecklistReviewPanel.h"
#include "mvtr/MVTRRecords.h"

#include <QList>

#include <optional>

class NumberSelectionGroup;

// Sub-state 9: a child's weakest key words, key phrases, high-frequency words and
// high-frequency phrases, from all checklists or one; a tapped tile raises SELECT_ITEM with it.
class MVTRReview : public ChecklistReviewPanel {
    Q_OBJECT
public:
    MVTRReview(ViewBase* view, QWidget* group, int state);
    // Result list i of MVTRCategory::ALL's order.
    void setReviewList(int i, const std::optional<QList<MVTR>>& items);
    void setKeyWords(const std::optional<QList<MVTR>>& items) { setReviewList(0, items); }
    void setKeyPhrases(const std::optional<QList<MVTR>>& items) { setReviewList(1, items); }
    void setHighFreqWords(const std::optional<QList<MVTR>>& items) { setReviewList(2, items); }
    void setHighFreqPhrases(const std::optional<QList<MVTR>>& items) { setReviewList(3, items); }
    NumberSelectionGroup* noOfKeyWordsList() const { return picker(0); }
    NumberSelectionGroup* noOfKeyPhrasesList() const { return picker(1); }
    NumberSelectionGroup* noOfHighFreqWordsList() const { return picker(2); }
    NumberSelectionGroup* noOfHighFreqPhrasesList() const { return picker(3); }

protected:
    void raiseUpdate() override;
    void raiseSelect(int list, int index) override;

private:
    QList<QList<MVTR>> items_{{}, {}, {}, {}};
};
