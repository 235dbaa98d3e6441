#pragma once

#include "checklists/ChecklistReviewPanel.h"
#include "checklists/ChecklistScoreSaves.h"
#include "checklists/ChecklistSheet.h"
#include "classes/Child.h"
#include "classes/ChildEvent.h"
#include "core/config/AppConfig.h"
#include "framework/EventDispatcher.h"
#include "framework/Mediator.h"
#include "modules/ModuleScreen.h"

#include <functional>

class ClassModel;

// What the mediators of both checklist modules share: the chosen child of the selected
// class, the failure popup, the roster on the sheet and the confirmation before a report is
// sent. Listeners end when the mediator is removed.
class ChecklistMediator : public Mediator {
    Q_OBJECT
public:
    ChecklistMediator(QWidget* view, Injector& injector);
    void onRemove() override;

protected:
    // The module screen of the view (the view itself or its panel's screen).
    ModuleScreen* moduleScreen() const;
    void failedPopup(const QString& text);
    ChildPtr chosenChild() const;
    void setChosenChild(const ChildPtr& child);
    // Puts the class's roster on the sheet and chooses a child: the first one when asked or
    // when none is chosen. False (no child, the sheet saying so) for no roster or an empty one.
    bool takeRoster(ChecklistSheet* sheet, bool firstChild);
    // The sheet's roster: at once when the class holds it, else loaded (busy indicator up
    // until it came or failed); `ready(firstChild)` follows with a roster in the class.
    void withRoster(std::function<void(bool firstChild)> ready);
    // The chosen child's sent report on the sheet: file and date.
    void showSent(ChecklistSheet* sheet, const QString& file, const QString& date);
    // The confirmation popup (Label210 with the title and the name, Label208 or Label209);
    // `ok` runs when it is confirmed, nothing when it is closed.
    void confirmSend(QWidget* over, const QString& checklistTitle, const QString& childName, bool sentBefore,
                     std::function<void()> ok);

    // The sheet's listeners both modules share, for the module's event class E and model M:
    // a tapped child becomes the chosen one (its sent report shown); the edit button opens the
    // comment state; a deletion and a confirmed send go to the bus under their busy
    // indicators; their answers and the failures of the sheet's loads are shown. `answer`
    // listens on the bus for the module's answers of this screen's data.
    template <class E, class M>
    void sheetListeners(ChecklistSheet* sheet, M& model, int commentState, std::function<QString()> checklistTitle,
                        std::function<void(const QString&, std::function<void(const E&)>)> answer)
    {
        viewEvents().template listen<ChildEvent>(ChildEvent::SELECT_CHILD, this, [this, sheet, &model](const ChildEvent& e) {
            setChosenChild(e.child);
            showSentOf(sheet, model);
        });
        viewEvents().template listen<E>(E::COMMENT, this, [this, commentState](const E&) {
            if (chosenChild())
                moduleScreen()->setSelectedState(commentState);
        });
        viewEvents().template listen<E>(E::DELETE_COMMENT, this, [this](const E& e) {
            moduleScreen()->showSpinner(AppConfig::sys(msgkey::sys::Text26));
            dispatch(E(e));
        });
        viewEvents().template listen<E>(E::SEND_CHECKLIST, this, [this, sheet, &model, checklistTitle](const E&) {
            const ChildPtr child = chosenChild();
            const QString title = checklistTitle();
            if (!child || title.isNull())
                return;
            confirmSend(sheet, title, child->name, !model.getChildSentChecklistDate(child->id).isEmpty(), [this] {
                moduleScreen()->showSpinner(AppConfig::sys(msgkey::sys::Text6));
                dispatch(E(E::SEND_CHECKLIST));
            });
        });
        answer(E::DELETE_COMMENT_DONE, [this, sheet, &model](const E&) {
            moduleScreen()->removeSpinner();
            sheet->setComments(model.classComments);
        });
        answer(E::SEND_CHECKLIST_DONE, [this, sheet, &model](const E&) {
            moduleScreen()->removeSpinner();
            sheet->setSentList(model.sentList.value_or(SentChecklists()));
            showSentOf(sheet, model);
            sheet->setChildrenPieChart();
        });
        for (const QString& type : {E::GET_CLASS_CHECK_LIST_DATA_FAILED, E::DELETE_COMMENT_FAILED, E::SEND_CHECKLIST_FAILED,
                                    E::GET_CHILD_CHECKLIST_STATISTICS_FAILED})
            answer(type, [this, sheet](const E& e) {
                moduleScreen()->removeSpinner();
                sheet->setChildColumnEnabled(true);
                failedPopup(e.message());
            });
    }
    // The roster on the sheet, then the class data: fetched (E::GET_CLASS_CHECK_LIST_DATA)
    // when the model holds neither scores nor comments, else `feed` at once.
    template <class E, class M>
    void rosterThenClassData(ChecklistSheet* sheet, const M& model, bool firstChild, const std::function<void()>& feed)
    {
        if (!takeRoster(sheet, firstChild))
            return;
        if (!model.classScores && !model.classComments) {
            moduleScreen()->showSpinner(AppConfig::sys(msgkey::sys::Text9));
            dispatch(E(E::GET_CLASS_CHECK_LIST_DATA));
            return;
        }
        feed();
    }
    // The model's class data on the sheet: the sent list, the scores (`scores` gives them),
    // the comments and the chosen child's report.
    template <class M>
    void feedSheet(ChecklistSheet* sheet, const M& model, const std::function<void()>& scores)
    {
        sheet->setSentList(model.sentList.value_or(SentChecklists()));
        scores();
        sheet->setComments(model.classComments);
        showSentOf(sheet, model);
    }
    // The chosen child's sent report (file and date) of the model on the sheet.
    template <class M>
    void showSentOf(ChecklistSheet* sheet, const M& model)
    {
        const ChildPtr child = chosenChild();
        showSent(sheet, child ? model.getChildSentChecklistFilename(child->id) : QString(),
                 child ? model.getChildSentChecklistDate(child->id) : QString());
    }

