#include "templates/TemplateSelection.h"

#include "core/config/AppConfig.h"
#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "view/ui/custom/base/Ui.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
QString tabText(const QString& languageName)
{
    const QString lower = languageName.toLower();
    if (lower == QLatin1String("english"))
        return AppConfig::ui(QStringLiteral("Label74"));
    if (lower == QLatin1String("chinese"))
        return AppConfig::ui(QStringLiteral("Label75"));
    return {};
}
}  // namespace

TemplateSelection::TemplateSelection(QWidget* parent) : QWidget(parent)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    auto* bar = new QWidget;
    bar->setFixedHeight(ScreenManager::px(80));
    bar->setStyleSheet(QStringLiteral("background:#EEEEEE;"));
    tabRow_ = new QHBoxLayout(bar);
    tabRow_->setContentsMargins(ScreenManager::px(20), 0, ScreenManager::px(20), 0);
    blank_ = new QPushButton(AppConfig::ui(QStringLiteral("Label80")));
    blank_->setFlat(true);
    blank_->setFont(Ui::font(22, true));
    blank_->setCursor(Qt::PointingHandCursor);
    tabRow_->addWidget(blank_);
    tabRow_->addStretch(1);
    box->addWidget(bar);
    connect(blank_, &QPushButton::clicked, this, [this] { pick(std::nullopt); });

    auto* scroller = new QScrollArea;
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Ui::enableKineticScrolling(scroller);
    auto* rows = new QWidget;
    rowBox_ = new QVBoxLayout(rows);
    rowBox_->setContentsMargins(0, 0, 0, 0);
    rowBox_->setSpacing(0);
    message_ = new QLabel;
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignCenter);
    message_->setFont(Ui::font(24));
    message_->setContentsMargins(ScreenManager::px(20), ScreenManager::px(20), ScreenManager::px(20), 0);
    message_->hide();
    rowBox_->addWidget(message_);
    rowBox_->addStretch(1);
    scroller->setWidget(rows);
    box->addWidget(scroller, 1);
}

void TemplateSelection::setTemplates(std::optional<QList<TemplateGroup>>* groups)
{
    groups_ = groups;
    for (QPushButton* t : tabs_) {
        t->hide();  // off the screen at once
        t->deleteLater();
    }
    for (QWidget* s : separators_) {
        s->hide();  // off the screen at once
        s->deleteLater();
    }
    tabs_.clear();
    separators_.clear();
    if (!groups_ || !*groups_)
        return;
    int shown = 0;
    bool any = false;
    for (int i = 0; i < (*groups_)->size(); ++i) {
        const TemplateGroup& g = (**groups_)[i];
        if (i > 0) {
            auto* sep = new QLabel(QStringLiteral("|"));
            sep->setFont(Ui::font(22));
            separators_ << sep;
            tabRow_->insertWidget(tabRow_->count() - 1, sep);
        }
        auto* tab = new QPushButton(tabText(g.languageName));
        tab->setFlat(true);
        tab->setCursor(Qt::PointingHandCursor);
        const int id = g.languageId;
        connect(tab, &QPushButton::clicked, this, [this, id] { selectLanguage(id); });
        tabs_ << tab;
        tabRow_->insertWidget(tabRow_->count() - 1, tab);
        if (g.languageSelected) {
            shown = g.languageId;
            any = true;
        }
    }
    if (any)
        selectLanguage(shown);
    else
        styleTabs();
}

void TemplateSelection::selectLanguage(int languageId)
{
    if (!groups_ || !*groups_)
        return;
    const QList<Template>* rows = nullptr;
    for (TemplateGroup& g : **groups_) {
        g.languageSelected = g.languageId == languageId;
        if (g.languageSelected)
            rows = &g.templates;
    }
    styleTabs();
    if (rows)
        rebuildRows(*rows);
}

void TemplateSelection::styleTabs()
{
    if (!groups_ || !*groups_)
        return;
    for (int i = 0; i < tabs_.size() && i < (*groups_)->size(); ++i) {
        const bool on = (**groups_)[i].languageSelected;
        tabs_[i]->setFont(Ui::font(22, on));
        tabs_[i]->setStyleSheet(on ? QStringLiteral("QPushButton{border:none;color:#FF6600;}")
                                   : QStringLiteral("QPushButton{border:none;color:#000000;}"));
    }
}

void TemplateSelection::rebuildRows(const QList<Template>& templates)
{
    for (QPushButton* r : rows_) {
        r->hide();  // off the screen at once
        r->deleteLater();
    }
    rows_.clear();
    message_->setVisible(templates.isEmpty());
    if (templates.isEmpty())
        message_->setText(AppConfig::sys(QStringLiteral("newsNoTemplates")));
    for (const Template& t : templates) {
        auto* row = new QPushButton(t.title);
        row->setFlat(true);
        row->setFont(Ui::font(22, t.langId != Template::CHINESE_LANGUAGE));
        row->setStyleSheet(QStringLiteral("QPushButton{text-align:left;border:none;border-bottom:1px solid #CCCCCC;"
                                          "padding:%1px;}").arg(ScreenManager::px(20)));
        row->setCursor(Qt::PointingHandCursor);
        connect(row, &QPushButton::clicked, this, [this, row, t] {
            if (row->property("picked").toBool())
                return;  // a second quick tap on the same row
            row->setProperty("picked", true);
            pick(t);
        });
        rows_ << row;
        rowBox_->insertWidget(rowBox_->count() - 1, row);
    }
}

void TemplateSelection::showMessage(const QString& text)
{
    message_->setText(text);
    message_->setVisible(!text.isEmpty());
}

void TemplateSelection::pick(const std::optional<Template>& t)
{
    EventDispatcher::bubble(this, TemplateEvent(TemplateEvent::TEMPLATE_SELECTED, t));
}
