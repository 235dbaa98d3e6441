/*
 * Fetches one list of templates, stores it in the shared model and reports the end with one event.
 * execute() posts the action; onAPIResult checks the result code, then the presence of the list,
 * then its shape, and sends each failure through fail(). The two subclasses differ only in the
 * action and in which of the model's lists they fill.
 */
#include "templates/TemplateLoads.h"

#include "core/config/AppConfig.h"
#include "core/net/ReplyFields.h"
#include "core/util/LogManager.h"

GetTemplates::GetTemplates(Injector& injector, QString action, bool news)
    : CustomCommand(injector), model_(injector.get<TemplateModel>()), action_(std::move(action)), news_(news)
{
}

void GetTemplates::execute()
{
    FormFields vars;
    vars.set(QStringLiteral("action"), action_);
    processAPI(AppConfig::requestURL(), getParams(vars), true);
}

void GetTemplates::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS) {
        fail(ReplyFields::reason(reply, AppConfig::sys(msgkey::sys::Text11)));
        return;
    }
    const auto list = ReplyFields::list(reply, QStringLiteral("templates"));
    if (!list) {
        fail(AppConfig::sys(msgkey::sys::Text11), QStringLiteral("the reply holds no templates list"));
        return;
    }
    // Parsed into a local first, so a rejected reply cannot overwrite the list the model already
    // has.
    const auto groups = TemplateGroup::parse(*list);
    if (!groups) {
        fail(AppConfig::sys(msgkey::sys::Text11), QStringLiteral("a template of the reply is not usable"));
        return;
    }
    (news_ ? model_.newsTemplates : model_.commTemplates) = *groups;
    // The model is filled before this goes out, so a listener can read it at once; load tells
    // which of the two loads ended.
    TemplateEvent done(TemplateEvent::TEMPLATES_LOADED);
    done.load = action_;
    dispatch(done);
}

void GetTemplates::onAPIFailed(bool isConnected, const QString&)
{
    fail(isConnected ? AppConfig::sys(msgkey::sys::Text11) : NO_CONNECTION_MESSAGE);
}

// The teacher gets message; why goes to the log alone, and the log falls back to the message when
// why is empty.
void GetTemplates::fail(const QString& message, const QString& why)
{
    LogManager::log(action_ + QStringLiteral(": ") + (why.isEmpty() ? LogManager::shorten(message) : why));
    TemplateEvent failed(TemplateEvent::TEMPLATES_NOT_LOADED);
    failed.message = message;
    failed.load = action_;
    dispatch(failed);
}

GetNewsTemplates::GetNewsTemplates(const TemplateEvent&, Injector& injector)
    : GetTemplates(injector, QStringLiteral("getNewsTemplates"), true)
{
}

GetMessageTemplates::GetMessageTemplates(const TemplateEvent&, Injector& injector)
    : GetTemplates(injector, QStringLiteral("getMessageTemplate"), false)
{
}
