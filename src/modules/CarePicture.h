#pragma once

#include "classes/RecordPicture.h"
#include "framework/EventDispatcher.h"

#include <QPixmap>
#include <QString>

#include <memory>

// One picture of a care record (its thumbnail or its photo), loaded once and kept for as long
// as any copy of the record lives. Ends each load with PhotoEvent COMPLETE or IO_ERROR on
// itself.
class CarePicture : public EventDispatcher {
    Q_OBJECT
public:
    QPixmap pixmap;
    bool loaded() const { return !pixmap.isNull(); }
    // An http(s) address goes through the local-first loader; a device file is read only when
    // `deviceFile` says this device wrote it (CarePictures::mayReadLocally), else it fails.
    void load(const QString& location, bool deviceFile);

private:
    RecordPicture loader_;
};

// The thumbnail and the photo of a care record, shared by the record's copies (each made on
// first use), and the rule for reading one from the device.
class CarePictures {
public:
    CarePicture& thumb();
    CarePicture& image();

    // A location read as a device file only when it is the capture this device made for the
    // record (`imageFile`) and lies inside the capture folder; a path that came from the
    // server or the cache is never read from the device.
    static bool mayReadLocally(const QString& location, const QString& imageFile);
    static bool insideCaptureFolder(const QString& path);

private:
    std::shared_ptr<CarePicture> thumb_;
    std::shared_ptr<CarePicture> image_;
};
