/*
 * Drives one sound through a playback object from the media module and keeps its own playing,
 * loaded and failed flags beside it. The player's reports come back into the view: the first
 * Loaded report builds the button row, while errors and an invalid status end in fail(). The
 * buttons call play(), pause() and stop(), which share pausePos_ as the place the next play()
 * starts from. load() has to come first, since play() does nothing until a Loaded report has
 * arrived.
 */
#include "viewer/AudioView.h"

#include "core/util/LogManager.h"
#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "viewer/MediaControls.h"
#include "viewer/ViewerEvents.h"
#include "viewer/ViewerFit.h"

#include "platform/desktop/MediaModuleLoader.h"

AudioView::AudioView(QWidget* parent) : QWidget(parent)
{
    const LoadedMediaModule& media = loadMediaModule();
    if (!media.module)
        return;
    MediaPlayback::Reports reports;
    reports.status = [this](MediaPlayback::Status status) {
        // A further Loaded report for the same source is ignored; load() clears loaded_, so a new
        // source is announced again.
        if (status == MediaPlayback::Status::Loaded && !loaded_)
            onLoaded();
        else if (status == MediaPlayback::Status::Ended && playing_) {
            pausePos_ = 0;
            playing_ = false;
            controls_->setStates(true, false, false);
            emit ended();
        } else if (status == MediaPlayback::Status::Invalid)
            fail(QStringLiteral("the file is not a playable sound"));
    };
    reports.error = [this](const QString& text) { fail(LogManager::shorten(text)); };
    // A seek asked for before the stream could take it is made once it plays.
    reports.playing = [this](bool playing) {
        // pendingSeek_ is -1 when nothing waits. A wanted position of 0 is skipped too, as the
        // stream starts there anyway.
        if (playing && pendingSeek_ > 0 && player_->isSeekable()) {
            player_->setPosition(pendingSeek_);
            pendingSeek_ = -1;
        }
    };
    player_.reset(media.module->newPlayback(false, true, std::move(reports)));
}

// The player goes with the view: deleting it stops the stream and ends its reports.
AudioView::~AudioView() = default;

void AudioView::load(const QUrl& url)
{
    url_ = url;
    loaded_ = false;
    failed_ = false;
    // The module is loaded once: its answer is the one the constructor had.
    const LoadedMediaModule& media = loadMediaModule();
    // The module is only dereferenced when player_ exists, which the constructor creates only with
    // a module.
    const bool noOutput = player_ && !media.module->hasSoundOutput();
    const QString unplayable = !player_ ? media.error : noOutput ? QStringLiteral("no sound output") : QString();
    // Without a sound output the player would crash or play on without ever ending.
    if (!unplayable.isEmpty()) {
        // The failure is queued, so AUDIO_FAILED is raised after load() has returned and a
        // listener added right after the call still hears it. With this as the context, the queued
        // call is dropped if the view is deleted first.
        QMetaObject::invokeMethod(
            this, [this, unplayable, noOutput] { fail(unplayable, noOutput); }, Qt::QueuedConnection);
        return;
    }
    player_->setSource(url);
}

void AudioView::onLoaded()
{
    loaded_ = true;
    // The row is made once and reused by later loads; show() below brings it back if an earlier
    // failure hid it.
    if (!controls_) {
        controls_ = new MediaControls(Qt::Horizontal, ScreenManager::px(viewerfit::VIDEO_CONTROLS_MAX_HEIGHT), this);
        controls_->onPlay([this] { play(); });
        controls_->onPause([this] { pause(); });
        controls_->onStop([this] { stop(); });
    }
    controls_->setStates(true, false, false);
    placeRow();
    controls_->show();
    EventDispatcher::of(this)->dispatch(AudioViewEvent(AudioViewEvent::AUDIO_LOADED));
}

void AudioView::fail(const QString& why, bool noSoundOutput)
{
    // A broken file can be reported both as a status and as an error; only the first one after a
    // load() is logged and dispatched.
    if (failed_)
        return;
    failed_ = true;
    playing_ = false;
    LogManager::log(QStringLiteral("AudioView: cannot play ") + LogManager::shorten(url_.fileName()) + QStringLiteral(": ") +
                    why);
    if (controls_)
        controls_->hide();
    AudioViewEvent failed(AudioViewEvent::AUDIO_FAILED);
    failed.message = why;
    failed.noSoundOutput = noSoundOutput;
    EventDispatcher::of(this)->dispatch(failed);
}

void AudioView::play()
{
    if (playing_ || !loaded_ || failed_)
        return;
    playing_ = true;
    // A stream that cannot seek yet starts playing at once, and the playing report makes the seek.
    // Paused at 5000 ms, for example, pendingSeek_ becomes 5000 and is applied when that report
    // finds the stream seekable.
    if (player_->isSeekable())
        player_->setPosition(pausePos_);
    else
        pendingSeek_ = pausePos_;
    player_->play();
    controls_->setStates(false, true, true);
}

void AudioView::pause()
{
    if (!playing_)
        return;
    // The position is read before the player is paused, and passes through resumePosition, so
    // pausePos_ may differ from the raw value.
    pausePos_ = viewerfit::resumePosition(double(player_->position()));
    player_->pause();
    playing_ = false;
    // Unlike the video view, Stop stays enabled while paused.
    controls_->setStates(true, false, true);
}

void AudioView::stop()
{
    // Only loaded_ is checked, not playing_, because Stop also has to work from the paused state,
    // where it drops the kept position.
    if (!loaded_)
        return;
    pausePos_ = 0;
    player_->stop();
    playing_ = false;
    controls_->setStates(true, false, false);
}

qint64 AudioView::position() const { return player_ ? player_->position() : 0; }
qint64 AudioView::duration() const { return player_ ? player_->duration() : 0; }

void AudioView::resizeEvent(QResizeEvent*) { placeRow(); }

void AudioView::placeRow()
{
    // The row's top edge lies at half the height: in a view 600 high it starts at y 300. Before
    // the first load there is no row to place.
    if (controls_)
        controls_->setGeometry(0, height() / 2, width(), controls_->height());
}
