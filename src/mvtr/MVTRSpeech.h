#pragma once

#include "mvtr/MVTRRatingPanel.h"
#include "mvtr/MVTRRecords.h"
#include "mvtr/MVTRStates.h"

// Sub-state 3: one word or phrase, large, its stars and the steps to the previous and next
// item of the section or the review list.
class MVTRSpeech : public MVTRRatingPanel {
    Q_OBJECT
public:
    MVTRSpeech(ViewBase* view, QWidget* group, int state);
    void setMVTR(const MVTR& item);
    void setScore(int score);
    void openFlashCard() override;
    // Whether a checklist is shown (not the review).
    void setFromChecklist(bool on) { fromChecklist_ = on; }

protected:
    int backState() const override { return fromChecklist_ ? MVTRStates::SELECTION_STATE : MVTRStates::REVIEW_STATE; }
    void raisePrevious() override;
    void raiseNext() override;
    void raiseScore(int score) override;

private:
    bool fromChecklist_ = true;
};
