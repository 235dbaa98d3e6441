#pragma once

#include "classes/Child.h"
#include "modules/ModuleScreen.h"
#include "phonics/PhonicsEvent.h"
#include "phonics/PhonicsRecords.h"
#include "checklists/SentChecklist.h"
#include "view/ui/custom/base/ViewPanel.h"

#include <QHash>
#include <QPointer>
#include <QTimer>

#include <optional>

#include "checklists/ChecklistCommentPanel.h"
#include "checklists/ChecklistListPanel.h"
#include "checklists/ChecklistRatingPanel.h"
#include "checklists/ChecklistReviewPanel.h"
#include "checklists/ChecklistSheet.h"
#include "checklists/ChecklistStatisticsPanel.h"
#include "checklists/CommentBox.h"
#include "checklists/FlashCardPopup.h"
#include "checklists/ItemGrid.h"
#include "checklists/ReportControls.h"
#include "view/ui/custom/buttons/ImageButton.h"

class ChildItem;
class ItemSound;
class NumberSelectionGroup;
class QAbstractButton;
class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QVBoxLayout;
class StarRating;
class StatisticsPane;

// The phonics screen's sub-states.
struct PhonicsStates {
    static constexpr int LIST_STATE = 0;
    static constexpr int SELECTION_STATE = 1;
    static constexpr int COMMENT_STATE = 2;
    static constexpr int SPEECH_STATE = 3;
    static constexpr int STATISTICS_SELECTION_STATE = 4;
    static constexpr int CLASS_STATISTICS_STATE = 5;
    static constexpr int REVIEW_STATE = 6;
};

// One month row: the month's name on the left, its checklists on the right, each title and
// its statistics button raising (bubbling) SELECT_CHECK_LIST or
// GO_TO_STATISTICS_SELECTION_PAGE with the month, its selected checklist the one tapped.
class PhonicsItem : public QWidget {
    Q_OBJECT
public:
    PhonicsItem(int no, const PhonicsMonth& month, QWidget* parent = nullptr);
    int no;
    const PhonicsMonth& phonicsMonth() const { return month_; }
    QList<QAbstractButton*> titleButtons() const { return titles_; }
    QList<QAbstractButton*> statisticsButtons() const { return stats_; }
    // Which cell is shaded: the right one on odd rows, the left one on even rows.
    bool rightShaded() const { return no % 2 == 1; }

private:
    void pick(int checklistId, const QString& type);
    PhonicsMonth month_;
    QList<QAbstractButton*> titles_;
    QList<QAbstractButton*> stats_;
};

// Sub-state 0: every month with its checklists.
class PhonicsList : public ChecklistListPanel {
    Q_OBJECT
public:
    PhonicsList(ViewBase* view, QWidget* group, int state);
    void setPhonicsMonthList(const std::optional<QList<PhonicsMonth>>& months);
    void clearList() override;
    QList<PhonicsItem*> rows() const { return rows_; }

private:
    QList<PhonicsItem*> rows_;
};

// Sub-state 1: the checklist sheet (child tiles with their pies, the items coloured by the
// chosen child's scores, the comment, the report controls; or the child's statistics).
class PhonicsSelection : public ChecklistSheetOf<PhonicsEvent> {
    Q_OBJECT
public:
    PhonicsSelection(ViewBase* view, QWidget* group, int state);

    void setPhonicsMonth(const PhonicsMonth& month);
    void setScores(const std::optional<QList<PhonicScore>>& scores);
    void setChildStatistics(const std::optional<PhonicsChildStatistics>& stats);

    ItemGrid* soundGrid() const { return soundGrid_; }
    ItemGrid* wordGrid() const { return wordGrid_; }
    QList<ItemGrid*> statisticsGrids() const { return statsGrids_; }
    double pieShare(int childId) const override;

protected:
    int checklistId() const override;
    QString reportBase() const override;
    void buildItems() override;
    void colourItems() override;
    void setItemsTappable(bool on) override;
    // The items the teacher scrolled to stay in view while the children are gone through.
    bool childTapScrollsToTop() const override { return false; }

private:
    int scoredItemsOf(int childId) const;

    PhonicsMonth month_;
    std::optional<QList<PhonicScore>> scores_;
    QPointer<ItemGrid> soundGrid_;
    QPointer<ItemGrid> wordGrid_;
    QList<ItemGrid*> statsGrids_;
};

// Sub-state 2: the chosen child's comment on the checklist, written or edited.
class PhonicsComment : public ChecklistCommentPanel {
    Q_OBJECT
public:
    PhonicsComment(ViewBase* view, QWidget* group, int state);
    void setPhonicsMonth(const PhonicsMonth& month);
    void setCheckListComment(const std::optional<PhonicCheckListComment>& comment) { setComment(comment); }

protected:
    void raiseSave(const QString& text) override;
};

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

// Sub-state 4: the checklist's sounds and words; a tapped item opens its class statistics.
class PhonicsStatisticsSelection : public ViewPanel {
    Q_OBJECT
public:
    PhonicsStatisticsSelection(ViewBase* view, QWidget* group, int state);
    void createHeader() override;
    void setPhonicsMonth(const PhonicsMonth& month);
    ItemGrid* soundGrid() const { return sounds_; }
    ItemGrid* wordGrid() const { return words_; }
    QLabel* band() const { return band_; }

private:
    PhonicsMonth month_;
    QLabel* band_;
    QScrollArea* scroll_;
    QPointer<ItemGrid> sounds_;
    QPointer<ItemGrid> words_;
};

// Sub-state 5: one item's class statistics between the previous and next arrows.
class PhonicsClassStatistics : public ChecklistStatisticsPanel {
    Q_OBJECT
public:
    PhonicsClassStatistics(ViewBase* view, QWidget* group, int state);
    void setPhonicsMonth(const PhonicsMonth& month);
    void setPhonicStatistics(const std::optional<PhonicsStatistics>& stats);

protected:
    void raisePrevious() override;
    void raiseNext() override;
};

// Sub-state 6: a child's weakest sounds and words, from all checklists or one.
class PhonicsReview : public ChecklistReviewPanel {
    Q_OBJECT
public:
    PhonicsReview(ViewBase* view, QWidget* group, int state);
    void setSounds(const std::optional<QList<Phonics>>& items);
    void setWords(const std::optional<QList<Phonics>>& items);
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
    std::optional<Phonics> selected_;
};

// The phonics screen: the month list and the six sub-screens it leads to.
class PhonicsView : public ModuleScreen {
    Q_OBJECT
public:
    explicit PhonicsView(QWidget* parent = nullptr);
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
