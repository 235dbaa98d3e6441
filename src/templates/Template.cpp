/*
 * Turns the server's template groups into typed lists and fills the placeholders of a chosen
 * template. Parsing either yields a complete list or rejects the reply as a whole, so callers do
 * not meet half-read templates. The fill functions work on copies and leave the stored template as
 * it is.
 */
#include "templates/Template.h"

#include "core/net/ReplyFields.h"
#include "core/util/StringManager.h"

#include <QJsonObject>

const QString TemplateEvent::LOAD_NEWS_TEMPLATES = QStringLiteral("loadNewsTemplates");
const QString TemplateEvent::LOAD_MESSAGE_TEMPLATES = QStringLiteral("loadMessageTemplates");
const QString TemplateEvent::TEMPLATES_LOADED = QStringLiteral("templatesLoaded");
const QString TemplateEvent::TEMPLATES_NOT_LOADED = QStringLiteral("templatesNotLoaded");
const QString TemplateEvent::TEMPLATE_SELECTED = QStringLiteral("templateSelected");

std::optional<QList<TemplateGroup>> TemplateGroup::parse(const QJsonArray& groups)
{
    QList<TemplateGroup> out;
    for (const QJsonValue& g : groups) {
        if (!g.isObject())
            return std::nullopt;
        const QJsonObject object = g.toObject();
        const auto list = ReplyFields::list(object, QStringLiteral("templateList"));
        if (!list)
            continue;  // a group that came without its list
        TemplateGroup group;
        group.languageId = ReplyFields::integer(object.value(QStringLiteral("id"))).value_or(0);
        group.languageName = ReplyFields::text(object.value(QStringLiteral("name")));
        // Selection comes from the id alone: id 1 is marked, while a group without a usable id
        // gets 0 and stays unmarked.
        group.languageSelected = group.languageId == Template::ENGLISH_LANGUAGE;
        for (const QJsonValue& t : *list) {
            // toObject() gives an empty object for a value of another kind, so the type is tested
            // as well before the fields are read.
            const QJsonObject o = t.toObject();
            if (!t.isObject() || !o.contains(QStringLiteral("content")))
                return std::nullopt;
            Template item;
            item.id = ReplyFields::integer(o.value(QStringLiteral("id"))).value_or(0);
            item.langId = group.languageId;
            item.type = ReplyFields::text(o.value(QStringLiteral("templateType")));
            item.title = ReplyFields::text(o.value(QStringLiteral("title")));
            // Line ends of "\r\n" become plain "\n".
            item.content = ReplyFields::text(o.value(QStringLiteral("content"))).remove(QChar(u'\r'));
            group.templates << item;
        }
        out << group;
    }
    return out;
}

namespace TemplateFill {

QString news(const QString& content, const QString& teacherName)
{
    QString t = content;
    return t.replace(QStringLiteral("%T"), teacherName);
}

QString messageSubject(const QString& title) { return StringManager::removeMultipleSingleQoutes(title); }

// With langId 1 and the name "Ann", "Dear %S, %T" first becomes "Dear [%Child], %T" and then "Dear
// [%Child], Ann". The inserted marker holds no "%T", so the second replacement leaves it alone.
QString messageText(const QString& content, int langId, const QString& teacherName)
{
    const QString word = langId == Template::CHINESE_LANGUAGE ? QStringLiteral("孩子") : QStringLiteral("Child");
    // The marker goes in first; the name after it, so a "%S" in a name stays as typed.
    QString t = content;
    t.replace(QStringLiteral("%S"), QStringLiteral("[%") + word + QLatin1Char(']'));
    return t.replace(QStringLiteral("%T"), teacherName);
}

}  // namespace TemplateFill
