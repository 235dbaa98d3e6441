#include "players/WorkXml.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <iconv.h>

namespace orvu {

const XmlElement* XmlElement::child(const QString& n) const
{
    for (const XmlElement& c : children)
        if (c.name == n)
            return &c;
    return nullptr;
}

QList<const XmlElement*> XmlElement::childrenNamed(const QString& n) const
{
    QList<const XmlElement*> out;
    for (const XmlElement& c : children)
        if (c.name == n)
            out << &c;
    return out;
}

const XmlElement* XmlElement::at(const QString& path) const
{
    const XmlElement* e = this;
    for (const QString& step : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        e = e->child(step);
        if (!e)
            return nullptr;
    }
    return e;
}

QList<const XmlElement*> XmlElement::allAt(const QString& path) const
{
    QList<const XmlElement*> level{this};
    for (const QString& step : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        QList<const XmlElement*> next;
        for (const XmlElement* e : level)
            next << e->childrenNamed(step);
        level = next;
    }
    return level;
}

QString XmlElement::textAt(const QString& path) const
{
    const XmlElement* e = at(path);
    return e ? e->text : QString();
}

int XmlElement::intAt(const QString& path) const
{
    const QString t = textAt(path);
    bool ok = false;
    const int v = t.toInt(&ok);
    if (ok)
        return v;
    const double d = t.toDouble(&ok);
    return ok && d > -2147483648.0 && d < 2147483648.0 ? int(d) : 0;
}

double XmlElement::numberAt(const QString& path) const
{
    bool ok = false;
    const double v = textAt(path).toDouble(&ok);
    return ok ? v : 0;
}

std::optional<QString> decodeGb(const QByteArray& bytes)
{
    iconv_t cd = iconv_open("UTF-8", "GB18030");
    if (cd == iconv_t(-1))
        return std::nullopt;
    QByteArray in = bytes;
    QByteArray out(in.size() * 2 + 16, Qt::Uninitialized);
    char* inp = in.data();
    size_t inLeft = size_t(in.size());
    char* outp = out.data();
    size_t outLeft = size_t(out.size());
    const size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    iconv_close(cd);
    if (r == size_t(-1) || inLeft != 0)
        return std::nullopt;
    out.truncate(out.size() - qsizetype(outLeft));
    return QString::fromUtf8(out);
}

namespace {

// The coding the prolog declares, lower-cased; empty when none.
QString declaredCoding(const QByteArray& bytes)
{
    const QByteArray head = bytes.left(200);
    if (!head.startsWith("<?xml"))
        return {};
    static const QRegularExpression re(QStringLiteral("encoding\\s*=\\s*[\"']([A-Za-z0-9._-]+)[\"']"));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(head.left(head.indexOf("?>") + 1)));
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

}  // namespace

XmlResult readWorkXml(const QByteArray& bytes, const XmlLimits& limits)
{
    if (bytes.size() > limits.maxBytes)
        return {std::nullopt, QStringLiteral("the document is larger than %1 bytes").arg(limits.maxBytes)};
    QXmlStreamReader reader;
    const QString coding = declaredCoding(bytes);
    if (coding == QLatin1String("gb2312") || coding == QLatin1String("gbk") || coding == QLatin1String("gb18030")) {
        const std::optional<QString> text = decodeGb(bytes);
        if (!text)
            return {std::nullopt, QStringLiteral("the document is not in the GB coding it declares")};
        reader.addData(*text);
    } else {
        reader.addData(bytes);
    }
    reader.setEntityExpansionLimit(1024);

    XmlResult result;
    std::vector<XmlElement> stack;
    int elements = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (++elements > limits.maxElements)
                return {std::nullopt, QStringLiteral("the document has more than %1 elements").arg(limits.maxElements)};
            if (int(stack.size()) >= limits.maxDepth)
                return {std::nullopt, QStringLiteral("the document nests deeper than %1").arg(limits.maxDepth)};
            XmlElement e;
            e.name = reader.name().toString();
            for (const QXmlStreamAttribute& a : reader.attributes())
                e.attributes.insert(a.name().toString(), a.value().toString());
            stack.push_back(std::move(e));
            break;
        }
        case QXmlStreamReader::Characters:
            if (!stack.empty())
                stack.back().text += reader.text();
            break;
        case QXmlStreamReader::EndElement: {
            XmlElement done = std::move(stack.back());
            stack.pop_back();
            done.text = done.text.trimmed();
            if (stack.empty())
                result.root = std::move(done);
            else
                stack.back().children.push_back(std::move(done));
            break;
        }
        default:
            break;
        }
    }
    if (reader.hasError())
        return {std::nullopt, reader.errorString()};
    if (!result.root)
        return {std::nullopt, QStringLiteral("the document has no element")};
    return result;
}

}  // namespace orvu
