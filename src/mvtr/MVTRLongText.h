/*
 * Shows one long text with a row of reading marks and, when there is one, a second row for
 * writing; setMVTR gives it the item.
 */
#pragma once

#include "checklists/StarRating.h"
#include "mvtr/MVTRRatingPanel.h"
#include "mvtr/MVTRRecords.h"
#include "mvtr/MVTRStates.h"

#include <QLabel>

// Sub-states 5 and 6: a rhyme (stars for reading, hearts for writing) or a story (stars) in
// full.
class MVTRLongText : public MVTRRatingPanel {
    Q_OBJECT
public:
    MVTRLongText(ViewBase* view, QWidget* group, int state, bool rhyme);
    void setMVTR(const MVTR& item);
    QLabel* textLabel() const { return text_; }
    StarRating* readingRow() const { return reading_; }
    StarRating* writingRow() const { return writing_; }
    bool isRhyme() const { return rhyme_; }
    void openFlashCard() override;

protected:
    int backState() const override { return MVTRStates::SELECTION_STATE; }

private:
    void tap(StarRating* row, int mode, int score);
    bool rhyme_;
    QLabel* text_;
    StarRating* reading_;
    // Stays null unless the constructor makes a writing row, so users of writingRow() test it
    // first.
    StarRating* writing_ = nullptr;
};
