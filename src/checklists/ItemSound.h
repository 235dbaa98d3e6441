#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class SoundPlayer;

// The reference recording of the item shown, through the platform's sound player. Only an
// http or https address is ever given to the player. `ready` follows a play once the sound
// has loaded, has ended (wound back to its start) or failed to load (the next play loads
// it anew); `noOutput` tells that the device has no sound output at all.
class ItemSound : public QObject {
    Q_OBJECT
public:
    explicit ItemSound(QObject* parent = nullptr);
    ~ItemSound() override;

    // Shows another item: a sound still playing stops and the player is let go.
    void setAddress(const QString& address);
    // False (and nothing played) when the item has no address the player may get.
    bool play();
    void stop();
    bool playing() const { return active_; }

signals:
    void ready();
    void noOutput(const QString& text);

private:
    void attach();
    void detach();

    QString address_;
    QPointer<SoundPlayer> player_;
    bool attached_ = false;
    bool loaded_ = false;
    bool active_ = false;
};
