/*
 * Runs the e-learning screen as two panels, a tile list and a PDF preview, that meet only through
 * the screen. A tapped tile bubbles PREVIEW; the host answers by storing the item with
 * setSelectedElearning and then selecting PREVIEW_STATE. That order matters, since
 * setSelectedState hands over whatever item is stored at that moment and starts the load through
 * createHeader. Hiding the preview drops its item, so returning to it needs the state set again.
 */
#include "portfolio/ELearningView.h"

#include "classview/ChildRows.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "inbox/InboxType.h"
#include "portfolio/PortfolioPdf.h"
#include "portfolio/ThumbnailGrid.h"
#include "view/ui/custom/base/Ui.h"

#include <QHideEvent>
#include <QLabel>
#include <QVBoxLayout>

// ---- ELearningList

ELearningList::ELearningList(ViewBase* view, QWidget* group, int state)
    : PortfolioListPanel(view, group, state), subHeader(new ChildInfoSubHeader(MyConstants::SUB_HEADER_COLOR())),
      gELearningList(new ThumbnailGrid(this))
{
    Ui::setBackground(this, 0x000000);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(subHeader);
    column->addWidget(gELearningList, 1);
    // The downcast holds because setELearningList fills the grid with ELearning items only.
    gELearningList->tapped = [this](const std::shared_ptr<Project>& item) {
        EventDispatcher::bubble(this, ELearningEvent(ELearningEvent::PREVIEW, std::static_pointer_cast<ELearning>(item)));
    };
}

void ELearningList::setELearningList(const std::optional<QList<ELearningPtr>>& items)
{
    // nullopt becomes an empty list here, so both end in the same empty result below.
    items_ = items.value_or(QList<ELearningPtr>());
    gELearningList->setItems(QList<std::shared_ptr<Project>>(items_.cbegin(), items_.cend()));
    finishList(items_.isEmpty(), msgkey::sys::Text75, 0xFFFFFF);
}

void ELearningList::cleanUp()
{
    gELearningList->clear();
    items_.clear();
}

// ---- ELearningPreview

ELearningPreview::ELearningPreview(ViewBase* view, QWidget* group, int state)
    : ViewPanel(view, group, state), pdf_(new PortfolioPdf(this))
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(pdf_);
}

void ELearningPreview::createHeader()
{
    parentView()->addBackButton();
    parentView()->setActionContent({});
    // Without an item no spinner goes up, as no callback would come to take it down.
    if (!item_)
        return;
    parentView()->showSpinner(AppConfig::sys(msgkey::sys::Text9));
    ViewBase* view = parentView();
    pdf_->open(item_->pdf, [view](bool shown, const QString& failure) {
        view->removeSpinner();
        if (!shown)
            view->showResultLabel(failure);
    });
}

void ELearningPreview::cleanUp()
{
    item_.reset();
    pdf_->blank();
}

void ELearningPreview::hideEvent(QHideEvent* e)
{
    ViewPanel::hideEvent(e);
    // Spontaneous hides come from the window system, as when the window is minimised; the document
    // must survive those.
    if (e->spontaneous())
        return;
    // Back to the list: the document and a fetch under way go, and so does their indicator.
    if (pdf_->isOpening())
        parentView()->removeSpinner();
    cleanUp();
}

// ---- ELearningView

ELearningView::ELearningView(QWidget* parent) : ModuleScreen(InboxType::ELEARNING, parent)
{
    addState(LIST_STATE, [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new ELearningList(s, g, state); });
    addState(PREVIEW_STATE,
             [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new ELearningPreview(s, g, state); });
}

void ELearningView::setSelectedState(int state)
{
    if (state == PREVIEW_STATE) {
        // Each preview starts afresh: the one before lets go of its document first.
        if (auto* p = eLearningPreview())
            p->cleanUp();
        // Choosing another item while the preview is already up skips the base call and just
        // reloads the existing panel.
        if (state != selectedState() || !eLearningPreview()) {
            ModuleScreen::setSelectedState(state);
            // The panel was just made or shown; it loads the item given now.
        }
        if (auto* p = eLearningPreview()) {
            // The item must be set after the cleanUp above, which resets it, and before
            // createHeader, which opens nothing without it.
            p->setELearning(selected_);
            p->createHeader();
        }
        return;
    }
    ModuleScreen::setSelectedState(state);
}

void ELearningView::removedFromNavigator(MediatorMap& mediators)
{
    if (auto* l = eLearningList())
        l->cleanUp();
    if (auto* p = eLearningPreview())
        p->cleanUp();
    ModuleScreen::removedFromNavigator(mediators);
}
