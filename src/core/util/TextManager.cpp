#include "core/util/TextManager.h"

#include "core/util/Clock.h"
#include "core/util/StringManager.h"

#include <QRegularExpression>
#include <QStringList>

const QString TextManager::YAHEI = QStringLiteral("Microsoft YaHei");
const QString TextManager::YAHEI_BOLD = QStringLiteral("Microsoft YaHei Bold");
const QString TextManager::ORVU_CHINESE_FONT = QStringLiteral("KaiTi_GB2312");
const QString TextManager::COMIC_SANS_BOLD = QStringLiteral("Comic Sans MS");

// Every pattern below is written so that each character of a text is looked at a bounded
// number of times: runs are matched possessively (*+, ++) wherever giving characters back can
// never lead to a match, and a match may only begin at the start of a run ((?<!...) or \G,
// the position where the previous match ended). A long crafted text therefore costs linear
// time instead of the exponential or quadratic time of the plain patterns.

QFont TextFormat::qfont() const
{
    TextManager::useFace(font);
    QFont f(font);
    if (size > 0)
        f.setPixelSize(size);
    f.setBold(bold);
    return f;
}

QTextCharFormat TextFormat::charFormat() const
{
    QTextCharFormat cf;
    cf.setFont(qfont());
    cf.setForeground(color);
    return cf;
}

QString TextManager::getFontName(bool bold) { return bold ? YAHEI_BOLD : YAHEI; }

TextFormat TextManager::getTextFormat(const QColor& colour, int size, const QString& font, const QString& align, bool bold)
{
    TextFormat f;
    f.color = colour;
    f.size = size;
    f.font = bold ? YAHEI_BOLD : font;
    f.bold = bold;
    const QString a = align.toLower();
    if (a == QLatin1String("center") || a == QLatin1String("centre"))
        f.align = Qt::AlignHCenter;
    else if (a == QLatin1String("right"))
        f.align = Qt::AlignRight;
    else if (a == QLatin1String("justify"))
        f.align = Qt::AlignJustify;
    else
        f.align = Qt::AlignLeft;
    return f;
}

QString TextManager::replaceGenericTags(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    return out;
}

QString TextManager::withoutBidiControls(const QString& text)
{
    QString out = text;
    out.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
    });
    return out;
}

namespace {

const QString kLinkOpen = QStringLiteral("<font color=\"#0000dd\"><a href=\"");

QString link(const QString& target, const QString& shown)
{
    return kLinkOpen + target + QLatin1String("\">") + shown + QLatin1String("</a></font>");
}

// A web address: its start, then address characters or bracketed groups of them, taken
// possessively; the end is cut back in code to the last letter, digit, + & @ # / % = ~ _ | $
// or closing bracket (so a full stop or comma after an address stays outside it).
const QRegularExpression& webAddress()
{
    static const QRegularExpression re(
        QStringLiteral("(?i:(?:https?|ftp|file)://|www\\.|ftp\\.)"
                       "(?:\\([-A-Za-z0-9+&@#/%=~_|$?!:,.]*+\\)|[-A-Za-z0-9+&@#/%=~_|$?!:,.])*+"));
    return re;
}

bool endsAddress(QChar c)
{
    if (c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char(')')))
        return true;
    return QStringLiteral("+&@#/%=~_|$").contains(c);
}

// Only lower-case letters belong to an e-mail address here. A match begins at the start of a
// run of address characters (or where the previous match ended), which is where the plain
// pattern's leftmost match begins too.
const QRegularExpression& emailAddress()
{
    static const QRegularExpression re(QStringLiteral("(?:(?<![a-z0-9._-])|\\G)[a-z0-9._-]+?@[a-z0-9.-]+\\.[a-z]{2,4}"));
    return re;
}

