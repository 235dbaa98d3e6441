#pragma once

#include "modules/ModuleScreen.h"
#include "portfolio/EProject.h"
#include "view/ui/custom/base/ViewPanel.h"

#include <QList>
#include <QPointer>

#include <optional>

class EProjectList;
class EProjectPreview;
struct PreviewSetup;

// One cell of the type grid: the type's icon and label, and a red badge with the number of
// unread works when there are any. Every tap raises EPROJECT_TYPE_SELECTED (bubbling).
class EProjectTypeItem : public QWidget {
    Q_OBJECT
public:
    explicit EProjectTypeItem(const EProjectType& data, QWidget* parent = nullptr);
    const EProjectType& eProjectType() const { return data_; }
    bool hasBadge() const { return data_.unReadCount > 0; }
    bool hasIcon() const { return !icon_.isNull(); }
    QString label() const { return EProjectType::label(data_.type); }
    bool isPressed() const { return pressed_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    EProjectType data_;
    QPixmap icon_;
    bool pressed_ = false;
};

// The grid of work types, three to a row and four rows to the area; it does not scroll.
// Cell sizes are taken when the list is given.
class EProjectSelection : public QWidget {
    Q_OBJECT
public:
    explicit EProjectSelection(QWidget* parent = nullptr);
    // nullopt: no list given yet (the grid asks for one); an empty list is a list.
    void setEProjectTypes(std::optional<QList<EProjectType>> types);
    const std::optional<QList<EProjectType>>& eProjectTypes() const { return types_; }
    QList<EProjectTypeItem*> cells() const { return cells_; }
    QWidget* cellGroup() const { return group_; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void placeCells();

    std::optional<QList<EProjectType>> types_;
    QWidget* group_;
    QList<EProjectTypeItem*> cells_;
};

// State 0: the type grid under the home button.
class EProjectTypeSelection : public ViewPanel {
    Q_OBJECT
public:
    EProjectTypeSelection(ViewBase* view, QWidget* group, int state);
    void createHeader() override;
    void cleanUp();
    EProjectSelection* selection;

private:
    bool asking_ = false;
};

// The e-project screen: the type grid (0), the works of the chosen type (1) and one work in
// its player (2). It raises EProjectEvents for a host, which gives it the type list, the
// child, the works and the work to replay (the host contract in docs/ARCHITECTURE.md).
class EProjectsView : public ModuleScreen {
    Q_OBJECT
public:
    static constexpr int TYPE_SELECTION_STATE = 0;
    static constexpr int LIST_STATE = 1;
    static constexpr int PREVIEW_STATE = 2;

    explicit EProjectsView(QWidget* parent = nullptr);
    ~EProjectsView() override;

    // What the preview gives the players (services, frame clock, conversion address); taken
    // when the preview is made.
    void setPreviewSetup(const PreviewSetup& setup);

    EProjectTypeSelection* eProjectTypeSelection() const;
    EProjectList* eProjectList() const;
    EProjectPreview* eProjectPreview() const;

protected:
    void removedFromNavigator(MediatorMap& mediators) override;

private:
    std::unique_ptr<PreviewSetup> setup_;
};
