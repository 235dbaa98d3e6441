/*
 * Replays a work from the canvas: it fetches the work XML, then the picture and the stamps side by
 * side, and steps through the colouring and then the stamping on one interval timer while the
 * recording plays. Both loads meet in checkDataLoaded(), which builds the stage and starts the
 * replay once. The state of the replay is kept in pass_, which the loaders fill, the timer
 * advances and a tap on the picture resets. Nothing is loaded until start() is called, and
 * cleanUp() ends everything, from the owner or from the destructor.
 */
#include "doodle/OrvuCanvasPlay.h"

#include "animation/Clip.h"
#include "core/net/ServerHosts.h"
#include "core/util/LogManager.h"
#include "doodle/DoodleServices.h"
#include "platform/DeviceServices.h"
#include "platform/SoundPlayer.h"
#include "players/OrvuAssetBase.h"
#include "players/Button.h"
#include "players/PlayerLibrary.h"
#include "players/PrintPage.h"
#include "players/Spinner.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPainter>

const QString OrvuCanvasPlay::COLORING = QStringLiteral("Coloring");
const QString OrvuCanvasPlay::STAMPING = QStringLiteral("Stamping");

// Two scales are kept because the picture is measured against the canvas's default size and the
// buttons against 1280 by 800.
OrvuCanvasPlay::OrvuCanvasPlay(QString workURL, QString audioURL, bool enablePrinting, double width, double height,
                               QGraphicsItem* parent)
    : StagePlayer(parent), workURL_(std::move(workURL)), audioURL_(std::move(audioURL)), enablePrinting_(enablePrinting),
      scale_(orvu::Manager::getScale(height, width, DEFAULT_HEIGHT, DEFAULT_WIDTH)),
      buttonsScale_(orvu::Manager::getScale(height, width, 800, 1280))
{
}

OrvuCanvasPlay::~OrvuCanvasPlay()
{
    if (!released_)
        cleanUp();
}

void OrvuCanvasPlay::start()
{
    // Children at the same z value are painted in the order they were added, so the fill is made
    // first to lie behind everything else.
    fill_ = new QGraphicsRectItem(0, 0, DEFAULT_WIDTH * scale_, DEFAULT_HEIGHT * scale_, this);
    fill_->setBrush(Qt::black);
    fill_->setPen(Qt::NoPen);
    mainHolderMC_ = new orvucanvas::Holder(this);
    spinner_ = new orvu::Spinner(QColor(0x990000), this);
    spinner_->setScale(1.5);
    spinner_->setPos(DEFAULT_WIDTH * scale_ / 2, DEFAULT_HEIGHT * scale_ / 2);
    spinner_->playAnim();
    // The fetch is kept in a member because deleting it cancels it. That also keeps the callback,
    // which uses this, from running after cleanUp().
    workFetch_ = doodle::Services::fetcher().get(
        workURL_, doodle::kMaxWorkXmlBytes, [this](std::optional<QByteArray> bytes, const QString&) {
            if (!bytes) {
                LogManager::log(QStringLiteral("Can't load Work XML. Please check for the correct path."));
                endSpinner();
                return;
            }
            onWorkLoaded(*bytes);
        });
}

// Several endings lead here, so a spinner that is already gone is accepted.
void OrvuCanvasPlay::endSpinner()
{
    if (!spinner_)
        return;
    spinner_->cleanAnim();
    delete spinner_;
    spinner_ = nullptr;
}

void OrvuCanvasPlay::onWorkLoaded(const QByteArray& bytes)
{
    doodle::XmlReadResult xml = doodle::readXml(bytes);
    const doodle::XmlElement* page = xml ? xml.root->path(QStringLiteral("content/page")) : nullptr;
    if (!page) {
        // A work that cannot be read never replays: the spinner does not stay up for it.
        LogManager::log(QStringLiteral("OrvuCanvasPlay: the work cannot be read: ") + LogManager::shorten(xml.reason));
        endSpinner();
        return;
    }
    work_ = xml.root;
    if (const doodle::XmlElement* name = work_->path(QStringLiteral("roles/student/name")))
        username_ = name->text;
    // The colours and the recording's name are read before the loads begin, because
    // checkDataLoaded() uses them as soon as the picture and the stamps are ready.
    pass_.colours = orvucanvas::readBlockColours(page->path(QStringLiteral("picture/blocks")));
    if (const doodle::XmlElement* rec = page->child(QStringLiteral("recording")))
        recording_ = rec->childText(QStringLiteral("file"));
    loadPicture(page->path(QStringLiteral("picture/picPath")) ? page->path(QStringLiteral("picture/picPath"))->text : QString());
    loadStamps(page->child(QStringLiteral("stamps")));
}

