#include "inbox/DataEvent.h"

const QString DataEvent::REFRESH = QStringLiteral("refresh");
const QString DataEvent::CLEAN_MODELS = QStringLiteral("cleanModels");
const QString DataEvent::CLEAN_MODELS_COMPLETE = QStringLiteral("cleanModelsComplete");
