/*
 * Plays a child's piece of music: a looping rhythm, the recording, beats and single notes over two
 * animations. The work's XML is fetched once the key sounds are ready; it names two animations and
 * three sounds, and when all five have loaded or finally failed the piece can be played. Outside
 * item mode, loading begins on joining a scene and a play button starts the piece; in item mode,
 * loading begins in the constructor and the owner is told by COMPLETE. A scheduler then fires the
 * beats and notes until a stop mark. Leaving the scene, or destruction, releases everything for
 * good.
 */
#include "players/OrvuMusicPlayer.h"

#include "animation/Clip.h"
#include "animation/SwfReader.h"
#include "players/OrvuAssetBase.h"
#include "players/Button.h"
#include "players/PlayerLibrary.h"
#include "players/OrvuSpriteBitmap.h"
#include "players/Spinner.h"
#include "players/ThemeBook.h"
#include "view/ui/custom/text/OutsideText.h"

#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QTextDocument>
#include <QTextOption>
#include <QTimer>

const QString orvu::OrvuMusicPlayer::COMPLETE = QStringLiteral("complete");

namespace orvu {
namespace {

// 33,554,432 bytes, the limit passed with each animation download.
constexpr qsizetype kMaxAnimationBytes = 32 * 1024 * 1024;

}  // namespace

OrvuMusicPlayer::OrvuMusicPlayer(QString workUrl, QString audioUrl, bool itemMode, const PlayerServices& services,
                                 anim::FrameClock* frames, QGraphicsItem* parent)
    : QGraphicsObject(parent), workUrl_(std::move(workUrl)), audioUrl_(std::move(audioUrl)), itemMode_(itemMode),
      services_(services), frames_(frames), scheduler_(services.clock)
{
    // Child items do all the drawing, so Qt need not call paint for this one.
    setFlag(ItemHasNoContents);
    // Item mode builds its board and loads before there is any scene, and without a spinner;
    // otherwise both wait for itemChange().
    if (itemMode_) {
        initUI(false);
        startLoading();
    }
}

OrvuMusicPlayer::~OrvuMusicPlayer()
{
    // Leaving a scene may already have released the player. This covers one that was never shown
    // or is destroyed while still in a scene.
    if (!released_)
        release();
}

QVariant OrvuMusicPlayer::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Qt sends this change after scene() has been updated, so a null scene means removal. Since
    // released_ is never set back, a player that is removed and added again stays silent.
    if (change == ItemSceneHasChanged && !released_) {
        if (scene() && !started_) {
            started_ = true;
            if (itemMode_) {
                play();
            } else {
                initUI(true);
                startLoading();
            }
        } else if (!scene() && started_) {
            release();
        }
    }
    return QGraphicsObject::itemChange(change, value);
}

void OrvuMusicPlayer::initUI(bool withSpinner)
{
    // The board is built once, whatever the number of calls; the spinner has its own test below.
    if (!built_) {
        built_ = true;
        canvas_ = new QGraphicsRectItem(QRectF(0, 0, DEFAULT_WIDTH, DEFAULT_HEIGHT), this);
        canvas_->setBrush(Qt::white);
        canvas_->setPen(Qt::NoPen);
        // Nothing of the board shows outside it.
        canvas_->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
        // Siblings of equal z stack in the order they are created: background, effects, header,
        // then title. The spinner at 10 and the play button at 20 lie above them all.
        backgroundContainer_ = new QGraphicsRectItem(canvas_);
        static_cast<QGraphicsRectItem*>(backgroundContainer_)->setPen(Qt::NoPen);
        effectsContainer_ = new QGraphicsRectItem(canvas_);
        static_cast<QGraphicsRectItem*>(effectsContainer_)->setPen(Qt::NoPen);
        // Without a sheet or the symbol the board simply has no header. Once parented, the header
        // belongs to the canvas.
        if (OrvuAssetBase* sheet = OrvuMusicPlayerUIAtlas::assetBase)
            if (std::unique_ptr<OrvuSpriteBitmap> header = sheet->getAsset(QStringLiteral("Header")))
                header.release()->setParentItem(canvas_);
        title_ = new QGraphicsTextItem(canvas_);
        title_->setPos(0, 49.9);
        // Gives the document a fixed line width, without which the centring set in onWork() would
        // have nothing to centre within.
        title_->setTextWidth(DEFAULT_WIDTH);
        title_->setDefaultTextColor(Qt::white);
        title_->setTextInteractionFlags(Qt::NoTextInteraction);
        // The outline about the letters.
        auto* glow = new QGraphicsDropShadowEffect;
        glow->setColor(Qt::black);
        glow->setOffset(0, 0);
        glow->setBlurRadius(4);
        title_->setGraphicsEffect(glow);
    }
    if (withSpinner && !spinner_) {
        spinner_ = new Spinner(QColor(0xFF0000), canvas_);
        spinner_->setScale(2);
        spinner_->setPos(640, 400);
        spinner_->setZValue(10);
        spinner_->playAnim();
    }
}

