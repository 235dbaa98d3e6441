/*
 * Fetches a record's picture from the web or from a device file and keeps the decoded pixmap, so a
 * later load is answered without fetching again. Which local paths may be read is decided apart
 * from the loading and reaches it as a flag.
 */
#include "modules/CarePicture.h"

#include "classes/PhotoEvent.h"
#include "picking/PickedFiles.h"

#include <QFile>
#include <QFileInfo>

void CarePicture::load(const QString& location, bool deviceFile)
{
    if (loaded()) {
        dispatch(PhotoEvent(PhotoEvent::COMPLETE));
        return;
    }
    if (location.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
        location.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        loader_.load(location, this, &pixmap);
        return;
    }
    QFile file(location);
    // The file is opened last, so a path without permission is never touched.
    if (location.isEmpty() || !deviceFile || !file.open(QIODevice::ReadOnly)) {
        dispatch(PhotoEvent(PhotoEvent::IO_ERROR));
        return;
    }
    loader_.decode(file.readAll(), this, &pixmap);
}

CarePicture& CarePictures::thumb()
{
    if (!thumb_)
        thumb_ = std::make_shared<CarePicture>();
    return *thumb_;
}

CarePicture& CarePictures::image()
{
    if (!image_)
        image_ = std::make_shared<CarePicture>();
    return *image_;
}

bool CarePictures::insideCaptureFolder(const QString& path)
{
    // Canonical paths have links and ".." resolved and are empty when nothing exists there.
    const QString folder = QFileInfo(PickedFiles::temporaryFolder()).canonicalFilePath();
    const QString file = QFileInfo(path).canonicalFilePath();
    if (folder.isEmpty() || file.isEmpty())
        return false;
    // The added slash keeps "/tmp/cap2/a.jpg" from matching the folder "/tmp/cap".
    return file.startsWith(folder + QLatin1Char('/'));
}

bool CarePictures::mayReadLocally(const QString& location, const QString& imageFile)
{
    return !imageFile.isEmpty() && location == imageFile && insideCaptureFolder(location);
}
