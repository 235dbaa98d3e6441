/*
 * Cleans and searches text one UTF-16 unit at a time, with no state carried between calls. The
 * cleaning methods copy what they keep into a new string, so the caller's text is never altered.
 */
#include "core/util/StringManager.h"

namespace {
bool isUnsafe(QChar c)
{
    static const QString unsafe = QStringLiteral("~%&\\;:',<>?#\"");
    return c.isSpace() || unsafe.contains(c);
}
}

QString StringManager::removeUnsafeCharacters(const QString& text, const QString& replacement)
{
    if (text.isEmpty())
        return text;
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // Replaced one by one, not per run: with "_", "a: b" becomes "a__b".
        if (isUnsafe(c))
            out += replacement;
        else
            out += c;
    }
    return out;
}

QString StringManager::removeMultipleSingleQoutes(const QString& text)
{
    if (text.isEmpty())
        return text;
    // One apostrophe per run of one kind: "''" and "\u2019\u2019" each give one, "'\u2019"
    // gives two.
    auto kind = [](QChar c) -> int {
        switch (c.unicode()) {
        case u'\'':
            return 1;
        case 0x2019:
            return 2;
        case 0x2018:
            return 3;
        default:
            return 0;
        }
    };
    QString out;
    out.reserve(text.size());
    int previous = 0;
    for (QChar c : text) {
        const int k = kind(c);
        if (k == 0)
            out += c;
        else if (k != previous)
            out += QLatin1Char('\'');
        // An ordinary character sets this to 0 and so ends the run: "''a'" becomes "'a'".
        previous = k;
    }
    return out;
}

QString StringManager::stripSlashes(const QString& text, const QString& chars)
{
    if (text.isEmpty() || chars.isEmpty())
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The character after a dropped backslash is tested in its turn, so if `chars` holds a
        // backslash, three at the end of a text shrink to one. A final backslash stays.
        if (text.at(i) == QLatin1Char('\\') && i + 1 < text.size() && chars.contains(text.at(i + 1)))
            continue;
        out += text.at(i);
    }
    return out;
}

bool StringManager::keywordExists(const QString& text, const QString& keyword)
{
    // Null is not empty here: a null keyword gives false, "" gives true.
    if (text.isNull() || keyword.isNull())
        return false;
    return text.contains(keyword, Qt::CaseInsensitive);
}
