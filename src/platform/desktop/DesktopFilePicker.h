#pragma once

#include "platform/FilePicker.h"

class QFileDialog;
class QWidget;

// The desktop's pickers: the chooser by MIME type and the file-open dialog are both Qt's file
// dialog (window-modal, over the app's window and of its size, answered through its signals);
// there is no camera roll.
class DesktopFilePicker : public FilePicker {
public:
    bool chooseByMime(QObject* context, const QString& mimeType, const QString& title, Done done) override;
    bool browse(QObject* context, const QString& title, const QString& filterName, const QString& patterns, Done done) override;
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
    // Where the chooser opens: the user's pictures, videos, music or documents (made when
    // missing), else home.
    static QString startFolder(const QString& mimeType);
    // Where the dialog for those patterns ("*.mp4;*.mov;") opens: the folder of the first one's
    // kind, as startFolder.
    static QString startFolderForPatterns(const QString& patterns);
    // Qt's own dialog, at the window's place and size (none: as it is).
    static void fitToWindow(QFileDialog* dialog, const QWidget* window);
};
