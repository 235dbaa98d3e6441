#pragma once

#include "classes/Child.h"

#include <QPicture>
#include <QWidget>

#include <optional>

// The square tile of one child: the photo above the name, a selection look by mode, an
// optional mark of unread notes and an optional percentage chart. Every tap raises
// ClassEvent::CHILD_SELECTED, bubbling, with the child, after the selection has changed.
//
// Modes (all off at creation): multi-select (a tap toggles the selection fill),
// transparent-selected (the tint hides while selected; a tap always selects), clear
// background (no tint, black frame). The last two are read when the tile is first shown.
class ChildItem : public QWidget {
    Q_OBJECT
public:
    static constexpr unsigned SELECTION_FILL = 0xDDDDDD;
    static constexpr unsigned YELLOW_FILL = 0xFFF1CA;
    static constexpr unsigned TINT = 0xCCCCCC;
    static constexpr unsigned FRAME = 0xCCCCCC;
    static constexpr unsigned CHART_COLOUR = 0x00CEFF;

    explicit ChildItem(QWidget* parent = nullptr);

    // The tile shows the object when it is a child, else nothing.
    void setData(const QVariant& data);
    void setChild(const ChildPtr& child);
    const ChildPtr& child() const { return child_; }

    bool isMultipleSelect = false;
    bool isTransparentSelected = false;
    bool clearBG = false;
    int totalScore = 0;  // counted by the checklist screens; the tile never reads it

    int isSelected() const;
    void setSelected(int state);
    void setHighlightToYellow();
    // True adds the mark (false does nothing).
    void setHasUnreadNotes(bool on);
    // A pie for a fraction from 0 to 1, replacing an earlier one.
    void setPercentage(double fraction, unsigned colour = CHART_COLOUR);

    // What the tile shows, for tests and screens.
    double fillOpacity() const { return fillOpacity_; }
    double tintOpacity() const;
    bool tintVisible() const { return tintVisible_; }
    QColor frameColour() const;
    int unreadMarks() const { return unreadMarks_; }
    bool hasChart() const { return chart_.has_value(); }
    // The chart's centre and radius in the tile; empty without a chart.
    QPointF chartCentre() const;
    double chartRadius() const;
    QRect photoBox() const;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void build();

    struct Chart {
        double fraction;
        unsigned colour;
    };

    ChildPtr child_;
    double fillOpacity_ = 0;
    int storedState_ = 0;
    bool tintVisible_ = true;
    bool built_ = false;
    QColor fill_;
    int unreadMarks_ = 0;
    std::optional<Chart> chart_;
};
