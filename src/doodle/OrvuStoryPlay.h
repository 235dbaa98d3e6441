#pragma once

#include "doodle/ColouringPass.h"

#include <QGraphicsObject>
#include <QPointer>

#include <memory>

class SoundPlayer;
class QGraphicsSimpleTextItem;
namespace doodle {
class Fetch;
class StepTimer;
}

namespace orvustory {

// The drawn controls of the story's bar; each reports a tap on the whole clip.
class DrawnClip : public orvucanvas::TapHolder {
    Q_OBJECT
public:
    enum class Kind { Reset, FullScreen, Shrink };
    explicit DrawnClip(Kind kind, QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override { return QRectF(-22, -22, 44, 44); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    Kind kind_;
};

// The page counter: the shown page's number and the number of pages.
class IconHolder : public QGraphicsObject {
    Q_OBJECT
public:
    explicit IconHolder(QGraphicsItem* parent = nullptr);
    QGraphicsSimpleTextItem* txtCurrentPage = nullptr;
    QGraphicsSimpleTextItem* txtTotalPages = nullptr;
    QRectF boundingRect() const override { return QRectF(0, 0, 260, 76); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;
};

struct PageVo {
    int pageid = 0;
    QString picturePath;
    std::optional<QString> recording;
    bool hasColoring = false;
    bool pictureSettled = false;
    const doodle::XmlElement* stampsXML = nullptr;
    anim::Clip* pictureMC = nullptr;
    QGraphicsObject* picHolder = nullptr;
    QGraphicsObject* pageHolderMC = nullptr;
    orvucanvas::ColouringPass pass;
    std::unique_ptr<doodle::Fetch> pictureFetch;
    std::vector<std::unique_ptr<orvucanvas::StampLoader>> stampLoaders;
    int stampsSettled = 0;
};

}  // namespace orvustory

// Replays a story page by page on an 800 x 600 board: on the shown page the blocks take their
// colours one every 300 ms, then the stamps are added, then the narration plays; after a pause
// of 0.5, 1 or 3 s the next page follows, and the last stays. A bar shows the page counter,
// reset, and full screen (which changes places with shrink). It starts when it joins the stage
// and lets everything go when it leaves it.
class OrvuStoryPlay : public orvucanvas::StagePlayer {
    Q_OBJECT
public:
    static constexpr double DEFAULT_WIDTH = 800;
    static constexpr double DEFAULT_HEIGHT = 600;
    static constexpr int INTERVAL = 300;
    static constexpr double pageIntervalForPageWithColoringAndNarration = 0.5;
    static constexpr double pageIntervalForPageWithColoringAndNoNarration = 1;
    static constexpr double pageIntervalForPageWithNoColoringAndNarration = 1;
    static constexpr double pageIntervalForPageWithNoColoringAndNoNarration = 3;
    static const QString COLORING;
    static const QString STAMPING;
    static const QString RECORDING;

    OrvuStoryPlay(QString workURL, QString audioURL, QGraphicsItem* parent = nullptr);
    ~OrvuStoryPlay() override;

    // What it shows, for its host's tests.
    const QString& intervalMode() const { return intervalMode_; }
    int selectedPageNo() const { return selectedPageNo_; }
    int totalPages() const { return int(pages_.size()); }
    orvustory::PageVo* page(int n) const { return n >= 0 && n < totalPages() ? pages_[n].get() : nullptr; }
    bool isBoardBuilt() const { return bar_ != nullptr; }
    orvustory::IconHolder* iconHolder() const { return iconHolder_; }
    orvustory::DrawnClip* resetClip() const { return reset_; }
    orvustory::DrawnClip* fullscreenClip() const { return fullscreen_; }
    orvustory::DrawnClip* shrinkClip() const { return shrink_; }
    doodle::StepTimer* stepTimer() const { return intervalTimer_.get(); }
    doodle::StepTimer* pageTurnTimer() const { return pageIntervalTimer_.get(); }
    SoundPlayer* narration() const { return sound_.get(); }
    bool isPageRecordingPlaying() const { return isPageRecordingPlaying_; }
    QGraphicsObject* mainHolder() const { return mainHolderMC_; }

    void onButtonResetClicked();

    QRectF boundingRect() const override { return QRectF(0, 0, DEFAULT_WIDTH, DEFAULT_HEIGHT); }

protected:
    void start() override;
    void cleanUp() override;

private:
    void onWorkLoaded(const QByteArray& bytes);
    void onPictureSettled();
    void loadStamps();
    void onPageStampsSettled();
    void initUI();
    orvustory::PageVo* selectPage(int n);
    void startSteps();
    void onIntervalTimer();
    void playRecording();
    void stopNarration();
    void loadNextPage();
    void onFullScreenEvent(bool fullScreen);

    QString xmlFileName_, audioPath_;
    std::shared_ptr<const doodle::XmlElement> work_;
    std::unique_ptr<doodle::Fetch> workFetch_;
    std::vector<std::unique_ptr<orvustory::PageVo>> pages_;
    int pagesCounter_ = 0;
    int pagesWithStampsCounter_ = 0;
    orvustory::PageVo* selectedPage_ = nullptr;
    int selectedPageNo_ = 0;
    QString intervalMode_;
    bool isPageRecordingPlaying_ = false;
    std::unique_ptr<SoundPlayer> sound_;
    std::unique_ptr<doodle::StepTimer> intervalTimer_;
    std::unique_ptr<doodle::StepTimer> pageIntervalTimer_;
    QGraphicsObject* mainHolderMC_ = nullptr;
    QGraphicsObject* bar_ = nullptr;
    orvustory::IconHolder* iconHolder_ = nullptr;
    orvustory::DrawnClip* reset_ = nullptr;
    orvustory::DrawnClip* fullscreen_ = nullptr;
    orvustory::DrawnClip* shrink_ = nullptr;
};
