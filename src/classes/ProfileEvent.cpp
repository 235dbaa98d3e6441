#include "classes/ProfileEvent.h"

const QString ProfileEvent::EDIT = QStringLiteral("editProfile");
const QString ProfileEvent::SAVE = QStringLiteral("saveProfile");
const QString ProfileEvent::SAVE_DONE = QStringLiteral("saveProfileDone");
const QString ProfileEvent::SAVE_FAILED = QStringLiteral("saveProfileFailed");
const QString ProfileEvent::VIEW_FULL_PHOTO = QStringLiteral("viewFullPhoto");
const QString ProfileEvent::PASSWORD_TYPED = QStringLiteral("passwordTyped");
