#pragma once

#include "checklists/ChecklistMediator.h"
#include "mvtr/MVTRRecords.h"

class MVTREvent;
class StarRating;
class MVTRModel;
class MVTRView;

// The mediators of the MVTR screen and its sub-screens. Each sub-screen's mediator is made
// when it comes on the display and removed when it leaves, so every showing refills the
// sub-screen from the model; an answer whose generation is not the model's (asked before a
// class switch) reaches no screen.
class MVTRMediatorBase : public ChecklistMediator {
    Q_OBJECT
public:
    MVTRMediatorBase(QWidget* view, Injector& injector);

protected:
    MVTRView* screen() const;
    // Listens on the bus for an answer of this screen's data (stale ones ignored).
    void onAnswer(const QString& type, std::function<void(const MVTREvent&)> fn);
    // The score saves of a rating screen: forwarded at once without a busy indicator (the
    // stars of a save under way refuse taps); `refresh` shows the screen's stars after each
    // tap and answer; a failure shows its popup.
    void forwardScores(std::function<void()> refresh);
    // What a star on the item makes for the chosen child (see MVTRScore::forTap).
    std::optional<MVTRScore> tapRecord(const MVTR& item, int tapMode) const;
    // The stars of the item: the score the server holds, or the one under way.
    void showStars(StarRating* stars, const std::optional<MVTR>& item, int tapMode);

    MVTRModel& model_;
};

// The screen: opens on the checklist list; a refresh (class switch) goes back to it or fetches.
class MVTRMediator : public MVTRMediatorBase {
    Q_OBJECT
public:
    MVTRMediator(MVTRView* view, Injector& injector);
    void onRegister() override;
};

class MVTRListMediator : public MVTRMediatorBase {
    Q_OBJECT
public:
    MVTRListMediator(QWidget* view, Injector& injector);
    void onRegister() override;
};

class MVTRSelectionMediator : public MVTRMediatorBase {
    Q_OBJECT
public:
    MVTRSelectionMediator(QWidget* view, Injector& injector);
    void onRegister() override;

private:
    void rosterReady(bool firstChild);
    void feed();
    void askChildStatistics();
};

class MVTRCommentMediator : public MVTRMediatorBase {
    Q_OBJECT
public:
    MVTRCommentMediator(QWidget* view, Injector& injector);
    void onRegister() override;
};

// The reading screen: steps through the section's items or the review list of the item's
// category.
class MVTRSpeechMediator : public MVTRMediatorBase {
    Q_OBJECT
public:
    MVTRSpeechMediator(QWidget* view, Injector& injector);
    void onRegister() override;

private:
    void step(int by);
};

class MVTRWritingMediator : public MVTRMediatorBase {
    Q_OBJECT
public:
    MVTRWritingMediator(QWidget* view, Injector& injector);
    void onRegister() override;
};

// The statistics entry: fetched again at each showing.
class MVTRChecklistsStatisticsMediator : public MVTRMediatorBase {
    Q_OBJECT
public:
    MVTRChecklistsStatisticsMediator(QWidget* view, Injector& injector);
    void onRegister() override;
};

// One item's statistics: steps through the section; a tapped name opens the reading screen
// for that child of the roster.
class MVTRStatisticsDetailsMediator : public MVTRMediatorBase {
    Q_OBJECT
public:
    MVTRStatisticsDetailsMediator(QWidget* view, Injector& injector);
    void onRegister() override;

private:
    void step(int by);
    void pickFromRoster();
    int tappedChild_ = 0;
};

// The rhyme and the story screens.
class MVTRLongTextMediator : public MVTRMediatorBase {
    Q_OBJECT
public:
    MVTRLongTextMediator(QWidget* view, Injector& injector);
    void onRegister() override;
};

// The review: the settings and the four lists of the chosen child; a tapped tile opens the
// reading screen on it, stepping through its category's list.
class MVTRReviewMediator : public MVTRMediatorBase {
    Q_OBJECT
public:
    MVTRReviewMediator(QWidget* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;
};
