/*
 * Reads acknowledgement options from replies and from the cache, writes them back as JSON text and
 * builds the texts shown for a question or an answer. `sentIn` and `fromStored` both go through
 * `parse`, so an unusable id means the same in either source. `optionText` and `answerText` share
 * one key calculation, which keeps a question and its answers on the same pair of texts.
 */
#include "modules/AcknowledgementOption.h"

#include "core/config/AppConfig.h"
#include "core/net/ReplyFields.h"

#include <QJsonDocument>

namespace {
QString ack(int n) { return AppConfig::acknowledgement().text(QStringLiteral("Ack%1").arg(n)); }
// The positive text of a two-answer option; the negative follows it.
int positiveKey(int id) { return 2 * id - 3; }
}  // namespace

AcknowledgementOption AcknowledgementOption::parse(const QJsonObject& object)
{
    AcknowledgementOption option;
    option.id = ReplyFields::integer(object.value(QStringLiteral("id"))).value_or(NONE);
    option.desc = ReplyFields::text(object.value(QStringLiteral("desc")));
    return option;
}

std::optional<AcknowledgementOption::Sent> AcknowledgementOption::sentIn(const QJsonObject& item)
{
    // A missing key, a null or a bare number is not an object, so each of them gives none rather
    // than option 1.
    const QJsonValue value = item.value(QStringLiteral("ackRequired"));
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    // The text is made from the whole object, so it keeps fields that `parse` does not read.
    return Sent{parse(object), QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact))};
}

std::optional<AcknowledgementOption> AcknowledgementOption::fromStored(const QString& text)
{
    // Malformed or empty text gives a null document, which fails the object test just as an array
    // does.
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isObject())
        return std::nullopt;
    return parse(doc.object());
}

QString AcknowledgementOption::storedText() const
{
    // `cutOffDate` is not written, so an option that had one no longer compares equal once it is
    // read back.
    const QJsonObject object{{QStringLiteral("id"), id}, {QStringLiteral("desc"), desc}};
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

AcknowledgementOption AcknowledgementOption::none()
{
    AcknowledgementOption option;
    option.desc = QStringLiteral("No Acknowledgement Required");
    return option;
}

QString AcknowledgementOption::optionText(int id, const QString& kindWord)
{
    if (id == 1 || id == 2)
        return ack(id);
    // The pairs follow from 2 * id - 3: id 3 gives Ack3 / Ack4, id 5 gives Ack7 / Ack8 and id 8
    // gives Ack13 / Ack14.
    if (id >= 3 && id <= 8)
        return ack(positiveKey(id)) + QStringLiteral(" / ") + ack(positiveKey(id) + 1);
    if (id == 9) {
        QString text = ack(15);
        const qsizetype star = text.indexOf(QLatin1Char('*'));
        // A text without a star is returned unchanged.
        if (star >= 0)
            text.replace(star, 1, kindWord);
        return text;
    }
    return {};
}

QString AcknowledgementOption::answerText(int id, bool consent, const QString& kindWord)
{
    // For id 5, consent gives Ack7 and a refusal Ack8.
    if (id >= 3 && id <= 8)
        return ack(consent ? positiveKey(id) : positiveKey(id) + 1);
    if (id == 2 || id == 9)
        return optionText(id, kindWord);
    return {};
}
