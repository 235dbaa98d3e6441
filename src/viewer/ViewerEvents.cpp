/*
 * Gives the type names of the video, audio and PDF events their one definition; being QStrings
 * built at start-up, they must not be read by static initialisers of other source files, whose
 * order is not fixed.
 */
#include "viewer/ViewerEvents.h"

const QString VideoViewEvent::SET_STAGE_VIDEO_VIEW = QStringLiteral("setStageVideoView");
const QString VideoViewEvent::REMOVE_STAGE_VIDEO_VIEW = QStringLiteral("removeStageVideoView");
const QString VideoViewEvent::VIDEO_VIEW_READY = QStringLiteral("videoViewReady");
const QString VideoViewEvent::VIDEO_VIEW_FAILED = QStringLiteral("videoViewFailed");
const QString AudioViewEvent::AUDIO_LOADED = QStringLiteral("audioLoaded");
const QString AudioViewEvent::AUDIO_FAILED = QStringLiteral("audioFailed");
const QString PdfViewEvent::PDF_LOADED = QStringLiteral("pdfLoaded");
const QString PdfViewEvent::PDF_FAILED = QStringLiteral("pdfFailed");
