#pragma once

#include "core/net/CustomCommand.h"
#include "templates/Template.h"

// Loads one template list (retried, no busy indicator of its own) into the TemplateModel:
// TEMPLATES_LOADED, or TEMPLATES_NOT_LOADED with the text for the teacher: the server's
// reason, Text11 for a reply of the wrong shape (also a success without `templates`) or after
// the retries, the no-connection text when the server cannot be reached. A failure keeps the
// list as it was.
class GetTemplates : public CustomCommand {
    Q_OBJECT
public:
    GetTemplates(Injector& injector, QString action, bool news);
    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;

private:
    void fail(const QString& message, const QString& why = QString());
    TemplateModel& model_;
    const QString action_;
    const bool news_;
};

class GetNewsTemplates : public GetTemplates {
    Q_OBJECT
public:
    GetNewsTemplates(const TemplateEvent&, Injector& injector);
};

class GetMessageTemplates : public GetTemplates {
    Q_OBJECT
public:
    GetMessageTemplates(const TemplateEvent&, Injector& injector);
};
