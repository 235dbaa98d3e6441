#pragma once

#include "checklists/ChecklistMediator.h"

class ClassModel;
class PhonicsEvent;
class PhonicsModel;
class PhonicsView;

// The mediators of the phonics screen and its sub-screens. Each sub-screen's mediator is
// made when it comes on the display and removed when it leaves, so every showing refills the
// sub-screen from the model; an answer whose generation is not the model's (asked before a
// class switch) reaches no screen.
class PhonicsMediatorBase : public ChecklistMediator {
    Q_OBJECT
public:
    PhonicsMediatorBase(QWidget* view, Injector& injector);

protected:
    PhonicsView* screen() const;
    bool mine(const PhonicsEvent& e) const;
    // Listens on the bus for an answer of this screen's data (stale ones ignored).
    void onAnswer(const QString& type, std::function<void(const PhonicsEvent&)> fn);

    PhonicsModel& model_;
};

// The screen: opens on the month list; a refresh (class switch) goes back to it or fetches.
class PhonicsMediator : public PhonicsMediatorBase {
    Q_OBJECT
public:
    PhonicsMediator(PhonicsView* view, Injector& injector);
    void onRegister() override;
};

class PhonicsListMediator : public PhonicsMediatorBase {
    Q_OBJECT
public:
    PhonicsListMediator(QWidget* view, Injector& injector);
    void onRegister() override;
};

class PhonicsSelectionMediator : public PhonicsMediatorBase {
    Q_OBJECT
public:
    PhonicsSelectionMediator(QWidget* view, Injector& injector);
    void onRegister() override;

private:
    void rosterReady(bool firstChild);
    void feed();
    void askChildStatistics();
};

class PhonicsCommentMediator : public PhonicsMediatorBase {
    Q_OBJECT
public:
    PhonicsCommentMediator(QWidget* view, Injector& injector);
    void onRegister() override;
};

class PhonicsSpeechMediator : public PhonicsMediatorBase {
    Q_OBJECT
public:
    PhonicsSpeechMediator(QWidget* view, Injector& injector);
    void onRegister() override;

private:
    void step(int by);
    std::optional<ScoreSlot> shownSlot() const;
    // The stars of the item shown: the score the server holds, or the one under way.
    void showStars();
};

class PhonicsStatisticsSelectionMediator : public PhonicsMediatorBase {
    Q_OBJECT
public:
    PhonicsStatisticsSelectionMediator(QWidget* view, Injector& injector);
    void onRegister() override;
};

class PhonicsClassStatisticsMediator : public PhonicsMediatorBase {
    Q_OBJECT
public:
    PhonicsClassStatisticsMediator(QWidget* view, Injector& injector);
    void onRegister() override;

private:
    void step(int by);
    void selectFromRoster();
    ChildPtr selectedChild_;
};

class PhonicsReviewMediator : public PhonicsMediatorBase {
    Q_OBJECT
public:
    PhonicsReviewMediator(QWidget* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;
};
