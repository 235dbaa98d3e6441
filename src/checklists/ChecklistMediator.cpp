/*
 * Carries the roster, the chosen child and the report confirmation between the class model and the
 * checklist views. The chosen child is stored in the model's selected class, so it outlives a
 * single screen, and without a selected class there is none. Work that needs a roster goes through
 * withRoster, which runs its callback at once or after the class list has loaded. Failures come
 * back as popups.
 */
#include "checklists/ChecklistMediator.h"

#include "checklists/ChecklistSheet.h"
#include "checklists/ReportLink.h"
#include "checklists/SendChecklistPopup.h"
#include "classes/ClassEvent.h"
#include "classes/ClassModel.h"
#include "core/config/AppConfig.h"
#include "framework/EventDispatcher.h"
#include "modules/ModuleScreen.h"
#include "view/ui/custom/pickers/MyDropDownList.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

ChecklistMediator::ChecklistMediator(QWidget* view, Injector& injector)
    : Mediator(view, injector), classes_(injector.get<ClassModel>())
{
}

void ChecklistMediator::onRemove()
{
    // The callbacks on both dispatchers capture this, so they must end before the mediator does.
    bus().removeListeners(this);
    viewEvents().removeListeners(this);
}

ModuleScreen* ChecklistMediator::moduleScreen() const
{
    QWidget* v = viewWidget();
    if (auto* s = qobject_cast<ModuleScreen*>(v))
        return s;
    // Any view that is not the screen itself must be a ViewPanel inside a ModuleScreen: these
    // static casts check nothing.
    return static_cast<ModuleScreen*>(static_cast<ViewPanel*>(v)->parentView());
}

void ChecklistMediator::failedPopup(const QString& text) { dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, text)); }

ChildPtr ChecklistMediator::chosenChild() const { return classes_.selectedClass ? classes_.selectedClass->child : ChildPtr(); }

void ChecklistMediator::setChosenChild(const ChildPtr& child)
{
    if (classes_.selectedClass)
        classes_.selectedClass->child = child;
}

bool ChecklistMediator::takeRoster(ChecklistSheet* sheet, bool firstChild)
{
    // No selected class and a class whose list is not loaded both give nullopt, and an empty list
    // ends the same way below.
    const std::optional<ChildList> roster = classes_.selectedClass ? classes_.selectedClass->children : std::nullopt;
    sheet->setChildren(roster.value_or(ChildList()));
    if (!roster || roster->isEmpty()) {
        // Nothing here can be asked without a child: the text says so.
        setChosenChild({});
        sheet->setChild({});
        return false;
    }
    // With firstChild true an earlier choice is replaced; otherwise it is kept.
    if (firstChild || !chosenChild())
        setChosenChild(roster->first());
    sheet->setChild(chosenChild());
    return true;
}

void ChecklistMediator::withRoster(std::function<void(bool)> ready)
{
    // Both listeners go in before the request, so an answer given during the dispatch is not
    // missed. They stay until onRemove, and a failed load does not run ready.
    bus().listen<ClassEvent>(ClassEvent::CLASS_LIST_LOADED, this, [this, ready](const ClassEvent&) {
        moduleScreen()->removeSpinner();
        ready(true);
    });
    bus().listen<ClassEvent>(ClassEvent::CLASS_LIST_NOT_LOADED, this, [this](const ClassEvent& e) {
        moduleScreen()->removeSpinner();
        failedPopup(e.message);
    });
    // The roster is there already: ready runs before this method returns, with false so that
    // takeRoster keeps the chosen child.
    if (classes_.selectedClass && classes_.selectedClass->children) {
        ready(false);
        return;
    }
    moduleScreen()->showSpinner(AppConfig::sys(msgkey::sys::Text9));
    dispatch(ClassEvent(ClassEvent::GET_CLASS_LIST));
}

void ChecklistMediator::showSent(ChecklistSheet* sheet, const QString& file, const QString& date)
{
    sheet->setSentFilename(file);
    sheet->setSentInfo(date);
}

void ChecklistMediator::confirmSend(QWidget* over, const QString& checklistTitle, const QString& childName, bool sentBefore,
                                    std::function<void()> ok)
{
    auto* popup = new SendChecklistPopup(over->window());
    popup->setContent(ReportLink::confirmationHtml(AppConfig::ui(msgkey::ui::Label210), checklistTitle, childName));
    popup->setInfo(AppConfig::ui(sentBefore ? msgkey::ui::Label209 : msgkey::ui::Label208));
    // Listens on this popup's own dispatcher, so the OK of another message popup does not run ok.
    EventDispatcher::of(popup)->listen<MessagePopUpEvent>(MessagePopUpEvent::OK, this, [ok](const MessagePopUpEvent&) { ok(); });
    popup->open(over->window(), true);
}

void ChecklistMediator::reviewStart(ChecklistReviewPanel* panel, const QList<QPair<QString, int>>& checklists, int includeIndex,
                                    std::function<void()> results)
{
    // The entry for all checklists is at index 0, which reviewType relies on. A checklist with id
    // 12 follows as data "12", text like "all".
    QVariantList include{QVariantMap{{QStringLiteral("label"), AppConfig::ui(msgkey::ui::Label222)},
                                     {QStringLiteral("data"), QStringLiteral("all")}}};
    for (const auto& [title, id] : checklists)
        include << QVariantMap{{QStringLiteral("label"), title}, {QStringLiteral("data"), QString::number(id)}};
    panel->setIncludeItems(include, includeIndex);
    withRoster([this, panel, results](bool) {
        const std::optional<ChildList> roster = classes_.selectedClass ? classes_.selectedClass->children : std::nullopt;
        if (roster && !roster->isEmpty() && !chosenChild())
            setChosenChild(roster->first());
        // The child goes in before the roster, because setChildren picks the selected entry by the
        // id of the panel's child.
        panel->setChild(chosenChild());
        panel->setChildren(roster);
        results();
        // Last, because createHeader chooses between the tick and the reload button by the grids
        // that results() has just filled.
        panel->createHeader();
    });
}

QString ChecklistMediator::reviewType(const ChecklistReviewPanel* panel)
{
    // Index 0 is the "all" entry and a negative index means no selection; both ask for all
    // checklists.
    const int index = panel->includeList()->selectedIndex();
    return index <= 0 ? QStringLiteral("all")
                      : panel->includeList()->selectedItem().toMap().value(QStringLiteral("data")).toString();
}