void OrvuMusicPlayer::hideSpinner()
{
    // The failure paths call this in item mode too, where no spinner was made.
    if (!spinner_)
        return;
    spinner_->cleanAnim();
    delete spinner_;
    spinner_ = nullptr;
}

void OrvuMusicPlayer::startLoading()
{
    // With the library already in memory the work is requested at once, which in item mode means
    // from inside the constructor.
    if (music::KeySounds::keysLoaded()) {
        loadWork();
        return;
    }
    // The library is read after the call that asked for it; a player gone by then reads nothing.
    QTimer::singleShot(0, this, [this] {
        // Qt drops the timer call if the player has been destroyed; this test covers one that
        // still exists but has left its scene.
        if (released_)
            return;
        QString why;
        if (!music::KeySounds::load(&why)) {
            qCDebug(lcPlayers) << "onKeySoundsLoadError" << why;
            hideSpinner();
            return;
        }
        loadWork();
    });
}

void OrvuMusicPlayer::loadWork()
{
    // The handle is kept so that release() can drop the request. Unlike the animations and sounds,
    // the work gets a single try.
    workFetch_ = services_.fetcher->get(workUrl_, kMaxWorkXmlBytes, [this](std::optional<QByteArray> body, const QString& why) {
        workFetch_.reset();
        if (!body) {
            qCDebug(lcPlayers) << "onWorkLoadError" << why;
            hideSpinner();
            return;
        }
        onWork(*body);
    });
}

void OrvuMusicPlayer::onWork(const QByteArray& body)
{
    XmlResult xml = readWorkXml(body);
    // If the XML could not be parsed, its error is wrapped in an empty read result, so that both
    // kinds of failure end in the one branch below.
    music::MusicReadResult read =
        xml.root ? music::readMusicWork(*xml.root, &Manager::hasEmbeddedFont) : music::MusicReadResult{std::nullopt, xml.error};
    if (!read.work) {
        qCDebug(lcPlayers) << "onWorkLoaded: " << read.error;
        hideSpinner();
        return;
    }
    work_ = std::move(read.work);
    QFont font(work_->fontFamily);
    // The work stores only a difference from 36 points: an offset of -4 gives 32.
    font.setPointSize(36 + work_->fontSizeOffset);
    title_->setFont(font);
    // The work's title is outside text: cut before it is measured, and one line across the
    // header, elided, so that however long it never covers the board.
    QString title = OutsideText::cut(work_->title);
    title.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The text area is the board's width less a margin on each side; the further 2 units keep the
    // elided line from filling it exactly and wrapping. With Qt's usual margin of 4, the room is
    // 10 units less than the board.
    const qreal room = DEFAULT_WIDTH - 2 * title_->document()->documentMargin() - 2;
    title_->setPlainText(QFontMetricsF(font).elidedText(title, Qt::ElideRight, room));
    QTextOption centred = title_->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    centred.setWrapMode(QTextOption::WordWrap);
    title_->document()->setDefaultTextOption(centred);
    loadResources();
}

void OrvuMusicPlayer::loadResources()
{
    resourcesStarted_ = true;
    // Two animations and three sounds, each of which must call settle() exactly once, on success
    // or on its last failure. Set this before the first load, as settle() ignores calls while the
    // count is zero, and change it whenever a load is added or removed.
    outstanding_ = 5;
    const music::MusicWork& w = *work_;
    loadAnimation(0, w.rhythmPath + QLatin1Char('/') + w.musicBkg);
    loadAnimation(1, w.tunePath + QLatin1Char('/') + w.musicFX);
    loadSound(0, w.rhythmPath + QLatin1Char('/') + w.rhythmSound, w.rhythmSoundVol);
    // The recording comes from the player's own audio address, not from a path in the work, and
    // always plays at full volume.
    loadSound(1, audioUrl_ + QLatin1Char('/') + w.useRecFile, 1);
    loadSound(2, w.beatPath + QLatin1Char('/') + w.beatSound, w.beatSoundVol);
}

