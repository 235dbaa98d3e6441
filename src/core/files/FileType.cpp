/*
 * Defines the extension texts, each lower case and without the dot, so a name's extension has to
 * be brought to that form before it is compared with them. The language sets no order between the
 * initialisers of different source files, so another file's static initialiser cannot count on
 * them being ready.
 */
#include "core/files/FileType.h"

const QString FileType::JPG = QStringLiteral("jpg");
const QString FileType::JPEG = QStringLiteral("jpeg");
const QString FileType::PNG = QStringLiteral("png");
const QString FileType::BMP = QStringLiteral("bmp");
const QString FileType::GIF = QStringLiteral("gif");
const QString FileType::HEIC = QStringLiteral("heic");
const QString FileType::MP4 = QStringLiteral("mp4");
const QString FileType::MOV = QStringLiteral("mov");
const QString FileType::FLV = QStringLiteral("flv");
// The V is there because a C++ name cannot begin with a digit.
const QString FileType::V3GP = QStringLiteral("3gp");
const QString FileType::WMV = QStringLiteral("wmv");
const QString FileType::AVI = QStringLiteral("avi");
const QString FileType::PDF = QStringLiteral("pdf");
const QString FileType::MP3 = QStringLiteral("mp3");
const QString FileType::OGG = QStringLiteral("ogg");
const QString FileType::M4A = QStringLiteral("m4a");
const QString FileType::WAV = QStringLiteral("wav");
const QString FileType::AAC = QStringLiteral("aac");
const QString FileType::PLIST = QStringLiteral("plist");
