#pragma once

class QObject;

// The media module's still camera (see MediaModule).
namespace CameraDevice {
bool hasCamera();
QObject* newCamera();
}  // namespace CameraDevice
