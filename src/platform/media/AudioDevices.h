#pragma once

class QObject;

// The media module's microphone reader and sound player (see MediaModule).
namespace AudioDevices {
bool hasMicrophone();
QObject* newMicrophone();
QObject* newSoundPlayer();
}  // namespace AudioDevices
