#pragma once

#include "checklists/ItemGrid.h"
#include "classes/Child.h"
#include "view/ui/custom/base/ViewPanel.h"
#include "view/ui/custom/buttons/ImageButton.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVariantList>

#include <optional>

class MyDropDownList;
class NumberSelectionGroup;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// The review screen of both checklist modules: one child's weakest items, asked of the server
// from all checklists or one, so many of each kind. Top to bottom in one vertical scroller:
// the no-result text, one result list per kind (its caption over a grid of tiles coloured by
// score, three to a row), then the settings (child, include list, one number picker per kind,
// two to a row). The header's update button is the tick (no result shown: enabled, nothing
// remembered) or the reload (results shown or asked for: disabled until a setting differs
// from those of the last request, then glowing for 12.5 s).
class ChecklistReviewPanel : public ViewPanel {
    Q_OBJECT
public:
    // `resultCaptions`: one per result list, in screen order; `pickerCaptions`: one per number
    // picker; `fontFamily`: the tiles' face (the app's when empty).
    ChecklistReviewPanel(ViewBase* view, QWidget* group, int state, int backState, const QStringList& resultCaptions,
                         const QStringList& pickerCaptions, const QString& fontFamily = {});
    ~ChecklistReviewPanel() override;
    void createHeader() override;
    // The child to preselect when the roster comes.
    void setChild(const ChildPtr& child) { child_ = child; }
    void setChildren(const std::optional<ChildList>& children);
    void setIncludeItems(const QVariantList& items, int selected);
    void setNoResultLabel(bool shown);
    void clearFlashButton();
    // Forgets the child, the no-result text and every result; the pickers back to 5; the tick.
    void clearResult();

    MyDropDownList* childList() const { return childPicker_; }
    MyDropDownList* includeList() const { return include_; }
    NumberSelectionGroup* picker(int i) const { return pickers_.value(i); }
    ImageButton* updateButton() const { return update_; }
    bool isReloadButton() const { return reload_; }
    bool glowing() const { return glow_.isActive(); }
    int glowTicks() const { return ticks_; }
    // Result list i: its grid (none while empty) and caption.
    ItemGrid* grid(int i) const { return grids_.value(i); }
    QLabel* caption(int i) const { return captions_.value(i); }
    QLabel* noResultLabel() const { return noResult_; }
    // The settings block's title and the captions of its child list, include list and pickers.
    QLabel* settingsTitle() const { return settingsTitle_; }
    QList<QLabel*> settingsCaptions() const { return settingsCaptions_; }
    bool hasResults() const;
    ChildPtr pickedChild() const;
    // The glow's one step (the timer's tick); tests step it themselves.
    void glowTick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Rebuilds result list i: empty or none leaves it empty, without its caption.
    void setResult(int i, const std::optional<QList<ItemGrid::Cell>>& cells);
    // The update button was tapped with a child picked.
    virtual void raiseUpdate() = 0;
    // Tile `index` of result list `list` was tapped.
    virtual void raiseSelect(int list, int index) = 0;

private:
    void putButton(bool reload);
    void settingChanged();
    QList<int> settings() const;
    // W: the result area's width less the margins.
    int gridWidth() const;

    int backState_;
    QString fontFamily_;
    ChildPtr child_;
    std::optional<ChildList> children_;
    QScrollArea* scroll_;
    QLabel* noResult_;
    QList<QLabel*> captions_;
    QLabel* settingsTitle_ = nullptr;
    QList<QLabel*> settingsCaptions_;
    QList<QVBoxLayout*> boxes_;
    QList<QPointer<ItemGrid>> grids_;
    MyDropDownList* childPicker_;
    MyDropDownList* include_;
    QList<NumberSelectionGroup*> pickers_;
    QPointer<ImageButton> update_;
    bool reload_ = false;
    QList<int> remembered_;
    QTimer glow_;
    int ticks_ = 0;
    bool filling_ = false;
};
