#pragma once

#include "doodle/ColouringPass.h"

#include <QGraphicsObject>
#include <QPointer>

#include <memory>

class SoundPlayer;
namespace orvu {
class Button;
class Spinner;
}
namespace doodle {
class Fetch;
class StepTimer;
}

// Replays a canvas work on an 800 x 600 board fitted into the size given: once the picture and
// the stamps have arrived, the blocks take their colours one every 100 ms, then the stamps are
// added at the same pace, while the recording plays. A bar with the speaker (and print) shows
// at the end; a tap on the picture replays it all. It starts when it joins the stage and lets
// everything go when it leaves it.
class OrvuCanvasPlay : public orvucanvas::StagePlayer {
    Q_OBJECT
public:
    static constexpr double DEFAULT_WIDTH = 800;
    static constexpr double DEFAULT_HEIGHT = 600;
    static constexpr int INTERVAL = 100;
    static const QString COLORING;
    static const QString STAMPING;

    OrvuCanvasPlay(QString workURL, QString audioURL, bool enablePrinting = true, double width = DEFAULT_WIDTH,
                   double height = DEFAULT_HEIGHT, QGraphicsItem* parent = nullptr);
    ~OrvuCanvasPlay() override;

    // What it shows, for its host's tests.
    double scale() const { return scale_; }
    double buttonsScale() const { return buttonsScale_; }
    const QString& intervalMode() const { return intervalMode_; }
    orvu::Spinner* spinner() const { return spinner_; }
    QGraphicsObject* mainHolder() const { return mainHolderMC_; }
    orvucanvas::TapHolder* pictureHolder() const { return pictureHolder_; }
    QGraphicsObject* stampsContainer() const { return stampsContainer_; }
    QGraphicsItem* bar() const { return iconHolderMC_; }
    orvu::Button* speaker() const { return speaker_; }
    orvu::Button* printButton() const { return print_; }
    doodle::StepTimer* stepTimer() const { return intervalTimer_.get(); }
    bool soundHasError() const { return soundHasError_; }

    void replayColoring();
    void startPrint();

protected:
    void start() override;
    void cleanUp() override;

private:
    void onWorkLoaded(const QByteArray& bytes);
    void loadPicture(const QString& url);
    void loadStamps(const doodle::XmlElement* stamps);
    void checkDataLoaded();
    void initUI();
    void onIntervalTimer();
    void playRecording();
    void startPlay();
    void endSpinner();

    QString workURL_, audioURL_;
    bool enablePrinting_;
    double scale_, buttonsScale_;
    QString username_;
    QString recording_;
    std::shared_ptr<const doodle::XmlElement> work_;
    bool isPictureLoaded_ = false;
    bool isStampsLoaded_ = false;
    bool soundHasError_ = false;
    bool soundLoaded_ = false;
    bool replayStarted_ = false;
    QString intervalMode_;
    orvucanvas::ColouringPass pass_;
    std::unique_ptr<doodle::StepTimer> intervalTimer_;
    std::unique_ptr<doodle::Fetch> workFetch_;
    std::unique_ptr<doodle::Fetch> pictureFetch_;
    std::vector<std::unique_ptr<orvucanvas::StampLoader>> stampLoaders_;
    std::unique_ptr<SoundPlayer> sound_;
    QGraphicsRectItem* fill_ = nullptr;
    QGraphicsObject* mainHolderMC_ = nullptr;
    anim::Clip* pictureMC_ = nullptr;
    orvucanvas::TapHolder* pictureHolder_ = nullptr;
    QGraphicsObject* stampsContainer_ = nullptr;
    QGraphicsRectItem* iconHolderMC_ = nullptr;
    orvu::Button* speaker_ = nullptr;
    orvu::Button* print_ = nullptr;
    orvu::Spinner* spinner_ = nullptr;
};