void OrvuCanvasPlay::loadPicture(const QString& url)
{
    pictureFetch_ =
        doodle::Services::fetcher().get(url, doodle::kMaxMediaBytes, [this](std::optional<QByteArray> bytes, const QString&) {
            QString reason;
            anim::Clip* clip = bytes ? orvucanvas::lineArtClip(*bytes, &reason) : nullptr;
            // The blocks to colour are in the clip's first child. A clip without children, or
            // whose first child is not a clip, is treated like a failed load.
            anim::Clip* blocks =
                clip && !clip->children().isEmpty() ? qobject_cast<anim::Clip*>(clip->children().first()) : nullptr;
            if (!blocks) {
                // The clip is still owned here, as pictureMC_ takes it over only on success.
                // Deleting null is harmless when there was no clip.
                delete clip;
                LogManager::log(bytes ? QStringLiteral("onPictureLoaded Error: ") + LogManager::shorten(reason)
                                      : QStringLiteral("Can't load the Picture. Please check for the correct path."));
                // Without a picture there is nothing to replay: the spinner comes down.
                endSpinner();
                return;
            }
            pictureMC_ = clip;
            pass_.mainMC = blocks;
            isPictureLoaded_ = true;
            checkDataLoaded();
        });
}

void OrvuCanvasPlay::loadStamps(const doodle::XmlElement* stamps)
{
    if (!stamps || stamps->children.empty()) {
        // Without stamps their half of the condition is met at once, and the replay waits for the
        // picture alone.
        isStampsLoaded_ = true;
        return checkDataLoaded();
    }
    for (const auto& element : stamps->children) {
        orvucanvas::Stamp stamp;
        // The number starts at 1 and is the place in the list plus one: the first stamp gets 1,
        // and the handler finds it again at index 0. So entries must not be removed or reordered
        // while stamps are loading.
        stamp.SeqId = int(pass_.stamps.size()) + 1;
        pass_.stamps.push_back(stamp);
        auto loader = std::make_unique<orvucanvas::StampLoader>(false);
        connect(loader.get(), &orvucanvas::StampLoader::settled, this, [this](QGraphicsObject* wrapper, int seqId) {
            orvucanvas::Stamp& s = pass_.stamps[seqId - 1];
            s.Content = wrapper;
            s.settled = true;
            if (wrapper) {
                // The stamp is hidden until its turn in the replay. The player is its parent for
                // now, and initUI() moves it to the stamps container.
                wrapper->setVisible(false);
                wrapper->setParentItem(this);
            }
            // A stamp that failed is settled too: it is left out, and the replay still starts.
            if (std::all_of(pass_.stamps.begin(), pass_.stamps.end(), [](const auto& st) { return st.settled; })) {
                isStampsLoaded_ = true;
                checkDataLoaded();
            }
        });
        loader->loadStamp(*element, stamp.SeqId);
        stampLoaders_.push_back(std::move(loader));
    }
}

// Called after each load, in whatever order they finish. The replay starts on the call that finds
// both parts ready and the player in a scene, and replayStarted_ keeps it from starting twice.
void OrvuCanvasPlay::checkDataLoaded()
{
    if (!isPictureLoaded_ || !isStampsLoaded_ || !scene() || released_ || replayStarted_)
        return;
    replayStarted_ = true;
    endSpinner();
    // The stage has to be built before the first tick, because the timer's last step shows the
    // icon bar made here.
    initUI();
    intervalMode_ = COLORING;
    intervalTimer_ = doodle::Services::newTimer();
    connect(intervalTimer_.get(), &doodle::StepTimer::timeout, this, &OrvuCanvasPlay::onIntervalTimer);
    intervalTimer_->start(INTERVAL);
    if (!recording_.isEmpty())
        playRecording();
}

