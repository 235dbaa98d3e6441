#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// The report PDF of a sent checklist and the texts around it.
namespace ReportLink {

// The address to open for a report's file name: a full address only when it is https with a
// host; otherwise a bare file name (no "/", "\", "?", "#", ":" and not "." or ".."),
// percent-encoded and put after the base, which must itself be https with a host. Anything
// else opens nothing.
std::optional<QUrl> reportUrl(const QString& filename, const QString& base);

// Opens the address in the system browser; tests put their own opener in its place.
using Opener = std::function<bool(const QUrl&)>;
bool open(const QUrl& url);
void setOpener(Opener opener);

// The date of a report ("YYYY-MM-DD[ time]") as "DD MMM YY"; empty when it is no date.
QString sentDateText(const QString& datePublished);

// The confirmation's message: the first "*" becomes the checklist title in bold, then the
// first "^" the child's name in bold; both escaped, the rest of the template kept as it is.
QString confirmationHtml(const QString& templ, const QString& checklistTitle, const QString& childName);

// A sound address the player may be given: http or https with a host, else none.
std::optional<QUrl> soundUrl(const QString& address);

}  // namespace ReportLink