    // The score saves of a rating screen, for the module's event class E: a star tapped on a
    // slot (`slotOf`; none when nothing can be scored) whose save is under way is refused, any
    // other goes to `forward`. After every tap and every answer `refresh` shows the stars: the
    // score the server holds, or the one under way; a failed save shows its text.
    template <class E>
    void scoreListeners(const ChecklistScoreSaves& saves, std::function<std::optional<ScoreSlot>(const E&)> slotOf,
                        std::function<void(const E&)> forward, std::function<void()> refresh,
                        std::function<void(const QString&, std::function<void(const E&)>)> answer)
    {
        viewEvents().template listen<E>(E::SAVE_SCORE, this, [&saves, slotOf, forward, refresh](const E& e) {
            e.stopPropagation();
            const auto slot = slotOf(e);
            if (!slot || !saves.underWay(*slot))
                forward(e);
            refresh();
        });
        answer(E::SAVE_SCORE_DONE, [this, refresh](const E&) {
            moduleScreen()->removeSpinner();
            refresh();
        });
        answer(E::SAVE_SCORE_FAILED, [this, refresh](const E& e) {
            moduleScreen()->removeSpinner();
            refresh();
            failedPopup(e.message());
        });
    }

    // The review screen's start and listeners, for the module's event class E: the include
    // list ("all", then `checklists` as label and id, at `includeIndex`); the roster (loaded
    // when the class lacks it) on the panel with the chosen child (the first when none), then
    // the model's results when it `holds` them. A picked child becomes the chosen one. A tapped
    // update `store`s the settings in the model and asks under the busy indicator; the answer
    // takes it down and shows the results or the failure's popup (the shown results stay).
    // `show` puts the model's results on the panel and says whether all are empty.
    template <class E>
    void reviewListeners(ChecklistReviewPanel* panel, const QList<QPair<QString, int>>& checklists, int includeIndex,
                         std::function<void()> store, std::function<bool()> holds, std::function<bool()> show,
                         std::function<void(const QString&, std::function<void(const E&)>)> answer)
    {
        viewEvents().template listen<ChildEvent>(ChildEvent::SELECT_CHILD, this,
                                                 [this](const ChildEvent& e) { setChosenChild(e.child); });
        viewEvents().template listen<E>(E::GET_REVIEW_LIST, this, [this, store](const E& e) {
            store();
            moduleScreen()->showSpinner(AppConfig::sys(msgkey::sys::Text9));
            dispatch(E(e));
        });
        answer(E::GET_REVIEW_LIST_DONE, [this, panel, show](const E&) {
            moduleScreen()->removeSpinner();
            panel->setNoResultLabel(show());
        });
        answer(E::GET_REVIEW_LIST_FAILED, [this](const E& e) {
            moduleScreen()->removeSpinner();
            failedPopup(e.message());
        });
        reviewStart(panel, checklists, includeIndex, [panel, holds, show] {
            if (holds())
                panel->setNoResultLabel(show());
        });
    }
    // The review's settings as the panel holds them: "all" for the first include entry, else
    // the chosen checklist's id.
    static QString reviewType(const ChecklistReviewPanel* panel);

    ClassModel& classes_;

private:
    void reviewStart(ChecklistReviewPanel* panel, const QList<QPair<QString, int>>& checklists, int includeIndex,
                     std::function<void()> results);
};
