#pragma once

#include "modules/ModuleScreen.h"
#include "portfolio/ELearning.h"
#include "portfolio/PortfolioListPanel.h"
#include "view/ui/custom/base/ViewPanel.h"

#include <optional>

class ChildInfoSubHeader;
class PortfolioPdf;
class ThumbnailGrid;

// State 0 of the e-learning screen: the child band over the documents' tiles, three to a row;
// a tapped tile raises ELearningEvent::PREVIEW (bubbling).
class ELearningList : public PortfolioListPanel {
    Q_OBJECT
public:
    ELearningList(ViewBase* view, QWidget* group, int state);
    // nullopt or an empty list shows Text75.
    void setELearningList(const std::optional<QList<ELearningPtr>>& items);
    const QList<ELearningPtr>& eLearningList() const { return items_; }
    void cleanUp();

    ChildInfoSubHeader* subHeader;
    ThumbnailGrid* gELearningList;

private:
    QList<ELearningPtr> items_;
};

// State 1: the document of the chosen item in the app's PDF view, behind the busy indicator
// until it shows or fails.
class ELearningPreview : public ViewPanel {
    Q_OBJECT
public:
    ELearningPreview(ViewBase* view, QWidget* group, int state);
    void createHeader() override;
    void setELearning(const ELearningPtr& item) { item_ = item; }
    const ELearningPtr& eLearning() const { return item_; }
    void cleanUp();
    PortfolioPdf* document() const { return pdf_; }

protected:
    void hideEvent(QHideEvent*) override;

private:
    ELearningPtr item_;
    PortfolioPdf* pdf_;
};

// The e-learning screen. Its host gives the list (eLearningList()->setELearningList), may
// fill the child band, and answers PREVIEW with setSelectedElearning and PREVIEW_STATE.
class ELearningView : public ModuleScreen {
    Q_OBJECT
public:
    static constexpr int LIST_STATE = 0;
    static constexpr int PREVIEW_STATE = 1;

    explicit ELearningView(QWidget* parent = nullptr);
    void setSelectedState(int state) override;
    void setSelectedElearning(const ELearningPtr& item) { selected_ = item; }
    const ELearningPtr& selectedElearning() const { return selected_; }

    ELearningList* eLearningList() const { return panel<ELearningList>(LIST_STATE); }
    ELearningPreview* eLearningPreview() const { return panel<ELearningPreview>(PREVIEW_STATE); }

protected:
    void removedFromNavigator(MediatorMap& mediators) override;

private:
    ELearningPtr selected_;
};
