#include "shell/TeacherAppQV.h"

#include "core/util/TextManager.h"
#include "framework/ScreenHost.h"
#include "shell/TeacherAppContext.h"

#include <QPainter>
#include <QVBoxLayout>

static void initShellResources() { Q_INIT_RESOURCE(shell); }

TeacherAppQV::TeacherAppQV(const QSize& size, QWidget* parent) : QWidget(parent)
{
    initShellResources();
    setObjectName(QStringLiteral("teacherAppQV"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(BACKGROUND));
    setPalette(pal);
    resize(size);
    TextManager::loadFonts();
    onPreInit();
}

TeacherAppQV::~TeacherAppQV()
{
    // Screens and their mediators go before the context that made them.
    delete screens_;
    screens_ = nullptr;
}

void TeacherAppQV::onPreInit()
{
    teacherAppContext_ = std::make_unique<TeacherAppContext>(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    screens_ = new ScreenHost(teacherAppContext_->mediators(), this);
    screens_->setObjectName(QStringLiteral("screens"));
    layout->addWidget(screens_);
    teacherAppContext_->contextViewAvailable();
}
