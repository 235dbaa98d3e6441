/*
 * Turns file names, dates and templates that come from elsewhere into addresses and texts fit to
 * use. The address builders answer with none rather than a doubtful URL, so a caller has to test
 * the result before passing it to open. The only state is the replaceable opener, which open
 * consults before it turns to the system browser.
 */
#include "checklists/ReportLink.h"

#include <QDate>
#include <QDesktopServices>
#include <QLocale>
#include <QPair>

#include <algorithm>

namespace ReportLink {
namespace {
// Hands out a reference, so setOpener replaces the one stored function. It starts empty, and an
// empty one means the system browser.
Opener& opener()
{
    static Opener o;
    return o;
}

bool isHttpsWithHost(const QUrl& url)
{
    return url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 && !url.host().isEmpty();
}

// These characters would let a name leave the base's folder, start a query or fragment, or pass
// for a scheme.
bool isBareName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('?') || c == QLatin1Char('#') ||
            c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    return true;
}
}  // namespace

std::optional<QUrl> reportUrl(const QString& filename, const QString& base)
{
    const QString name = filename.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    // A name holding "://" is judged as a full address only; when it fails, it is not tried
    // against the base.
    if (name.contains(QLatin1String("://"))) {
        const QUrl full(name, QUrl::StrictMode);
        if (isHttpsWithHost(full))
            return full;
        return std::nullopt;
    }
    if (!isBareName(name))
        return std::nullopt;
    const QUrl baseUrl(base, QUrl::StrictMode);
    if (!isHttpsWithHost(baseUrl))
        return std::nullopt;
    QString b = baseUrl.toString();
    // Without the slash the name would run into the last folder: "files" and "a.pdf" would become
    // "filesa.pdf".
    if (!b.endsWith(QLatin1Char('/')))
        b += QLatin1Char('/');
    const QUrl out(b + QString::fromLatin1(QUrl::toPercentEncoding(name)), QUrl::StrictMode);
    if (!isHttpsWithHost(out))
        return std::nullopt;
    return out;
}

bool open(const QUrl& url)
{
    if (opener())
        return opener()(url);
    return QDesktopServices::openUrl(url);
}

void setOpener(Opener o) { opener() = std::move(o); }

QString sentDateText(const QString& datePublished)
{
    const QString day = datePublished.trimmed().section(QLatin1Char(' '), 0, 0);
    const QStringList parts = day.split(QLatin1Char('-'));
    if (parts.size() != 3)
        return {};
    bool y = false, m = false, d = false;
    const QDate date(parts[0].toInt(&y), parts[1].toInt(&m), parts[2].toInt(&d));
    // Three numbers are not enough: day 31 of month 2 parses but is no valid date.
    if (!y || !m || !d || !date.isValid())
        return {};
    // The C locale keeps the month names English whatever the device's language.
    return QLocale::c().toString(date, QStringLiteral("dd MMM yy"));
}

QString confirmationHtml(const QString& templ, const QString& checklistTitle, const QString& childName)
{
    // The markers are found in the template, not in the inserted names, so a "^" in a
    // title is never taken for the child's marker.
    const qsizetype star = templ.indexOf(QLatin1Char('*'));
    const qsizetype caret = templ.indexOf(QLatin1Char('^'));
    QList<QPair<qsizetype, QString>> marks;
    if (star >= 0)
        marks.append({star, QStringLiteral("<b>") + checklistTitle.toHtmlEscaped() + QStringLiteral("</b>")});
    if (caret >= 0)
        marks.append({caret, QStringLiteral("<b>") + childName.toHtmlEscaped() + QStringLiteral("</b>")});
    // Sorted by position, so the template is copied from left to right whichever marker comes
    // first. In "Send * to ^?" the marks are at 5 and 10: "Send ", the title, " to ", the name and
    // "?" are joined in turn.
    std::sort(marks.begin(), marks.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QString out;
    qsizetype from = 0;
    for (const auto& [at, text] : marks) {
        out += templ.mid(from, at - from).toHtmlEscaped();
        out += text;
        // Steps over the marker itself, which is one character long.
        from = at + 1;
    }
    out += templ.mid(from).toHtmlEscaped();
    return out;
}

std::optional<QUrl> soundUrl(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return std::nullopt;
    return url;
}

}  // namespace ReportLink
