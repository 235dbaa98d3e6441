#pragma once

#include "players/PlayerServices.h"
#include "portfolio/EProject.h"
#include "view/ui/custom/base/ViewPanel.h"

#include <QPointer>

class QGraphicsObject;
class QGraphicsScene;
class QGraphicsView;

namespace anim {
class FrameClock;
}

// What the preview hands the players besides the work: the services of the theme-book, card
// and music players, the animations' frame clock and the text-conversion address of the
// card, mail and workshop player (empty: no conversion).
struct PreviewSetup {
    orvu::PlayerServices services = orvu::PlayerServices::standard();
    anim::FrameClock* frames = nullptr;
    QString convertUrl;
};

// State 2 of the e-project screen: one work replayed in the player its type selects, sized to
// the display area turned on its side and turned by 90 degrees to fill it. Leaving the state
// takes the player off and releases it.
class EProjectPreview : public ViewPanel {
    Q_OBJECT
public:
    EProjectPreview(ViewBase* view, QWidget* group, int state, PreviewSetup setup = {});
    ~EProjectPreview() override;
    void createHeader() override;

    // Replays the work (replacing the player shown before); the display area's size is taken
    // now.
    void setEProject(const EProjectPtr& work);
    const EProjectPtr& eProject() const { return work_; }
    void cleanUp();

    // The player shown (or the holder that carries it), for the host and tests.
    QGraphicsObject* player() const { return player_; }
    QGraphicsObject* shown() const { return holder_ ? holder_.data() : player_.data(); }
    QGraphicsScene* displayContainer() const { return scene_; }
    QSizeF displaySize() const { return area_; }
    // The debug line written for the last hand-over ("?id=...&type=...").
    const QString& lastHandOver() const { return handOver_; }

    // Where a player of the size stands before its turn in an area W x H, by the rule of its
    // type; the scale of the story and music players and of the draw and stamp holders.
    struct Placement {
        QPointF pos;
        double scale = 1;
        QSizeF holderSize;  // draw and stamp: the holder's size
    };
    static Placement place(const QString& type, const QSizeF& area, const QSizeF& playerSize);

protected:
    void resizeEvent(QResizeEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    QGraphicsObject* makePlayer(const EProject& work, const QSizeF& area);
    void fitView();

    PreviewSetup setup_;
    QGraphicsScene* scene_;
    QGraphicsView* view_;
    QGraphicsObject* container_;
    EProjectPtr work_;
    QPointer<QGraphicsObject> player_;
    QPointer<QGraphicsObject> holder_;
    QSizeF area_;
    QString handOver_;
};
