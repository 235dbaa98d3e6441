/*
 * Defines the strings that tell popup answers, requests and kinds apart; "ok" is both an answer
 * and a kind, and the spellings are case-sensitive.
 */
#include "view/ui/custom/popups/MessagePopUpEvent.h"

const QString MessagePopUpEvent::OK = QStringLiteral("ok");
const QString MessagePopUpEvent::CANCEL = QStringLiteral("Cancel");
const QString MessagePopUpEvent::FAILED = QStringLiteral("Failed");
const QString MessagePopUpEvent::ERROR = QStringLiteral("Error");
const QString MessagePopUpEvent::CLOSE = QStringLiteral("Close");
const QString MessagePopUpType::OK = QStringLiteral("ok");
const QString MessagePopUpType::OK_CLOSE = QStringLiteral("ok_close");
