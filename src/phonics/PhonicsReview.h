/*
 * Declares the review panel, which keeps its own copy of the sounds and words it shows so that a
 * tapped index can be turned back into an item. The setters replace these copies, and
 * raiseSelect() picks from them.
 */
#pragma once

#include "checklists/ChecklistReviewPanel.h"
#include "phonics/PhonicsRecords.h"

#include <QList>

#include <optional>

class ItemGrid;
class NumberSelectionGroup;

// Sub-state 6: a child's weakest sounds and words, from all checklists or one.
class PhonicsReview : public ChecklistReviewPanel {
    Q_OBJECT
public:
    PhonicsReview(ViewBase* view, QWidget* group, int state);
    void setSounds(const std::optional<QList<Phonics>>& items);
    void setWords(const std::optional<QList<Phonics>>& items);
    // List 0 is the sounds and list 1 the words, for pickers, grids and raiseSelect() alike.
    NumberSelectionGroup* noOfSoundList() const { return picker(0); }
    NumberSelectionGroup* noOfWordList() const { return picker(1); }
    ItemGrid* soundGrid() const { return grid(0); }
    ItemGrid* wordGrid() const { return grid(1); }
    const std::optional<Phonics>& selectedPhonic() const { return selected_; }

protected:
    void raiseUpdate() override;
    void raiseSelect(int list, int index) override;

private:
    std::optional<QList<Phonics>> soundItems_;
    std::optional<QList<Phonics>> wordItems_;
    // The last item tapped; listeners read it through selectedPhonic(), as the event carries no
    // item.
    std::optional<Phonics> selected_;
};
