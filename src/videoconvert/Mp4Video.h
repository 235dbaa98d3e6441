#pragma once

#include <QByteArray>
#include <QString>

// What an MP4 file's boxes say of its video, read in place without decoding anything: enough
// to tell that an encoder's output is a whole MP4 file with an H.264 video track, without
// starting a prober process.
namespace Mp4Video {

// The sample format of the first video track ("avc1" or "avc3" for H.264, "mp4v", "hvc1"...),
// or empty when the file is no whole MP4 file (a box runs past its end, the movie header is
// missing or unreadable) or holds no video track.
QByteArray firstVideoFormat(const QString& path);

// Whether the first video track of a whole MP4 file is H.264.
bool holdsH264(const QString& path);

}  // namespace Mp4Video
