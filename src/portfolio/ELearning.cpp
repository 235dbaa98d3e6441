/*
 * Defines the type strings of the e-learning events; list loading has separate strings for the
 * request, completion, failure and an empty result, so listeners can tell the outcomes apart.
 */
#include "portfolio/ELearning.h"

const QString ELearningEvent::GET_LIST = QStringLiteral("getELearningList");
const QString ELearningEvent::GET_LIST_COMPLETE = QStringLiteral("getELearningListComplete");
const QString ELearningEvent::GET_LIST_FAILED = QStringLiteral("getELearningListFailed");
const QString ELearningEvent::NO_RESULT_FOUND = QStringLiteral("eLearningListNoResultFound");
const QString ELearningEvent::PREVIEW = QStringLiteral("previewELearning");
const QString ELearningEvent::GET_TOTAL_UNREAD_COMPLETE = QStringLiteral("getELearningListTotalUnreadComplete");
