#pragma once

#include "platform/FilePicker.h"

// The desktop's pickers: the chooser by MIME type and the file-open dialog are both Qt's file
// dialog (window-modal, answered through its signals); there is no camera roll.
class DesktopFilePicker : public FilePicker {
public:
    bool chooseByMime(QObject* context, const QString& mimeType, const QString& title, Done done) override;
    bool browse(QObject* context, const QString& title, const QString& filterName, const QString& patterns,
                Done done) override;
    bool browseSeveral(QObject* context, const QString& title, const QString& filterName, const QString& patterns,
                       Done done) override;
    bool cameraRollAvailable() const override { return false; }
    bool browseCameraRoll(QObject*, const QString&, Done) override { return false; }
    bool readOsVersion(QObject* context, std::function<void(const QString& version)> answer) override;

    // "*.png;*.jpg;" as a file dialog's filter: "Media File (*.png *.jpg)".
    static QString nameFilter(const QString& filterName, const QString& patterns);
    // The chooser's filter for a MIME type, "image/*" standing for every image type:
    // "Image File (*.bmp *.gif ...)"; empty when no type matches.
    static QString mimeFilter(const QString& title, const QString& mimeType);
    // Where the chooser opens: the user's pictures, videos, music or documents, else home.
    static QString startFolder(const QString& mimeType);
};
