#pragma once

#include <QString>

// File extensions the app tells apart, lower case.
struct FileType {
    static const QString JPG;
    static const QString JPEG;
    static const QString PNG;
    static const QString BMP;
    static const QString GIF;
    static const QString HEIC;
    static const QString MP4;
    static const QString MOV;
    static const QString FLV;
    static const QString V3GP;
    static const QString WMV;
    static const QString AVI;
    static const QString PDF;
    static const QString MP3;
    static const QString OGG;
    static const QString M4A;
    static const QString WAV;
    static const QString AAC;
    // Met among camera-roll assets; converted to JPEG by the gallery picker.
    static const QString PLIST;
};
