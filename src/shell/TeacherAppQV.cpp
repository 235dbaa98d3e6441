#include "shell/TeacherAppQV.h"

#include "core/config/MyConstants.h"
#include "core/util/ScreenManager.h"
#include "framework/ScreenHost.h"
#include "shell/TeacherAppContext.h"

#include <cmath>

const QString TeacherAppQV::YAHEI = QStringLiteral("TeacherAppQV_YAHEI");
const QString TeacherAppQV::YAHEI_BOLD = QStringLiteral("TeacherAppQV_YAHEI_BOLD");
const QString TeacherAppQV::ORVU_CHINESE_FONT = QStringLiteral("TeacherAppQV_ORVU_CHINESE_FONT");
const QString TeacherAppQV::COMIC_SANS_BOLD = QStringLiteral("TeacherAppQV_COMIC_SANS_BOLD");

TeacherAppQV::TeacherAppQV(const QSize& size, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("teacherAppQV"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(BACKGROUND));
    setPalette(pal);
    setMinimumSize(MINIMUM_SIZE);
    resize(size);
    // A drag of the window's edge sends many sizes: the screen is built once it has stopped.
    rescaleTimer_.setSingleShot(true);
    rescaleTimer_.setInterval(RESCALE_DELAY_MS);
    connect(&rescaleTimer_, &QTimer::timeout, this, &TeacherAppQV::rescale);
    onPreInit();
}

TeacherAppQV::~TeacherAppQV()
{
    // Pending commands end and mediators go while the screens and the presenters they use are
    // whole; then the screens, popups and busy indicators, then the context that made them.
    if (teacherAppContext_)
        teacherAppContext_->shutdown();
    delete screens_;
    screens_ = nullptr;
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    // In the start-up window the popups and busy indicators lie over this view, in the window.
    if (QWidget* stage = window(); stage != this)
        for (QWidget* layer : stage->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (layer != this)
                delete layer;
    teacherAppContext_.reset();
}

void TeacherAppQV::onPreInit()
{
    teacherAppContext_ = std::make_unique<TeacherAppContext>(this);
    screens_ = new ScreenHost(teacherAppContext_->mediators(), this);
    screens_->setObjectName(QStringLiteral("screens"));
    placeScreens();
    teacherAppContext_->contextViewAvailable();
}

namespace {
// A window manager may still make the window smaller than its minimum: the screen then keeps
// the minimum's scale and is cut off rather than shrunk past legibility.
QSize usableSize(const QSize& window) { return window.expandedTo(TeacherAppQV::MINIMUM_SIZE); }

}  // namespace

QRect TeacherAppQV::screenArea(const QSize& window) { return StartScreen::screenArea(window); }

void TeacherAppQV::placeScreens()
{
    if (screens_)
        screens_->setGeometry(screenArea(size()));
}

void TeacherAppQV::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeScreens();
    if (std::abs(StartScreen::scaleFor(size()) - ScreenManager::scale()) > 1e-9)
        rescaleTimer_.start();
    else
        rescaleTimer_.stop();  // back at the size the screen was built for
}

void TeacherAppQV::rescale()
{
    rescaleTimer_.stop();
    const QSize usable = usableSize(size());
    ScreenManager::init(usable.height(), usable.width(), MyConstants::DEFAULT_SCREEN_HEIGHT, MyConstants::DEFAULT_SCREEN_WIDTH);
    placeScreens();
    if (teacherAppContext_)
        teacherAppContext_->rescaleScreens();
    emit rescaled();
}
