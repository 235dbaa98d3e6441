#pragma once

#include "checklists/ChecklistMediator.h"
#include "mvtr/MVTRRecords.h"

#include <QString>

#include <functional>
#include <optional>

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
