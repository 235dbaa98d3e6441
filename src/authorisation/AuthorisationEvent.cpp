/*
 * The type strings on which dispatchers and listeners of the authorised-persons events meet; the
 * endings of a load differ by type, so the values must stay distinct.
 */
#include "authorisation/AuthorisationEvent.h"

const QString AuthorisationEvent::GET_AUTHORISATION_LIST = QStringLiteral("getAuthorisationList");
const QString AuthorisationEvent::GET_AUTHORISATION_LIST_DONE = QStringLiteral("getAuthorisationListDone");
const QString AuthorisationEvent::GET_AUTHORISATION_LIST_FAILED = QStringLiteral("getAuthorisationListFailed");
const QString AuthorisationEvent::GET_LIST_COMPLETE = QStringLiteral("getAuthorisationListComplete");
const QString AuthorisationEvent::VIEW_CONTACT = QStringLiteral("viewContact");
