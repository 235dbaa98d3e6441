#include "view/ui/custom/bars/ModuleHeader.h"

#include "view/ui/custom/bars/HeaderBar.h"
#include "view/ui/custom/base/ViewBase.h"
#include "view/ui/custom/base/ViewNavigator.h"

HeaderBar* addModuleHeader(ViewBase* screen, const QString& moduleType)
{
    auto* header = new HeaderBar(moduleType);
    screen->setTitleContent(header);
    QObject::connect(header, &HeaderBar::clicked, screen, [screen] {
        if (ViewNavigator* nav = screen->navigator())
            nav->popToFirstView();
    });
    return header;
}
