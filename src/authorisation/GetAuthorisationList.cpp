#include "authorisation/GetAuthorisationList.h"

#include "authorisation/AuthorisationModel.h"
#include "core/config/AppConfig.h"
#include "core/database/DBConnection.h"
#include "core/net/ReplyFields.h"
#include "core/util/LogManager.h"

GetAuthorisationListBase::GetAuthorisationListBase(const AuthorisationEvent& event, Injector& injector)
    : CustomCommand(injector), childId_(event.childId)
{
}

void GetAuthorisationListBase::execute()
{
    FormFields vars;
    vars.set(QStringLiteral("action"), QStringLiteral("getAuthorisationList"));
    processAPI(AppConfig::requestURL(), getParams(vars));
}

void GetAuthorisationListBase::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS) {
        failed(ReplyFields::reason(reply, AppConfig::sys(msgkey::sys::Text11)));
        return;
    }
    // A list missing, of the wrong shape or with no usable person deletes nothing: "no
    // authorised persons" is said only by a list sent empty.
    const auto list = ReplyFields::usableList(reply, QStringLiteral("authorisationList"), {QStringLiteral("id")},
                                              QStringLiteral("getAuthorisationList"));
    if (!list) {
        LogManager::log(QStringLiteral("getAuthorisationList: the reply holds no usable list"));
        failed(AppConfig::sys(msgkey::sys::Text11));
        return;
    }
    hold();
    DBConnection::conn().transaction(
        this, [this, l = *list] { updateData(l); },
        [this] {
            committed_ = true;
            finishIfBoth();
            release();
        },
        [this](const SqlError& e) {
            LogManager::log(QStringLiteral("getAuthorisationList: ") + LogManager::shorten(e.text));
            failed(AppConfig::sys(msgkey::sys::Text11));
            release();
        });
}

void GetAuthorisationListBase::onAPIFailed(bool isConnected, const QString&)
{
    failed(isConnected ? AppConfig::sys(msgkey::sys::Text11) : NO_CONNECTION_MESSAGE);
}

void GetAuthorisationListBase::failed(const QString& text)
{
    if (ended_)
        return;
    ended_ = true;
    bus().removeListeners(this);
    dispatch(AuthorisationEvent(AuthorisationEvent::GET_AUTHORISATION_LIST_FAILED, {}, childId_, text));
    dropReadHold();
}

void GetAuthorisationListBase::awaitReadBack()
{
    // Another load's read-back names its own child: only this child's answer ends this load.
    hold();
    readHeld_ = true;
    bus().listen<AuthorisationEvent>(AuthorisationEvent::GET_LIST_COMPLETE, this, [this](const AuthorisationEvent& e) {
        if (e.childId != childId_)
            return;
        bus().removeListeners(this);
        if (!e.message.isEmpty()) {
            failed(AppConfig::sys(msgkey::sys::Text11));
            return;
        }
        readBack_ = true;
        finishIfBoth();
        dropReadHold();
    });
}

void GetAuthorisationListBase::dropReadHold()
{
    if (!readHeld_)
        return;
    readHeld_ = false;
    release();
}

void GetAuthorisationListBase::finishIfBoth()
{
    if (ended_ || !committed_ || !readBack_)
        return;
    ended_ = true;
    dispatch(AuthorisationEvent(AuthorisationEvent::GET_AUTHORISATION_LIST_DONE, {}, childId_));
}

GetAuthorisationList::GetAuthorisationList(const AuthorisationEvent& event, Injector& injector)
    : GetAuthorisationListBase(event, injector), model_(injector.get<AuthorisationModel>())
{
}

FormFields GetAuthorisationList::getParams(FormFields vars)
{
    vars.set(QStringLiteral("childId"), childId_);
    return vars;
}

void GetAuthorisationList::updateData(const QJsonArray& list)
{
    model_.saveList(list, childId_);
    awaitReadBack();
    model_.getList(childId_);
}
