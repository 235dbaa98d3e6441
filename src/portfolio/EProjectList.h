#pragma once

#include "classes/Child.h"
#include "portfolio/EProject.h"
#include "portfolio/PortfolioListPanel.h"
#include "view/ui/custom/base/ViewPanel.h"

#include <QList>

class ChildPhoto;
class QLabel;
class ThumbnailGrid;

// The bar over the work list: the child's photo and name, and the chosen type's label.
class EProjectInfoSubHeader : public QWidget {
    Q_OBJECT
public:
    explicit EProjectInfoSubHeader(QWidget* parent = nullptr);
    void setEProjectInfo(const ChildPtr& child, const EProjectType& type);
    void clearLabel();
    ChildPhoto* childPhoto;
    QLabel* childNameLabel;
    QLabel* typeLabel;

protected:
    void paintEvent(QPaintEvent*) override;
};

// State 1 of the e-project screen: the works of one type as thumbnail tiles, three to a row;
// a tapped tile raises PREVIEW (bubbling) with its work.
class EProjectList : public PortfolioListPanel {
    Q_OBJECT
public:
    EProjectList(ViewBase* view, QWidget* group, int state);

    // nullopt or an empty list shows Text74.
    void setEProjectList(const std::optional<QList<EProjectPtr>>& works);
    const QList<EProjectPtr>& eProjectList() const { return works_; }
    void clearList();
    void cleanUp();

    EProjectInfoSubHeader* subHeader;
    ThumbnailGrid* gEProjectList;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<EProjectPtr> works_;
};
