/*
 * Plays the sound at one address through the platform's SoundPlayer, listening to its signals only
 * between attach and detach. The first play loads the sound and the loaded handler starts it;
 * later plays reuse it until stop, a new address or a failure clears loaded_.
 */
#include "checklists/ItemSound.h"

#include "checklists/ReportLink.h"
#include "core/config/AppConfig.h"
#include "platform/DeviceServices.h"
#include "platform/SoundPlayer.h"

ItemSound::ItemSound(QObject* parent) : QObject(parent) {}

ItemSound::~ItemSound() { stop(); }

void ItemSound::setAddress(const QString& address)
{
    stop();
    address_ = address;
    loaded_ = false;
}

void ItemSound::attach()
{
    // Connecting a second time would run every handler twice per signal.
    if (attached_)
        return;
    player_ = DeviceServices::get<SoundPlayer>();
    if (!player_)
        return;
    attached_ = true;
    connect(player_, &SoundPlayer::loaded, this, [this] {
        loaded_ = true;
        player_->play();
        emit ready();
    });
    connect(player_, &SoundPlayer::ended, this, [this] {
        active_ = false;
        emit ready();
    });
    connect(player_, &SoundPlayer::failed, this, [this](const QString& error) {
        // State is cleared before the signals go out, so a listener asking playing() gets false
        // and may call play again.
        detach();
        loaded_ = false;
        if (error == SoundPlayer::NO_OUTPUT)
            emit noOutput(AppConfig::sys(msgkey::sys::soundOutputMissing));
        emit ready();
    });
}

void ItemSound::detach()
{
    if (player_)
        disconnect(player_, nullptr, this, nullptr);
    attached_ = false;
    active_ = false;
}

bool ItemSound::play()
{
    const auto url = ReportLink::soundUrl(address_);
    if (!url)
        return false;
    if (attached_ && player_ && loaded_) {
        active_ = true;
        player_->play();
        return true;
    }
    attach();
    if (!player_) {
        emit noOutput(AppConfig::sys(msgkey::sys::soundOutputMissing));
        return false;
    }
    // Set before loading, so that stop() also reaches a player that is still loading.
    active_ = true;
    player_->load(*url);
    return true;
}

void ItemSound::stop()
{
    // Must precede detach, which clears active_.
    if (player_ && active_)
        player_->stop();
    detach();
    loaded_ = false;
}
