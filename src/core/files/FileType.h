#pragma once

#include <QString>

// File extensions the app tells apart, lower case.
struct FileType {
    static inline const QString JPG = QStringLiteral("jpg");
    static inline const QString JPEG = QStringLiteral("jpeg");
    static inline const QString PNG = QStringLiteral("png");
    static inline const QString BMP = QStringLiteral("bmp");
    static inline const QString GIF = QStringLiteral("gif");
    static inline const QString HEIC = QStringLiteral("heic");
    static inline const QString MP4 = QStringLiteral("mp4");
    static inline const QString MOV = QStringLiteral("mov");
    static inline const QString FLV = QStringLiteral("flv");
    static inline const QString V3GP = QStringLiteral("3gp");
    static inline const QString WMV = QStringLiteral("wmv");
    static inline const QString AVI = QStringLiteral("avi");
    static inline const QString PDF = QStringLiteral("pdf");
    static inline const QString MP3 = QStringLiteral("mp3");
    static inline const QString OGG = QStringLiteral("ogg");
    static inline const QString M4A = QStringLiteral("m4a");
    static inline const QString WAV = QStringLiteral("wav");
    static inline const QString AAC = QStringLiteral("aac");
    // Met among camera-roll assets; converted to JPEG by the gallery picker.
    static inline const QString PLIST = QStringLiteral("plist");
};
