/*
 * Shares a web link by trying addresses in turn until one opens. targets() builds the list without
 * side effects, and share() copies the link to the clipboard and walks the list through opener(),
 * or through QDesktopServices when no opener is set.
 */
#include "platform/desktop/DesktopShareService.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrlQuery>

namespace {
// One function for the whole process, made at first use; setting an empty one brings the system's
// opener back.
DesktopShareService::Opener& opener()
{
    static DesktopShareService::Opener fn;
    return fn;
}
}  // namespace

void DesktopShareService::setOpener(Opener fn) { opener() = std::move(fn); }

QList<QUrl> DesktopShareService::targets(const QString& network, const QUrl& link, const QString& title)
{
    const QString scheme = link.scheme().toLower();
    // A link without a host or with another scheme gives an empty list, which share() answers with
    // false before touching the clipboard.
    if (!link.isValid() || link.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    const QString text = link.toString(QUrl::FullyEncoded);
    QList<QUrl> urls;
    if (network == QLatin1String("facebook")) {
        QUrl page(QStringLiteral("https://www.facebook.com/sharer/sharer.php"));
        QUrlQuery q;
        // Encoded first because QUrlQuery takes the value as already encoded: "a=1&b=2" inside the
        // link becomes "a%3D1%26b%3D2" and does not split into parameters of the outer address.
        q.addQueryItem(QStringLiteral("u"), QString::fromLatin1(QUrl::toPercentEncoding(text)));
        page.setQuery(q);
        urls.append(page);
    } else if (network == QLatin1String("whatsapp")) {
        QUrl app(QStringLiteral("whatsapp://send"));
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("text"), QString::fromLatin1(QUrl::toPercentEncoding(text)));
        app.setQuery(q);
        urls.append(app);
    } else {
        return {};
    }
    // Added last for either network, so mail is tried only after the network's own address did not
    // open.
    QUrl mail(QStringLiteral("mailto:"));
    QUrlQuery q;
    if (!title.isEmpty())
        q.addQueryItem(QStringLiteral("subject"), QString::fromLatin1(QUrl::toPercentEncoding(title)));
    q.addQueryItem(QStringLiteral("body"), QString::fromLatin1(QUrl::toPercentEncoding(text)));
    mail.setQuery(q);
    urls.append(mail);
    return urls;
}

bool DesktopShareService::share(const QString& network, const QUrl& link, const QString& title)
{
    const QList<QUrl> urls = targets(network, link, title);
    if (urls.isEmpty())
        return false;
    // Done before anything is opened, so the link can still be pasted when no address opens and
    // the result is false.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(link.toString());
    for (const QUrl& url : urls) {
        const bool opened = opener() ? opener()(url) : QDesktopServices::openUrl(url);
        if (opened)
            return true;
    }
    return false;
}
