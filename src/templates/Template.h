#pragma once

#include "framework/Event.h"

#include <QJsonArray>
#include <QList>
#include <QString>

#include <optional>

// A ready-made item of one language: a title and a body that may hold the placeholders "%T"
// (the teacher's name) and "%S" (a child marker, messages only).
struct Template {
    static constexpr int ENGLISH_LANGUAGE = 1;
    static constexpr int CHINESE_LANGUAGE = 2;

    int id = 0;
    int langId = ENGLISH_LANGUAGE;
    QString type;
    QString title;
    QString content;  // carriage returns removed

    bool operator==(const Template&) const = default;
};

// The templates of one language, and whether the picker shows that language.
struct TemplateGroup {
    int languageId = 0;
    QString languageName;
    QList<Template> templates;
    bool languageSelected = false;

    // The group list of a reply's `templates`: groups without templateList are dropped, a
    // group of the default language (1) is marked selected. Nothing when the value is no list
    // or a template lacks its content: such a reply is of the wrong shape.
    static std::optional<QList<TemplateGroup>> parse(const QJsonArray& groups);
};

namespace TemplateFill {
// The news text: every "%T" becomes the teacher's name, in one pass, the name taken
// literally; "%S" stays.
QString news(const QString& content, const QString& teacherName);
// The message subject: runs of straight and curly single quotes become one apostrophe.
QString messageSubject(const QString& title);
// The message text: "%S" becomes "[%Child]" ("[%孩子]" for Chinese templates), then "%T"
// the teacher's name.
QString messageText(const QString& content, int langId, const QString& teacherName);
}  // namespace TemplateFill

// The templates of the run: the picked one (none for the blank pick) and the two group lists,
// none until loaded, kept through class switches and logins once loaded. One for the run.
class TemplateModel {
public:
    std::optional<Template> picked;
    std::optional<QList<TemplateGroup>> newsTemplates;
    std::optional<QList<TemplateGroup>> commTemplates;

    // Forgets the pick; the loaded lists stay.
    void clean() { picked.reset(); }
};

class TemplateEvent : public Event {
public:
    static const QString LOAD_NEWS_TEMPLATES;
    static const QString LOAD_MESSAGE_TEMPLATES;
    static const QString TEMPLATES_LOADED;
    static const QString TEMPLATES_NOT_LOADED;
    static const QString TEMPLATE_SELECTED;  // bubbles

    explicit TemplateEvent(const QString& type, std::optional<Template> picked = std::nullopt)
        : Event(type), picked(std::move(picked))
    {
    }
    std::optional<Template> picked;
    QString message;
    QString load;  // the action of the load that ended
};
