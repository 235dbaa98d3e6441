/*
 * Gives typed access to the panels of a ModuleScreen. Each accessor passes a PhonicsStates value
 * and the panel class expected under it to panel(), and hands back the resulting pointer. The
 * class keeps no panel pointers of its own, so every call does the lookup again.
 */
#pragma once

#include "modules/ModuleScreen.h"
#include "phonics/PhonicsClassStatistics.h"
#include "phonics/PhonicsComment.h"
#include "phonics/PhonicsList.h"
#include "phonics/PhonicsReview.h"
#include "phonics/PhonicsSelection.h"
#include "phonics/PhonicsSpeech.h"
#include "phonics/PhonicsStates.h"
#include "phonics/PhonicsStatisticsSelection.h"

// The phonics screen: the month list and the six sub-screens it leads to.
class PhonicsView : public ModuleScreen {
    Q_OBJECT
public:
    explicit PhonicsView(QWidget* parent = nullptr);
    // State and type have to be changed together: the state is an ordinary argument, so the
    // compiler cannot tell that it belongs to the class named in the template argument.
    PhonicsList* phonicsList() const { return panel<PhonicsList>(PhonicsStates::LIST_STATE); }
    PhonicsSelection* phonicsSelection() const { return panel<PhonicsSelection>(PhonicsStates::SELECTION_STATE); }
    PhonicsComment* phonicsComment() const { return panel<PhonicsComment>(PhonicsStates::COMMENT_STATE); }
    PhonicsSpeech* phonicsSpeech() const { return panel<PhonicsSpeech>(PhonicsStates::SPEECH_STATE); }
    PhonicsStatisticsSelection* phonicsStatisticsSelection() const
    {
        return panel<PhonicsStatisticsSelection>(PhonicsStates::STATISTICS_SELECTION_STATE);
    }
    PhonicsClassStatistics* phonicsClassStatistics() const
    {
        return panel<PhonicsClassStatistics>(PhonicsStates::CLASS_STATISTICS_STATE);
    }
    PhonicsReview* phonicsReview() const { return panel<PhonicsReview>(PhonicsStates::REVIEW_STATE); }
};
