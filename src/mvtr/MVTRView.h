#pragma once

#include "checklists/ChecklistCommentPanel.h"
#include "checklists/ChecklistListPanel.h"
#include "checklists/ChecklistRatingPanel.h"
#include "checklists/ChecklistReviewPanel.h"
#include "checklists/ChecklistSheet.h"
#include "checklists/ChecklistStatisticsPanel.h"
#include "checklists/FlashCardPopup.h"
#include "checklists/ItemGrid.h"
#include "classes/Child.h"
#include "modules/ModuleScreen.h"
#include "mvtr/MVTREvent.h"
#include "mvtr/MVTRRecords.h"
#include "view/ui/custom/base/ViewPanel.h"
#include "view/ui/custom/buttons/ImageButton.h"

#include <QPointer>

#include <optional>

#include "checklists/ItemSound.h"
#include "checklists/StarRating.h"
#include "checklists/StatisticsPane.h"

#include <QAbstractButton>
#include <QLabel>
#include <QVBoxLayout>

class NumberSelectionGroup;

// The MVTR screen's sub-states.
struct MVTRStates {
    static constexpr int LIST_STATE = 0;
    static constexpr int SELECTION_STATE = 1;
    static constexpr int COMMENT_STATE = 2;
    static constexpr int SPEECH_STATE = 3;
    static constexpr int WRITING_STATE = 4;
    static constexpr int RHYME_STATE = 5;
    static constexpr int STORY_STATE = 6;
    static constexpr int STATISTICS_STATE = 7;
    static constexpr int STATISTICS_MVTR_DETAILS_STATE = 8;
    static constexpr int REVIEW_STATE = 9;
};

// The Chinese face of the items' text.
QString mvtrChineseFont();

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

// Sub-state 1: the checklist sheet.
class MVTRSelection : public ChecklistSheetOf<MVTREvent> {
    Q_OBJECT
public:
    MVTRSelection(ViewBase* view, QWidget* group, int state);
    void setCheckList(const MVTRCheckList& checklist);
    void setScores(const std::optional<QList<MVTRScore>>& scores);
    void setChildStatistics(const std::optional<MVTRChildStatistics>& stats);
    QList<MVTRSectionItem*> sections() const { return sections_; }
    QList<ItemGrid*> statisticsGrids() const { return statsGrids_; }
    double pieShare(int childId) const override;

protected:
    int checklistId() const override { return checklist_.id; }
    QString reportBase() const override;
    void buildItems() override;
    void colourItems() override;
    void setItemsTappable(bool on) override;
    bool commentBeforeLast() const override { return true; }

private:
    MVTRCheckList checklist_;
    std::optional<QList<MVTRScore>> scores_;
    QList<MVTRSectionItem*> sections_;
    QList<ItemGrid*> statsGrids_;
};

// Sub-state 2: the chosen child's comment on the checklist.
class MVTRComment : public ChecklistCommentPanel {
    Q_OBJECT
public:
    MVTRComment(ViewBase* view, QWidget* group, int state);
    void setCheckList(const MVTRCheckList& checklist);
    // The held comment (copied) or none.
    void setCheckListComment(const MVTRChecklistComment* comment)
    {
        setComment(comment ? std::optional<MVTRChecklistComment>(*comment) : std::nullopt);
    }

protected:
    void raiseSave(const QString& text) override;

private:
    MVTRCheckList checklist_;
};

// What the MVTR rating screens add: the band's heading and the hint button playing the
// item's pinyin recording.
class MVTRRatingPanel : public ChecklistRatingPanel {
    Q_OBJECT
public:
    MVTRRatingPanel(ViewBase* view, QWidget* group, int state);
    // The band: the checklist's title, " - " and the section's name; none hides it.
    void setHeading(const std::optional<MVTRCheckList>& checklist, const std::optional<MVTRSection>& section);
    QAbstractButton* hintButton() const { return soundButton(); }
    const std::optional<MVTR>& item() const { return item_; }

protected:
    bool hasSound() const override { return item_ && !item_->pinyinAudio.isEmpty(); }
    // Shows another item: its sound goes and the hint button is on again.
    void takeItem(const MVTR& item);
    std::optional<MVTR> item_;
};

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
    StarRating* writing_ = nullptr;
};

// Sub-state 7: the checklist's sections, fetched with their class statistics at each showing;
// a tapped item opens its statistics.
class MVTRChecklistsStatistics : public ViewPanel {
    Q_OBJECT
public:
    MVTRChecklistsStatistics(ViewBase* view, QWidget* group, int state);
    void createHeader() override;
    void setCheckList(const MVTRCheckList& checklist);
    void createSelections();
    void clearList();
    QList<MVTRSectionItem*> sections() const { return sections_; }

private:
    MVTRCheckList checklist_;
    QLabel* band_;
    QVBoxLayout* listBox_;
    QList<MVTRSectionItem*> sections_;
};

// Sub-state 8: one item's class statistics: the item, the three pies with their percentages
// and the names by score; the arrows (not for a rhyme or a story) step through the section.
class MVTRStatisticsDetailsView : public ChecklistStatisticsPanel {
    Q_OBJECT
public:
    MVTRStatisticsDetailsView(ViewBase* view, QWidget* group, int state);
    void setHeading(const MVTRCheckList& checklist, const MVTRSection& section);
    void setMVTR(const MVTR& item);

protected:
    void raisePrevious() override;
    void raiseNext() override;
};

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
    MVTRLongText* mvtrRhyme() const { return panel<MVTRLongText>(MVTRStates::RHYME_STATE); }
    MVTRLongText* mvtrStory() const { return panel<MVTRLongText>(MVTRStates::STORY_STATE); }
    MVTRChecklistsStatistics* mvtrStatistics() const { return panel<MVTRChecklistsStatistics>(MVTRStates::STATISTICS_STATE); }
    MVTRStatisticsDetailsView* mvtrStatisticsDetails() const
    {
        return panel<MVTRStatisticsDetailsView>(MVTRStates::STATISTICS_MVTR_DETAILS_STATE);
    }
    MVTRReview* mvtrReview() const { return panel<MVTRReview>(MVTRStates::REVIEW_STATE); }
};
