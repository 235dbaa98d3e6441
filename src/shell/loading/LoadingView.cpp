#include "shell/loading/LoadingView.h"

#include "core/config/AppConfig.h"
#include "core/util/ScreenManager.h"
#include "core/util/TextManager.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

LoadingView::LoadingView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("loadingView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    build();
}

// The start-up window's logo was kept for this screen alone.
LoadingView::~LoadingView() { StartScreen::releaseLogos(); }

void LoadingView::rebuild()
{
    if (!logoImage_)
        return;  // cleaned up: the screen is going
    const bool errorShown = isErrorShown();
    const QString message = errorShown ? errorLabel_->text() : QString();
    const QString retryLabel = errorShown ? retryButton_->text() : QString();
    cleanUp();
    delete layout_;
    build();
    // New children of a shown screen wait for the event loop to show them; the screen is
    // shown and laid out at once instead.
    logoImage_->show();
    if (errorShown)
        showError(message, retryLabel);
    layout_->activate();
}

void LoadingView::build()
{
    layout_ = new QVBoxLayout(this);
    // The logo where the start-up window drew it before the app was loaded.
    layout_->setContentsMargins(0, ScreenManager::px(StartScreen::LOGO_TOP), 0, ScreenManager::px(20));
    layout_->setSpacing(ScreenManager::px(40));

    logoImage_ = new QLabel(this);
    logoImage_->setObjectName(QStringLiteral("logoImage"));
    // The faces are registered once this screen has painted; the one logo with text needs them now.
    if (AppConfig::isPellan())
        TextManager::loadFonts();
    logoImage_->setPixmap(StartScreen::logo(AppConfig::isPellan(), ScreenManager::scale()));
    logoImage_->setFixedSize(logoImage_->pixmap().size());
    layout_->addWidget(logoImage_, 0, Qt::AlignHCenter);

    layout_->addStretch(1);
}

void LoadingView::buildError()
{
    // Made on the first failure only: a start that goes well never shows them, and their style
    // sheets and face would cost every start's first frames.
    errorLabel_ = new QLabel(this);
    errorLabel_->setObjectName(QStringLiteral("errorLabel"));
    errorLabel_->setTextFormat(Qt::PlainText);
    errorLabel_->setWordWrap(true);
    errorLabel_->setAlignment(Qt::AlignCenter);
    errorLabel_->setFont(TextFormat{QColor(Qt::white), ScreenManager::px(28), TextManager::YAHEI, Qt::AlignCenter, true}.qfont());
    errorLabel_->setStyleSheet(QStringLiteral("color: #FFFFFF;"));
    errorLabel_->setContentsMargins(ScreenManager::px(40), 0, ScreenManager::px(40), 0);
    layout_->insertWidget(1, errorLabel_);

    retryButton_ = new QPushButton(this);
    retryButton_->setObjectName(QStringLiteral("retryButton"));
    retryButton_->setFont(TextFormat{QColor(0x3C4565), ScreenManager::px(28), TextManager::YAHEI, Qt::AlignCenter, true}.qfont());
    retryButton_->setMinimumSize(ScreenManager::px(240), ScreenManager::px(80));
    retryButton_->setStyleSheet(
        QStringLiteral("QPushButton { background: #FFFFFF; color: #3C4565; border: none; border-radius: %1px; }"
                       "QPushButton:pressed { background: #DDE3F7; }")
            .arg(ScreenManager::px(12)));
    connect(retryButton_, &QPushButton::clicked, this, &LoadingView::retryClicked);
    layout_->insertWidget(2, retryButton_, 0, Qt::AlignHCenter);
}

void LoadingView::showError(const QString& message, const QString& retryLabel)
{
    if (!logoImage_)
        return;  // cleaned up: the screen is going
    if (!errorLabel_)
        buildError();
    errorLabel_->setText(message);
    retryButton_->setText(retryLabel);
    errorLabel_->show();
    retryButton_->show();
}

void LoadingView::hideError()
{
    if (!errorLabel_)
        return;
    errorLabel_->hide();
    retryButton_->hide();
}

bool LoadingView::isErrorShown() const { return errorLabel_ && !errorLabel_->isHidden(); }

void LoadingView::cleanUp()
{
    const auto children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children)
        delete child;
    logoImage_ = nullptr;
    errorLabel_ = nullptr;
    retryButton_ = nullptr;
}

void LoadingView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgb(BACKGROUND));
}