void OrvuCanvasPlay::initUI()
{
    pictureMC_->setPos(4 * scale_, 4 * scale_);
    const QRectF frame = pictureMC_->movie()->frameRect;
    // Stretches the movie's frame to the stage: a frame 400 wide on a stage 800 wide gets a factor
    // of 2. The axes are scaled separately, and an empty frame is left alone, as it would mean
    // dividing by zero.
    if (frame.width() > 0 && frame.height() > 0)
        pictureMC_->setTransform(
            QTransform::fromScale(DEFAULT_WIDTH * scale_ / frame.width(), DEFAULT_HEIGHT * scale_ / frame.height()));
    // This holder is added before the stamps container, so the stamps lie above the picture.
    pictureHolder_ = new orvucanvas::TapHolder(mainHolderMC_);
    pictureMC_->setParentItem(pictureHolder_);
    connect(pictureHolder_, &orvucanvas::TapHolder::tapped, this, &OrvuCanvasPlay::replayColoring);
    // A tap on a stamp is not a tap on the picture.
    stampsContainer_ = new orvucanvas::TapHolder(mainHolderMC_);
    stampsContainer_->setScale(scale_);
    pass_.stampsContainer = stampsContainer_;
    for (orvucanvas::Stamp& s : pass_.stamps)
        if (s.Content)
            s.Content->setParentItem(stampsContainer_);

    // Measured after the picture and stamps are in place, since the icon bar's width and position
    // are worked out from it.
    const QRectF content = childrenBoundingRect();
    iconHolderMC_ = new orvucanvas::TapStop(0, 0, content.width() - 40 * scale_, 10, this);
    iconHolderMC_->setPen(Qt::NoPen);
    iconHolderMC_->setBrush(Qt::NoBrush);
    orvu::OrvuAssetBase* sheet = OrvuCanvasPlayerUIAtlas::assetBase;
    if (sheet && !recording_.isEmpty()) {
        if (std::unique_ptr<orvu::Button> b = sheet->getButtonAsset(QStringLiteral("Speaker"), buttonsScale_)) {
            speaker_ = b.release();
            speaker_->setParentItem(iconHolderMC_);
            speaker_->setPos(speaker_->width() / 2, speaker_->height() / 2);
            connect(speaker_, &orvu::Button::clicked, this, &OrvuCanvasPlay::playRecording);
            if (soundHasError_) {
                orvu::Manager::enableButton(speaker_, false);
                speaker_->setOpacity(0.2);
            }
        }
    }
    PrintService* printer = DeviceServices::get<PrintService>();
    // The print button needs its image sheet, the caller's permission and a device that can print;
    // if one is missing the bar is built without it.
    if (sheet && enablePrinting_ && printer && printer->supportsPrinting()) {
        if (std::unique_ptr<orvu::Button> b = sheet->getButtonAsset(QStringLiteral("Print"), buttonsScale_)) {
            print_ = b.release();
            print_->setParentItem(iconHolderMC_);
            print_->setPos(iconHolderMC_->rect().width() - print_->width() / 2, print_->height() / 2);
            connect(print_, &orvu::Button::clicked, this, &OrvuCanvasPlay::startPrint);
        }
    }
    // The bar's own rectangle is just 10 high, so its buttons are included: with buttons 60 high
    // the bar is moved up by 60 and not by 10.
    const QRectF bar = iconHolderMC_->childrenBoundingRect() | iconHolderMC_->rect();
    iconHolderMC_->setPos(content.left() + (content.width() - iconHolderMC_->rect().width()) / 2,
                          content.bottom() - 20 * scale_ - bar.height());
    // The icons stay hidden during the replay, and onIntervalTimer() shows them at its end.
    iconHolderMC_->setVisible(false);
    iconHolderMC_->setZValue(5);
}

// The mode goes from colouring to stamping to empty, and a step function returns true when its
// part is done. The empty mode takes a tick of its own: if the last stamp is finished on tick 20,
// the timer stops and the icons appear on tick 21.
void OrvuCanvasPlay::onIntervalTimer()
{
    if (intervalMode_ == COLORING) {
        if (pass_.stepColouring())
            intervalMode_ = STAMPING;
    } else if (intervalMode_ == STAMPING) {
        if (pass_.stepStamping())
            intervalMode_.clear();
    } else {
        intervalTimer_->stop();
        iconHolderMC_->setVisible(true);
    }
}

// Starts over with the picture, stamps and sound already loaded, so nothing is fetched again.
// There is no timer before the first replay, and then the call does nothing.
void OrvuCanvasPlay::replayColoring()
{
    if (!intervalTimer_)
        return;
    iconHolderMC_->setVisible(false);
    pass_.reset();
    intervalMode_ = COLORING;
    // A timer still running goes on at its own pace: no second timer runs.
    if (!intervalTimer_->isActive())
        intervalTimer_->start(INTERVAL);
    if (!recording_.isEmpty())
        playRecording();
}

