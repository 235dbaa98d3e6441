#pragma once

#include "view/ui/custom/popups/PopUpBase.h"

class ButtonIcon;
class QLabel;
class VoiceRecorder;

// The full-screen popup in which a voice message is recorded, played back and attached:
// Close at the top right, the status line, and Record, Pause, Stop, Play and Attach below
// it (Record also resumes a paused recording).
// Attach raises RecorderEvent::ATTACH_RECORDED_AUDIO on the popup and closes it; closing
// stops a recording under way (its samples are dropped) and deletes no file.
class RecordAudioView : public PopUpBase {
    Q_OBJECT
public:
    // The microphone and the player are the device's (DeviceServices).
    explicit RecordAudioView(QWidget* parent = nullptr);
    ~RecordAudioView() override;

    VoiceRecorder* recorder() const { return recorder_; }
    QLabel* statusLine() const { return status_; }
    ButtonIcon* closeButton() const { return close_; }
    ButtonIcon* recordButton() const { return record_; }
    ButtonIcon* pauseButton() const { return pause_; }
    ButtonIcon* stopButton() const { return stop_; }
    ButtonIcon* playButton() const { return play_; }
    ButtonIcon* attachButton() const { return attach_; }

    static constexpr quint32 BACKGROUND = 0x808080;

protected:
    void place() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void refresh();

    VoiceRecorder* recorder_;
    QLabel* status_;
    ButtonIcon* close_;
    ButtonIcon* record_;
    ButtonIcon* pause_;
    ButtonIcon* stop_;
    ButtonIcon* play_;
    ButtonIcon* attach_;
};