QString linkEmails(const QString& plain)
{
    QString out;
    qsizetype last = 0;
    auto it = emailAddress().globalMatch(plain);
    while (it.hasNext()) {
        const auto m = it.next();
        out += QStringView(plain).mid(last, m.capturedStart() - last);
        out += link(QStringLiteral("mailto:") + m.captured(), m.captured());
        last = m.capturedEnd();
    }
    out += QStringView(plain).mid(last);
    return out;
}

bool opensInBrowser(const QString& address)
{
    return address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
           address.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
}

}  // namespace

QString TextManager::addAnchors(const QString& input)
{
    QString text = input;
    if (const auto i = text.indexOf(QLatin1String("Https://")); i >= 0)
        text.replace(i, 8, QStringLiteral("https://"));
    if (const auto i = text.indexOf(QLatin1String("Http://")); i >= 0)
        text.replace(i, 7, QStringLiteral("http://"));

    // Web addresses first; the e-mail rule then runs over the text outside the addresses
    // found here, so it never writes markup into a link.
    QString out;
    qsizetype plainFrom = 0;
    qsizetype pos = 0;
    const QRegularExpression& re = webAddress();
    while (pos < text.size()) {
        const auto m = re.match(text, pos);
        if (!m.hasMatch())
            break;
        const qsizetype start = m.capturedStart();
        const QStringView found = m.capturedView();
        const qsizetype prefix = found.startsWith(QLatin1String("www."), Qt::CaseInsensitive) ||
                                         found.startsWith(QLatin1String("ftp."), Qt::CaseInsensitive)
                                     ? 4
                                     : found.indexOf(QLatin1String("://")) + 3;
        qsizetype end = m.capturedEnd();
        while (end > start + prefix && !endsAddress(text.at(end - 1)))
            --end;
        if (end == start + prefix) {  // nothing after the start can end an address
            pos = std::max(m.capturedEnd(), start + 1);
            continue;
        }
        const QString address = text.mid(start, end - start);
        out += linkEmails(text.mid(plainFrom, start - plainFrom));
        if (opensInBrowser(address)) {
            const bool www = address.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
            out += link(www ? QStringLiteral("http://") + address : address, address);
        } else {
            out += address;  // ftp and file addresses stay plain text
        }
        plainFrom = pos = end;
    }
    out += linkEmails(text.mid(plainFrom));
    return out;
}

QString TextManager::addBulletTexts(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.startsWith(QLatin1Char('#')))
            line.replace(0, 1, QChar(0x2022));
    }
    return lines.join(QLatin1Char('\n'));
}

QString TextManager::addBoldTexts(const QString& text)
{
    // One or more asterisks, text without ";", "*" or "$", one closing asterisk.
    static const QRegularExpression boldRun(QStringLiteral("(?:(?<!\\*)|\\G)\\*++([^;*$]++)\\*"));
    static const QString regularOpen = QStringLiteral("<font face=\"") + YAHEI + QStringLiteral("\">");
    // The bundled face of the bold name has no bold weight of its own, hence the <b>.
    static const QString boldOpen = QStringLiteral("<font face=\"") + YAHEI_BOLD + QStringLiteral("\"><b>");

    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        auto it = boldRun.globalMatch(line);
        if (!it.hasNext()) {
            line = regularOpen + line + QLatin1String("</font>");
            continue;
        }
        QString out;
        qsizetype last = 0;
        while (it.hasNext()) {
            const auto m = it.next();
            out += QStringView(line).mid(last, m.capturedStart() - last);
            out += boldOpen + m.captured(1) + QLatin1String("</b></font>");
            last = m.capturedEnd();
        }
        out += QStringView(line).mid(last);
        line = out;
    }
    return lines.join(QLatin1Char('\n'));
}