void OrvuMusicPlayer::loadAnimation(int slot, const QString& url)
{
    static const char* const names[] = {"onBackgroundLoadError", "onBackgroundEffectsLoadError"};
    // Shared, so that the callback of a failed download can call the same function again for the
    // next try.
    auto attempt = std::make_shared<std::function<void(int)>>();
    *attempt = [this, slot, url, attempt](int tries) {
        animationFetches_[size_t(slot)] = services_.fetcher->get(
            url, kMaxAnimationBytes, [this, slot, tries, attempt](std::optional<QByteArray> body, const QString& why) {
                animationFetches_[size_t(slot)].reset();
                if (!body) {
                    // Tries count from 0, so TRIES requests are made at most: were it 3, they
                    // would be numbered 0, 1 and 2.
                    if (tries + 1 < TRIES) {
                        (*attempt)(tries + 1);
                        return;
                    }
                    qCDebug(lcPlayers) << names[slot] << why;
                    *attempt = nullptr;
                    settle();
                    return;
                }
                *attempt = nullptr;
                anim::ReadResult r = anim::readMovie(*body);
                // Bytes that arrive but cannot be read as a movie are not fetched again; the slot
                // stays empty and still counts as settled.
                if (!r.movie) {
                    qCDebug(lcPlayers) << names[slot] << r.reason;
                } else {
                    // Parented to its container, which deletes it. It stays hidden until all five
                    // resources are settled, so that both animations appear together.
                    auto* clip = new anim::Clip(r.movie, frames_.data(), slot == 0 ? backgroundContainer_ : effectsContainer_);
                    clip->setVisible(false);
                    (slot == 0 ? background_ : effects_) = clip;
                }
                settle();
            });
    };
    (*attempt)(0);
}

void OrvuMusicPlayer::loadSound(int slot, const QString& url, double volume)
{
    static const char* const names[] = {"onRhythmSoundLoadError", "onRecordingSoundLoadError", "onBeatSoundLoadError"};
    // A reference to the member itself, so that the failure handler can empty it; play() and the
    // beats then skip the missing sound.
    std::unique_ptr<PlayerSound>& holder = slot == 0 ? rhythm_ : slot == 1 ? recording_ : beat_;
    holder = services_.sounds->create();
    PlayerSound* sound = holder.get();
    sound->setVolume(volume);
    auto tries = std::make_shared<int>(0);
    connect(sound, &PlayerSound::loaded, this, [this, sound] {
        // Drops both handlers, so that a later signal from this sound cannot settle it a second
        // time.
        sound->disconnect(this);
        if (sound == rhythm_.get())
            // The rhythm starts again each time it ends, until it is stopped.
            connect(sound, &PlayerSound::ended, this, [this, sound] {
                // stopMusicPlayback() clears playing_ before it stops the sound, so an end
                // reported because of that stop does not start the loop again.
                if (playing_)
                    sound->play(0);
            });
        settle();
    });
    connect(sound, &PlayerSound::failed, this, [this, sound, url, tries, slot, &holder](const QString& why) {
        if (++*tries < TRIES) {
            sound->load(QUrl(url));
            return;
        }
        qCDebug(lcPlayers) << names[slot] << why;
        sound->disconnect(this);
        holder.reset();
        settle();
    });
    if (!isWebAddress(url)) {
        // A missing name or a local address: that resource is missing, at once.
        *tries = TRIES - 1;
        // Sent from the event loop, so loadResources() can finish its other requests first. With
        // the sound as context, the call lapses if the sound is deleted before then.
        QTimer::singleShot(0, sound, [sound] { emit sound->failed(QStringLiteral("not an http or https address")); });
        return;
    }
    sound->load(QUrl(url));
}

void OrvuMusicPlayer::settle()
{
    if (released_ || outstanding_ <= 0)
        return;
    // Counts 5, 4, 3, 2, 1, 0, and only the last call goes on. Failures count as well, so a piece
    // whose every resource is missing still becomes playable.
    if (--outstanding_ == 0)
        onResourcesLoaded();
}

void OrvuMusicPlayer::onResourcesLoaded()
{
    if (background_)
        background_->setVisible(true);
    if (effects_)
        effects_->setVisible(true);
    // Item mode shows no button and does not start by itself here. The same COMPLETE is sent again
    // when the piece ends, so a listener has to tell the first from the later ones.
    if (itemMode_) {
        events_.dispatch(Event(COMPLETE));
        return;
    }
    hideSpinner();
    showPlayButton();
}

