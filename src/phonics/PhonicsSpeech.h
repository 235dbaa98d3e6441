#pragma once

#include "checklists/ChecklistRatingPanel.h"
#include "phonics/PhonicsRecords.h"
#include "phonics/PhonicsStates.h"

#include <QString>

#include <optional>

// Sub-state 3: one child and one item in large letters, its sound, three stars and the
// steps to the previous and next item; the title opens the flash card.
class PhonicsSpeech : public ChecklistRatingPanel {
    Q_OBJECT
public:
    PhonicsSpeech(ViewBase* view, QWidget* group, int state);
    void setPhonicsMonth(const std::optional<PhonicsMonth>& month);
    void setPhonics(const Phonics& item);
    void setScore(int score);
    void openFlashCard() override;

    static int titleSize(const QString& title) { return title.size() >= 8 ? 80 : 100; }
    static int cardSize(const QString& title) { return title.size() > 6 ? 150 : 275; }

    const std::optional<Phonics>& item() const { return item_; }

protected:
    bool hasSound() const override { return item_ && !item_->soundUrl.isEmpty(); }
    int backState() const override { return month_ ? PhonicsStates::SELECTION_STATE : PhonicsStates::REVIEW_STATE; }
    void raisePrevious() override;
    void raiseNext() override;
    void raiseScore(int score) override;

private:
    std::optional<PhonicsMonth> month_;
    std::optional<Phonics> item_;
};
