/*
 * Reads XML bytes into a tree of named elements in one pass and looks up elements, texts and
 * numbers in it. readXml keeps a stack of the open elements: a start tag hangs a new node under
 * the top one, and character data is added to the top one. The lookups hand out raw pointers into
 * the tree, so these last only as long as the root is held. A failure gives a null root with a
 * reason, never a partial tree.
 */
#include "doodle/XmlTree.h"

#include <QXmlStreamReader>

namespace doodle {

const XmlElement* XmlElement::child(const QString& childName) const
{
    for (const auto& c : children)
        if (c->name == childName)
            return c.get();
    return nullptr;
}

const XmlElement* XmlElement::path(const QString& slashPath) const
{
    // An empty path gives the element itself, and "a//b" reads as "a/b". Each step takes the first
    // child of that name without going back: with two "a" children of which only the second holds
    // a "b", "a/b" gives nullptr.
    const XmlElement* at = this;
    for (const QString& step : slashPath.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        at = at->child(step);
        if (!at)
            return nullptr;
    }
    return at;
}

std::vector<const XmlElement*> XmlElement::childrenNamed(const QString& childName) const
{
    std::vector<const XmlElement*> out;
    for (const auto& c : children)
        if (c->name == childName)
            out.push_back(c.get());
    return out;
}

QString XmlElement::childText(const QString& childName) const
{
    const XmlElement* c = child(childName);
    return c ? c->text : QString();
}

double XmlElement::childNumber(const QString& childName) const { return readNumber(childText(childName)).value_or(0); }

std::optional<double> readNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    // "0x1F" leaves "1F" and reads as 31. Digits too many for a qlonglong clear ok and give
    // nullopt.
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const qlonglong v = t.mid(2).toLongLong(&ok, 16);
        return ok ? std::optional<double>(double(v)) : std::nullopt;
    }
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

XmlReadResult readXml(const QByteArray& bytes, const XmlLimits& limits)
{
    if (bytes.size() > limits.maxBytes)
        return {nullptr, QStringLiteral("the document is larger than %1 bytes").arg(limits.maxBytes)};
    QXmlStreamReader reader(bytes);
    std::shared_ptr<XmlElement> root;
    // The raw pointers stay good while children grows, because a growing vector moves the
    // unique_ptrs and not the elements they own.
    std::vector<XmlElement*> open;
    int elements = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            return {nullptr, QStringLiteral("a document type declaration is not accepted")};
        case QXmlStreamReader::EntityReference:
            return {nullptr, QStringLiteral("an entity reference is not accepted")};
        case QXmlStreamReader::StartElement: {
            if (++elements > limits.maxElements)
                return {nullptr, QStringLiteral("more than %1 elements").arg(limits.maxElements)};
            // Tested before the push: with maxDepth 32 the root is level 1 and a 33rd level is
            // refused. The bound also limits the recursion when the nested elements are destroyed.
            if (int(open.size()) >= limits.maxDepth)
                return {nullptr, QStringLiteral("nested deeper than %1").arg(limits.maxDepth)};
            auto element = std::make_unique<XmlElement>();
            element->name = reader.name().toString();
            XmlElement* raw = element.get();
            if (open.empty()) {
                if (root)
                    return {nullptr, QStringLiteral("more than one root element")};
                root.reset(element.release());
            } else {
                open.back()->children.push_back(std::move(element));
            }
            open.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!open.empty()) {
                // Trimmed only at the end tag, since the text can arrive in pieces around child
                // elements. Trimming each piece would join words that a space kept apart.
                open.back()->text = open.back()->text.trimmed();
                open.pop_back();
            }
            break;
        case QXmlStreamReader::Characters:
            if (!open.empty())
                open.back()->text += reader.text();
            break;
        default:
            break;
        }
    }
    // A parse error also ends the loop, with root perhaps half built, so this test has to come
    // before root is returned.
    if (reader.hasError())
        return {nullptr, reader.errorString()};
    if (!root)
        return {nullptr, QStringLiteral("no root element")};
    return {root, {}};
}

}  // namespace doodle
