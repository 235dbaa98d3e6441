#pragma once

#include "classes/Child.h"
#include "framework/Mediator.h"

#include <functional>

class ChecklistSheet;
class ClassModel;
class ModuleScreen;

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

    ClassModel& classes_;
};
