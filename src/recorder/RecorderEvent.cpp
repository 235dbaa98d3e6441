#include "recorder/RecorderEvent.h"

const QString RecorderEvent::ATTACH_RECORDED_AUDIO = QStringLiteral("attachedRecordedAudio");