void OrvuMusicPlayer::showPlayButton()
{
    // Shown after loading and again after each playing, but never twice at once.
    if (playButton_)
        return;
    OrvuAssetBase* sheet = OrvuMusicPlayerUIAtlas::assetBase;
    std::unique_ptr<Button> b = sheet ? sheet->getButtonAsset(QStringLiteral("PlayBig"), 4) : nullptr;
    if (!b)
        return;
    playButton_ = b.release();
    playButton_->setParentItem(canvas_);
    playButton_->setPos(640, 400);
    playButton_->setZValue(20);
    connect(playButton_, &Button::clicked, this, [this] { play(); });
}

void OrvuMusicPlayer::play()
{
    // Joining a scene in item mode may call this before loading is done; that call does nothing
    // and is not remembered, so play() must be called again after COMPLETE.
    if (released_ || playing_ || !work_ || !resourcesSettled())
        return;
    // Clearing the pointer lets showPlayButton() make a new button when the piece ends.
    if (playButton_) {
        playButton_->disconnect(this);
        delete playButton_;
        playButton_ = nullptr;
    }
    playing_ = true;
    if (rhythm_)
        rhythm_->play(0);
    if (recording_)
        recording_->play(0);
    std::vector<std::pair<qint64, std::function<void()>>> items;
    // The product is cut to a whole number, so 187.5 becomes 187. All beats are listed before all
    // tunes, so the list as handed over is not in order of time.
    for (const music::Beat& b : work_->beats)
        items.emplace_back(qint64(b.interval * music::Constant::delay), [this] {
            if (beat_)
                beat_->play(0);
        });
    for (const music::Tune& t : work_->tunes) {
        const QString note = t.note;
        // The stop mark is an entry among the tunes: at its own time it ends the piece instead of
        // sounding a note.
        const bool end = t.state == music::Constant::STOP;
        items.emplace_back(qint64(t.interval * music::Constant::delay), [this, note, end] {
            if (end)
                onPieceEnd();
            else
                playNote(note);
        });
    }
    scheduler_.start(std::move(items));
}

// Each note gets a sound of its own, so a new one does not cut off those still ringing. Finished
// sounds are cleared out only when the next note comes, or on release.
void OrvuMusicPlayer::playNote(const QString& note)
{
    // Sounds that have rung out are let go.
    notes_.erase(std::remove_if(notes_.begin(), notes_.end(), [](const auto& s) { return !s->isPlaying(); }), notes_.end());
    const QByteArray* bytes = music::KeySounds::noteSound(note);
    if (!bytes)
        return;  // a name the library lacks is silent
    // Counted after the lookup, so names the library lacks are left out.
    ++notesPlayed_;
    std::unique_ptr<PlayerSound> sound = services_.sounds->create();
    PlayerSound* s = sound.get();
    s->loadData(*bytes);
    s->play(0);
    notes_.push_back(std::move(sound));
}

void OrvuMusicPlayer::onPieceEnd()
{
    stopMusicPlayback();
    if (itemMode_)
        events_.dispatch(Event(COMPLETE));
    else
        showPlayButton();
}

// Also runs from release(), possibly before anything has loaded, hence the null tests. The beat
// and the notes already sounding are not stopped here, so at the end of a piece they ring out.
void OrvuMusicPlayer::stopMusicPlayback()
{
    playing_ = false;
    if (rhythm_)
        rhythm_->stop();
    if (recording_)
        recording_->stop();
    scheduler_.cancel();
}

void OrvuMusicPlayer::release()
{
    // Set first, so that a settle() call arriving during the teardown does nothing.
    released_ = true;
    stopMusicPlayback();
    workFetch_.reset();
    for (auto& f : animationFetches_)
        f.reset();
    // Disconnected before they are destroyed, so that nothing they send on the way out reaches a
    // half-released player.
    for (auto* s : {rhythm_.get(), recording_.get(), beat_.get()})
        if (s)
            s->disconnect(this);
    rhythm_.reset();
    recording_.reset();
    beat_.reset();
    for (auto& n : notes_)
        n->disconnect(this);
    notes_.clear();
    if (spinner_)
        spinner_->cleanAnim();
    // A copy of the list, since each deletion removes an item from the real one. Deleting the
    // canvas takes the containers, clips, title, spinner and button with it, which is why all
    // their pointers are cleared below.
    const QList<QGraphicsItem*> children = childItems();
    for (QGraphicsItem* c : children)
        delete c;
    canvas_ = nullptr;
    backgroundContainer_ = effectsContainer_ = nullptr;
    title_ = nullptr;
    spinner_ = nullptr;
    playButton_ = nullptr;
    background_ = effects_ = nullptr;
    // Without a work, play() refuses to start.
    work_.reset();
}

}  // namespace orvu
