#include "account/ProcessVersionCheck.h"

#include "core/config/AppConfig.h"
#include "core/config/KeyValueStore.h"
#include "core/config/MyConstants.h"
#include "core/util/DateTimeManager.h"
#include "core/util/LogManager.h"
#include "core/util/Manager.h"
#include "view/ui/custom/busy/StatusSpinnerPresenter.h"
#include "view/ui/custom/popups/MessagePopUp.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

namespace {
QString removeFirst(QString text, const QString& part)
{
    const int i = text.indexOf(part);
    if (i >= 0)
        text.remove(i, part.size());
    return text;
}
QString today() { return DateTimeManager::currentDateTimeString(QStringLiteral("YYYY-MM-DD")); }
}  // namespace

ProcessVersionCheck::ProcessVersionCheck(const VersionCheckerEvent&, Injector& injector) : CustomCommand(injector) {}

void ProcessVersionCheck::execute()
{
    FormFields vars;
    vars.set(QStringLiteral("action"), QStringLiteral("getapplatestversion"));
    vars.set(QStringLiteral("appId"), removeFirst(AppConfig::applicationId(), QStringLiteral(".debug")));
    vars.set(QStringLiteral("appType"), Manager::isAndroid() ? QStringLiteral("android") : QStringLiteral("ios"));
    processAPI(AppConfig::requestURL(), vars, true, true, true, AppConfig::sys(msgkey::sys::Text5));
}

bool ProcessVersionCheck::checkedToday()
{
    return KeyValueStore(MyConstants::VERSION_CHECK_SO).value(QStringLiteral("dateChecked")).toString() == today();
}

void ProcessVersionCheck::onAPIResult(const QJsonObject& reply)
{
    QString isUpdated = QStringLiteral("1");
    QString url;
    bool offer = false;
    if (resultOf(reply) == SUCCESS) {
        const auto latest = Manager::parseVersionToNumber(reply.value(QStringLiteral("version")).toString());
        if (!latest) {
            LogManager::log(QStringLiteral("ProcessVersionCheck: the reply holds no version text"));
            dispatch(VersionCheckerEvent(VersionCheckerEvent::CHECK_ERROR));
            return;
        }
        url = reply.value(QStringLiteral("url")).toString();
        const auto installed = Manager::parseVersionToNumber(QCoreApplication::applicationVersion());
        if (installed && *latest > *installed) {
            offer = true;
            isUpdated = QStringLiteral("0");
        }
    }
    // The whole record or none of it counts: a check whose record is lost runs again.
    KeyValueStore store(MyConstants::VERSION_CHECK_SO);
    const bool recorded = store.setValues({{QStringLiteral("dateChecked"), today()},
                                           {QStringLiteral("isUpdated"), isUpdated},
                                           {QStringLiteral("versionURL"), url.isEmpty() ? QVariant() : QVariant(url)}});
    if (offer)
        offerUpdate(url);
    if (!recorded) {
        LogManager::log(QStringLiteral("ProcessVersionCheck: the version check could not be recorded"));
        dispatch(VersionCheckerEvent(VersionCheckerEvent::CHECK_ERROR));
        return;
    }
    dispatch(VersionCheckerEvent(VersionCheckerEvent::CHECK_SUCCESS));
}

void ProcessVersionCheck::onAPIFailed(bool, const QString&) { dispatch(VersionCheckerEvent(VersionCheckerEvent::CHECK_ERROR)); }

void ProcessVersionCheck::offerUpdate(const QString& url)
{
    QWidget* owner = popupOwner();
    if (!owner)
        return;
    auto* popup = new MessagePopUp(MessagePopUpType::OK_CLOSE);
    popup->setTitle(removeFirst(QCoreApplication::applicationName(), QStringLiteral("-debug")));
    popup->setMessage(AppConfig::sys(msgkey::sys::Text78));
    EventDispatcher::of(popup)->listen<MessagePopUpEvent>(MessagePopUpEvent::OK, popup, [url](const MessagePopUpEvent&) {
        // The address comes from the server: only a secure web page is opened.
        const QUrl page(url, QUrl::StrictMode);
        if (page.isValid() && page.scheme() == QLatin1String("https") && !page.host().isEmpty())
            QDesktopServices::openUrl(page);
        else
            LogManager::log(QStringLiteral("ProcessVersionCheck: not a secure address: ") + LogManager::shorten(url));
    });
    popup->open(owner, true);
}

QWidget* ProcessVersionCheck::popupOwner()
{
    if (injector().has<BusyIndicatorPresenter>())
        if (auto* p = dynamic_cast<StatusSpinnerPresenter*>(&injector().get<BusyIndicatorPresenter>()))
            if (p->root())
                return p->root();
    if (QWidget* w = QApplication::activeWindow())
        return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<PopUpBase*>(w))
            return w;
    return nullptr;
}
