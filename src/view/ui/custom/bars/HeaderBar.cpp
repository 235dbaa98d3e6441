#include "view/ui/custom/bars/HeaderBar.h"

#include "core/config/AppConfig.h"
#include "core/util/ScreenManager.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/ElidedLabel.h"
#include "view/ui/custom/base/Rescale.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/base/ViewBase.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

QPair<QString, UiKey> HeaderBar::moduleHeading(const QString& moduleType)
{
    static const QHash<QString, QPair<QString, UiKey>> headings{
        {QStringLiteral("communication"), {QStringLiteral("Communication_logo"), msgkey::ui::Label17}},
        {QStringLiteral("classNews"), {QStringLiteral("ClassNews_logo"), msgkey::ui::Label20}},
        {QStringLiteral("event"), {QStringLiteral("Events_logo"), msgkey::ui::Label16}},
        {QStringLiteral("attendance"), {QStringLiteral("Attendance_logo"), msgkey::ui::Label18}},
        {QStringLiteral("gallery"), {QStringLiteral("Gallery_logo"), msgkey::ui::Label22}},
        {QStringLiteral("account"), {QStringLiteral("Account_logo"), msgkey::ui::Label26}},
        {QStringLiteral("announcement"), {QStringLiteral("Announcement_logo"), msgkey::ui::Label15}},
        {QStringLiteral("authorisationList"), {QStringLiteral("AuthoriseList_logo"), msgkey::ui::Label25}},
        {QStringLiteral("routineCare"), {QStringLiteral("RoutineCare_logo"), msgkey::ui::Label21}},
        {QStringLiteral("noticeBoard"), {QStringLiteral("NoticeBoard_logo"), msgkey::ui::Label110}},
        {QStringLiteral("infantCare"), {QStringLiteral("InfantCare_logo"), msgkey::ui::Label164}},
        {QStringLiteral("phonics"), {QStringLiteral("Phonics_logo"), msgkey::ui::Label195}},
        {QStringLiteral("mvtr"), {QStringLiteral("MVTR_logo"), msgkey::ui::Label202}},
        {QStringLiteral("dailyLog"), {QStringLiteral("DailyLog_logo"), msgkey::ui::Label193}},
        {QStringLiteral("eProject"), {QStringLiteral("eProjects_logo"), msgkey::ui::Label127}},
        {QStringLiteral("ePortfolio"), {QStringLiteral("ePortfolio_logo"), msgkey::ui::Label128}},
        {QStringLiteral("eLearning"), {QStringLiteral("eLearning_logo"), msgkey::ui::Label129}},
        {QStringLiteral("progressReport"), {QStringLiteral("ProgressReport_logo"), msgkey::ui::Label144}},
    };
    return headings.value(moduleType);
}

HeaderBar::HeaderBar(const QString& moduleType, QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row_ = new QHBoxLayout(this);
    applyScale();
    row_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const auto [icon, titleKey] = moduleHeading(moduleType);
    if (!icon.isEmpty()) {
        setIcon(icon);
        setTitle(AppConfig::ui(titleKey));
    }
}

void HeaderBar::applyScale()
{
    setFixedHeight(ViewBase::headerHeight());
    row_->setContentsMargins(Ui::px(5), 0, 0, 0);
    row_->setSpacing(Ui::px(5));
}

void HeaderBar::rescale()
{
    applyScale();
    for (QLabel* picture : icons_)
        picture->setPixmap(Assets::bitmap(picture->accessibleName(), ScreenManager::scale()));
    if (title_)
        title_->setFont(Ui::font(32, true));
}

bool HeaderBar::event(QEvent* e)
{
    if (e->type() == RescaleEvent::eventType()) {
        rescale();  // the symbols drawn again from the sheet
        return true;
    }
    return QWidget::event(e);
}

void HeaderBar::setIcon(const QString& symbolName)
{
    auto* picture = new QLabel(this);
    picture->setPixmap(Assets::bitmap(symbolName, ScreenManager::scale()));
    picture->setAccessibleName(symbolName);
    row_->insertWidget(0, picture, 0, Qt::AlignVCenter);
    icons_.prepend(picture);
}

void HeaderBar::setTitle(const QString& title)
{
    if (!title_) {
        title_ = new ElidedLabel({}, 1, this);
        title_->setFont(Ui::font(32, true));
        title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        Ui::setTextColour(title_, 0xFFFFFF);
        row_->addWidget(title_, 1, Qt::AlignVCenter);
    }
    title_->setText(title);
}

QString HeaderBar::title() const { return title_ ? title_->text() : QString(); }

void HeaderBar::mousePressEvent(QMouseEvent* e)
{
    pressed_ = e->button() == Qt::LeftButton;
    e->accept();
}

void HeaderBar::mouseReleaseEvent(QMouseEvent* e)
{
    const bool tap = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    if (tap)
        emit clicked();
}
