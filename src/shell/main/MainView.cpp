#include "shell/main/MainView.h"

#include "core/util/ScreenManager.h"
#include "framework/MediatorMap.h"
#include "shell/footer/ClassFooterView.h"
#include "view/ui/custom/base/Rescale.h"
#include "view/ui/custom/base/ViewNavigator.h"

#include <QVBoxLayout>

MainView::MainView(MediatorMap& mediators, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("mainView"));
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    viewNav_ = new ViewNavigator(mediators, this);
    viewNav_->setObjectName(QStringLiteral("viewNav"));
    layout->addWidget(viewNav_, 1);
    classFooter_ = new QWidget(this);
    classFooter_->setObjectName(QStringLiteral("classFooter"));
    layout->addWidget(classFooter_);
    auto* footerLayout = new QVBoxLayout(classFooter_);
    footerLayout->setContentsMargins(0, 0, 0, 0);
    footerView_ = new ClassFooterView(classFooter_);
    footerLayout->addWidget(footerView_);
    hideClassFooter();
    // The footer and its mediator live as long as the main screen.
    mediators.screenAdded(footerView_);
}

void MainView::showClassFooter() { classFooter_->setFixedHeight(ScreenManager::px(FOOTER_HEIGHT)); }

void MainView::hideClassFooter() { classFooter_->setFixedHeight(0); }

bool MainView::isClassFooterShown() const { return classFooter_->maximumHeight() > 0; }

void MainView::rescale()
{
    if (isClassFooterShown())
        showClassFooter();
    // The screens kept in the navigator take the new sizes.
    Rescale::screens(viewNav_);
    emit rescaled();
}
