/*
 * Gives callers typed access to the panels of one module screen. Each accessor pairs a constant of
 * MVTRStates with a panel class and passes both to the inherited panel template, so this class
 * holds no panel pointers of its own. State and class must be changed together, since the pairing
 * is written down only in the accessor.
 */
#pragma once

#include "modules/ModuleScreen.h"
#include "mvtr/MVTRChecklistsStatistics.h"
#include "mvtr/MVTRComment.h"
#include "mvtr/MVTRList.h"
#include "mvtr/MVTRLongText.h"
#include "mvtr/MVTRReview.h"
#include "mvtr/MVTRSelection.h"
#include "mvtr/MVTRSpeech.h"
#include "mvtr/MVTRStates.h"
#include "mvtr/MVTRStatisticsDetailsView.h"
#include "mvtr/MVTRWriting.h"

// The MVTR screen: the checklist list and the sub-screens it leads to.
class MVTRView : public ModuleScreen {
    Q_OBJECT
public:
    explicit MVTRView(QWidget* parent = nullptr);
    MVTRList* mvtrList() const { return panel<MVTRList>(MVTRStates::LIST_STATE); }
    MVTRSelection* mvtrSelection() const { return panel<MVTRSelection>(MVTRStates::SELECTION_STATE); }
    MVTRComment* mvtrComment() const { return panel<MVTRComment>(MVTRStates::COMMENT_STATE); }
    MVTRSpeech* mvtrSpeech() const { return panel<MVTRSpeech>(MVTRStates::SPEECH_STATE); }
    MVTRWriting* mvtrWriting() const { return panel<MVTRWriting>(MVTRStates::WRITING_STATE); }
    // Rhyme and story share the MVTRLongText class, so only the state constant tells the two
    // panels apart.
    MVTRLongText* mvtrRhyme() const { return panel<MVTRLongText>(MVTRStates::RHYME_STATE); }
    MVTRLongText* mvtrStory() const { return panel<MVTRLongText>(MVTRStates::STORY_STATE); }
    MVTRChecklistsStatistics* mvtrStatistics() const { return panel<MVTRChecklistsStatistics>(MVTRStates::STATISTICS_STATE); }
    MVTRStatisticsDetailsView* mvtrStatisticsDetails() const
    {
        return panel<MVTRStatisticsDetailsView>(MVTRStates::STATISTICS_MVTR_DETAILS_STATE);
    }
    MVTRReview* mvtrReview() const { return panel<MVTRReview>(MVTRStates::REVIEW_STATE); }
};
