#pragma once

#include "framework/EventDispatcher.h"
#include "animation/FrameClock.h"
#include "players/PlayerServices.h"

#include <QGraphicsObject>
#include <QPointer>

#include <memory>
#include <vector>

namespace anim {
class Clip;
class FrameClock;
}

namespace orvu::book {

class ThemeContent;

// One page of a theme book on a layer of the board's size: its background (a picture, or an
// animation), its sound (the narration, or the child's recording), its videos and the parts of
// the animation that react to a touch, as the template of its theme entry says. Reports on
// its dispatcher (PageTemplateEvent): loaded or failed once, and each end of its sound.
class PageTemplate : public QGraphicsObject {
    Q_OBJECT
public:
    static const QString BG;
    static const QString NARRATION_FIRST_PLAY_TYPE;

    PageTemplate(ThemeContent* content, QString graphicsPath, QString soundPath, QString videoPath, QString recordingPath,
                 double maxWidth, double maxHeight, bool isEditor, const PlayerServices& services, anim::FrameClock* frames,
                 QGraphicsItem* parent = nullptr);
    ~PageTemplate() override;

    EventDispatcher& events() { return events_; }
    void load();
    void playSound();
    // The page's sound, then every other sound of the players (never the app's own).
    void stopSound();
    void continuePlayPage();
    void cleanUp();

    // A touch at a scene position: the armed object under it, if any, reacts.
    void touch(const QPointF& scenePos);

    // For the player and its tests.
    bool hasSound() const { return sound_ != nullptr; }
    PlayerSound* sound() const { return sound_.get(); }
    const std::vector<std::unique_ptr<PlayerVideo>>& videos() const { return videos_; }
    anim::Clip* backgroundClip() const { return clip_; }
    QGraphicsItem* background() const { return background_; }
    QString playType() const { return playType_; }
    int armedObjects() const;

    QRectF boundingRect() const override { return QRectF(0, 0, maxWidth_, maxHeight_); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void appendBg(bool keep);
    void appendSound();
    void appendVideos();
    void fileLoaded();
    void fail(const QString& description, const QString& error);
    void complete();
    void playAnimation();
    void armClickables();
    void startVideos();

    ThemeContent* content_;
    QString graphicsPath_, soundPath_, videoPath_, recordingPath_;
    double maxWidth_, maxHeight_;
    bool editor_;
    PlayerServices services_;
    QPointer<anim::FrameClock> frames_;
    EventDispatcher events_;

    int pending_ = 0;
    bool ended_ = false;  // loaded or failed
    bool cleaned_ = false;
    QString playType_ = QStringLiteral("0");
    std::unique_ptr<Fetch> bgFetch_;
    QGraphicsItem* background_ = nullptr;
    anim::Clip* clip_ = nullptr;
    std::unique_ptr<PlayerSound> sound_;
    bool soundLoaded_ = false;
    // The device has no sound output: the page shows and plays as if its sound had ended.
    bool silent_ = false;
    std::vector<std::unique_ptr<PlayerVideo>> videos_;
    struct Armed {
        QPointer<QGraphicsObject> object;
        QString playFrame;
    };
    std::vector<Armed> armed_;
};

}  // namespace orvu::book