namespace {

const QStringList& fullMonths()
{
    static const QStringList names{QStringLiteral("january"), QStringLiteral("february"), QStringLiteral("march"),
                                   QStringLiteral("april"),   QStringLiteral("may"),      QStringLiteral("june"),
                                   QStringLiteral("july"),    QStringLiteral("august"),   QStringLiteral("september"),
                                   QStringLiteral("october"), QStringLiteral("november"), QStringLiteral("december")};
    return names;
}

const QStringList& shortMonths()
{
    static const QStringList names{QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"), QStringLiteral("apr"),
                                   QStringLiteral("may"), QStringLiteral("jun"), QStringLiteral("jul"), QStringLiteral("aug"),
                                   QStringLiteral("sep"), QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")};
    return names;
}

QString twoDigits(const QString& n) { return n.size() < 2 ? QStringLiteral("0") + n : n; }

QString monthNumber(const QString& name)
{
    const QString lower = name.toLower();
    qsizetype i = fullMonths().indexOf(lower);
    if (i < 0)
        i = shortMonths().indexOf(lower);
    return twoDigits(QString::number(i + 1));
}

#define LINTRA_MONTHS                                                                        \
    "january|february|march|april|may|june|july|august|september|october|november|december|" \
    "jan|feb|mar|apr|may|jun|jul|aug|sep|oct|nov|dec"
#define LINTRA_SEPS "[ ,\\-_/]"

const QRegularExpression& numericDate()
{
    static const QRegularExpression re(QStringLiteral("([0-9]?[0-9])[.\\-/ ]++([0-1]?[0-9])[.\\-/ ]++([0-9]{2,4})"));
    return re;
}

const QRegularExpression& dayBeforeMonth()
{
    static const QRegularExpression re(
        QStringLiteral("(?:(?:monday|tuesday|wednesday|thursday|friday|saturday|sunday|mon|tue|wed|thu|fri|sat|sun)" LINTRA_SEPS
                       "*+)?"
                       "([0-9]?[0-9])" LINTRA_SEPS "*+(?:(?:st|nd|rd|th)" LINTRA_SEPS "*+)?"
                       "(" LINTRA_MONTHS ")" LINTRA_SEPS "++([0-9]{4})"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression& monthBeforeDay()
{
    // After the day: blanks, an optional ordinal, at least one more blank; without the
    // ordinal the two runs of blanks are one run of at least one (the look-behind).
    static const QRegularExpression re(QStringLiteral("(" LINTRA_MONTHS ")" LINTRA_SEPS "*+([0-9]?[0-9])" LINTRA_SEPS "*+"
                                                      "(?:(?:st|nd|rd|th)" LINTRA_SEPS "++|(?<=" LINTRA_SEPS "))([0-9]{4})"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

#undef LINTRA_MONTHS
#undef LINTRA_SEPS

QString fullYear(const QString& year)
{
    if (year.size() != 2)
        return year;
    const int current = Clock::now().date().year();
    const int yy = year.toInt();
    const int century = current - current % 100;
    return QString::number(yy > current % 100 ? century - 100 + yy : century + yy);
}

}  // namespace

QList<FoundDate> TextManager::getDateStrings(const QString& text)
{
    QList<FoundDate> found;
    auto add = [&found](FoundDate d) {
        for (const FoundDate& f : found) {
            if (f.title == d.title)
                return;
        }
        found.append(std::move(d));
    };
    for (auto it = numericDate().globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        add({m.captured(0), twoDigits(m.captured(1)), twoDigits(m.captured(2)), fullYear(m.captured(3))});
    }
    for (auto it = dayBeforeMonth().globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        add({m.captured(0), twoDigits(m.captured(1)), monthNumber(m.captured(2)), m.captured(3)});
    }
    for (auto it = monthBeforeDay().globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        add({m.captured(0), twoDigits(m.captured(2)), monthNumber(m.captured(1)), m.captured(3)});
    }
    return found;
}

QString TextManager::markup(const QString& text)
{
    QString t = StringManager::removeMultipleSingleQoutes(text);
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return addBoldTexts(addBulletTexts(addAnchors(replaceGenericTags(t))));
}
