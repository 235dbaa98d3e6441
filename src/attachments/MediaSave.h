#pragma once

#include "attachments/Attachment.h"

#include <QObject>

#include <functional>

// Saves a server's picture or video to the phone's photo library: its file is loaded
// local-first (downloaded into its device folder when there is no copy), then handed to
// FileDownloader::saveToPhoneGallery, which tells the teacher where it went. `done` runs once,
// from the event loop, with whether the file was saved; deleting `owner` first stops the work
// without a call. The returned object is the work itself (a child of `owner`), gone once it
// has ended: keep it in a QPointer to know whether a save is under way.
namespace MediaSave {

QObject* start(const Attachment& attachment, QObject* owner, std::function<void(bool saved)> done);

// The short notice of a save that failed (sysMsg mediaNotSaved), as a toast.
void tellFailure();

}  // namespace MediaSave
