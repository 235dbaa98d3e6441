#pragma once

#include "animation/FrameClock.h"
#include "framework/Event.h"
#include "framework/EventDispatcher.h"
#include "players/MusicScheduler.h"
#include "players/MusicWork.h"
#include "players/PlayerServices.h"

#include <QGraphicsObject>
#include <QPointer>

#include <array>
#include <memory>
#include <optional>

class QGraphicsRectItem;
class QGraphicsTextItem;
namespace anim {
class Clip;
}

namespace orvu {

class Button;
class Spinner;

// A child's music piece: its animated background and effects under the title, and on the
// play button its notes and beats, each at its moment from one start, over the looping rhythm
// and with the child's recording, until the end mark. In item mode it loads at once, plays
// when it joins the stage and reports "complete" twice: resources settled, piece ended.
// Everything it holds is its own; on removal every timer it started is cancelled and nothing
// that arrives later reaches it.
class OrvuMusicPlayer : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr int DEFAULT_WIDTH = 1280;
    static constexpr int DEFAULT_HEIGHT = 800;
    static const QString COMPLETE;
    // Tries of a resource's download.
    static constexpr int TRIES = 3;

    OrvuMusicPlayer(QString workUrl, QString audioUrl, bool itemMode, const PlayerServices& services,
                    anim::FrameClock* frames = nullptr, QGraphicsItem* parent = nullptr);
    ~OrvuMusicPlayer() override;

    EventDispatcher& events() { return events_; }

    // For the host's tests.
    const std::optional<music::MusicWork>& work() const { return work_; }
    Spinner* spinner() const { return spinner_; }
    Button* playButton() const { return playButton_; }
    QGraphicsTextItem* titleText() const { return title_; }
    anim::Clip* background() const { return background_; }
    anim::Clip* effects() const { return effects_; }
    bool resourcesSettled() const { return outstanding_ == 0 && resourcesStarted_; }
    bool isPlaying() const { return playing_; }
    bool isReleased() const { return released_; }
    // The sounds it holds: rhythm, recording, beat.
    PlayerSound* rhythmSound() const { return rhythm_.get(); }
    PlayerSound* recordingSound() const { return recording_.get(); }
    PlayerSound* beatSound() const { return beat_.get(); }
    int pendingItems() const { return scheduler_.pending(); }
    int notesPlayed() const { return notesPlayed_; }

    // The play button's action.
    void play();

    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void initUI(bool spinner);
    void startLoading();
    void loadWork();
    void onWork(const QByteArray& body);
    void loadResources();
    void loadAnimation(int slot, const QString& url);
    void loadSound(int slot, const QString& url, double volume);
    void settle();
    void onResourcesLoaded();
    void showPlayButton();
    void playNote(const QString& note);
    void onPieceEnd();
    void stopMusicPlayback();
    void hideSpinner();
    void release();

    QString workUrl_, audioUrl_;
    bool itemMode_;
    PlayerServices services_;
    QPointer<anim::FrameClock> frames_;
    EventDispatcher events_;
    music::MusicScheduler scheduler_;

    bool built_ = false;
    bool started_ = false;
    bool released_ = false;
    bool playing_ = false;
    bool resourcesStarted_ = false;
    int outstanding_ = 0;
    int notesPlayed_ = 0;
    std::optional<music::MusicWork> work_;
    std::unique_ptr<Fetch> workFetch_;
    std::array<std::unique_ptr<Fetch>, 2> animationFetches_;
    std::unique_ptr<PlayerSound> rhythm_, recording_, beat_;
    std::vector<std::unique_ptr<PlayerSound>> notes_;  // sounding notes; each rings to its end

    QGraphicsRectItem* canvas_ = nullptr;
    QGraphicsItem* backgroundContainer_ = nullptr;
    QGraphicsItem* effectsContainer_ = nullptr;
    QGraphicsTextItem* title_ = nullptr;
    Spinner* spinner_ = nullptr;
    Button* playButton_ = nullptr;
    anim::Clip* background_ = nullptr;
    anim::Clip* effects_ = nullptr;
};

}  // namespace orvu