void OrvuCanvasPlay::playRecording()
{
    // An existing player means the recording was asked for before: it is played again from the
    // start, or left alone if it failed. A failed recording is not loaded a second time.
    if (sound_) {
        if (!soundHasError_)
            startPlay();
        return;
    }
    sound_ = doodle::Services::newSound();
    const QString url = audioURL_ + recording_;
    // A failed load and a refused address share this ending. The player is kept along with the
    // error flag, which is how later calls know not to try again.
    auto fail = [this] {
        LogManager::log(QStringLiteral("Can't load sound. Please check for the correct path."));
        soundHasError_ = true;
        if (speaker_) {
            orvu::Manager::enableButton(speaker_, false);
            speaker_->setOpacity(0.2);
        }
    };
    connect(sound_.get(), &SoundPlayer::loaded, this, [this] {
        soundHasError_ = false;
        soundLoaded_ = true;
        startPlay();
    });
    connect(sound_.get(), &SoundPlayer::failed, this, fail);
    // startPlay() switches the speaker button off, and the end of the recording switches it on
    // again, so it cannot be pressed while the sound plays.
    connect(sound_.get(), &SoundPlayer::ended, this, [this] {
        if (speaker_)
            orvu::Manager::enableButton(speaker_, true);
    });
    if (!ServerHosts::mayFetchByItself(url))
        return fail();
    sound_->load(QUrl(url));
}

void OrvuCanvasPlay::startPlay()
{
    if (speaker_)
        orvu::Manager::enableButton(speaker_, false);
    if (!soundLoaded_)
        return;  // the load's completion starts it from the beginning
    // A recording that is still running is stopped first, so that it begins again together with
    // the replay.
    sound_->stop();
    sound_->play();
}

void OrvuCanvasPlay::startPrint()
{
    PrintService* printer = DeviceServices::get<PrintService>();
    if (!printer || !mainHolderMC_)
        return;
    const QRectF area = mainHolderMC_->childrenBoundingRect();
    // The image is at least 1 by 1, because a painter cannot draw on an empty one.
    QImage picture(area.size().toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    // White stands in for the paper wherever the drawing leaves pixels uncovered.
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        // The area is in the holder's own coordinates and render() reads from the scene's, so it
        // is mapped before it is used as the source.
        scene()->render(&painter, QRectF(QPointF(0, 0), area.size()), mainHolderMC_->mapRectToScene(area));
    }
    orvu::printPicture(*printer, picture, OrvuCanvasPlayerUIAtlas::assetBase, QStringLiteral("OrvuCanvas_logo_print"), username_);
}

void OrvuCanvasPlay::cleanUp()
{
    // Set first, so that a callback arriving during the teardown cannot start the replay in
    // checkDataLoaded().
    released_ = true;
    if (intervalTimer_)
        intervalTimer_->stop();
    intervalTimer_.reset();
    if (sound_) {
        // Disconnected before stop(), so an end reported by the stop does not touch the speaker
        // button.
        sound_->disconnect(this);
        sound_->stop();
        sound_.reset();
    }
    // Dropping the fetches cancels them, and their callbacks, which use this player, no longer
    // run.
    workFetch_.reset();
    pictureFetch_.reset();
    stampLoaders_.clear();
    endSpinner();
    // Stamps that have a parent go with the children below; one without a parent would be missed
    // there and is deleted here.
    for (orvucanvas::Stamp& s : pass_.stamps)
        if (s.Content && !s.Content->parentItem())
            delete s.Content.data();
    // The pass refers to the picture's blocks and the stamps container, so it is emptied before
    // they are deleted.
    pass_ = {};
    if (pictureMC_ && !pictureMC_->parentItem())
        delete pictureMC_;
    pictureMC_ = nullptr;
    // The list is a copy, so deleting while going through it is allowed. Each child takes its own
    // children with it, among them the picture, stamps and buttons, which is why the pointers
    // below are just set to null.
    for (QGraphicsItem* child : childItems())
        delete child;
    fill_ = nullptr;
    mainHolderMC_ = stampsContainer_ = nullptr;
    pictureHolder_ = nullptr;
    iconHolderMC_ = nullptr;
    speaker_ = print_ = nullptr;
    workURL_.clear();
    audioURL_.clear();
    work_.reset();
}
