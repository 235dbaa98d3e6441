/*
 * Fetches the message templates, parses them into groups by language and shows them as tabs with a
 * column of rows. LoadMessageTemplates sends the request, stores the parsed groups in
 * MessageTemplateModel and then announces the result, or announces a failure with a text to show.
 * The picker works on a group list passed by pointer and writes the chosen language back into it,
 * so that list must outlive its use there. Tapping a row or the blank choice bubbles
 * TEMPLATE_SELECTED up from the picker.
 */
#include "messages/MessageTemplates.h"

#include "core/config/AppConfig.h"
#include "core/net/ReplyFields.h"
#include "core/util/StringManager.h"
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"
#include "view/ui/custom/base/Ui.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

QString MessageTemplate::childWord(int langId)
{
    return langId == 2 ? QStringLiteral("孩子") : QStringLiteral("Child");
}

// With langId 1 and the teacher name Ann, "Dear %S, %T" first becomes "Dear [%Child], %T" and then
// "Dear [%Child], Ann". The name goes in last, so a "%S" inside it would stay as typed.
QString MessageTemplate::filledContent(const QString& teacherName) const
{
    QString text = content;
    text.replace(QStringLiteral("%S"), QStringLiteral("[%") + childWord(langId) + QLatin1Char(']'));
    // The marker holds "%" but never "%T", so the second pass cannot touch it.
    text.replace(QStringLiteral("%T"), teacherName);
    return text;
}

QString MessageTemplate::filledTitle() const { return StringManager::removeMultipleSingleQoutes(title); }

QList<MessageTemplateGroup> MessageTemplateGroup::parse(const QJsonArray& groups)
{
    QList<MessageTemplateGroup> out;
    for (const QJsonValue& v : groups) {
        const QJsonObject g = v.toObject();
        const QJsonValue list = g.value(QStringLiteral("templateList"));
        // A group without a template array is dropped whole, while one with an empty array is kept
        // and still gets a tab.
        if (!list.isArray())
            continue;
        MessageTemplateGroup group;
        group.languageId = ReplyFields::integer(g.value(QStringLiteral("id"))).value_or(0);
        group.languageName = ReplyFields::text(g.value(QStringLiteral("name")));
        // The group with id 1 starts as the selected language; a missing id becomes 0 and starts
        // unselected.
        group.languageSelected = group.languageId == 1;
        for (const QJsonValue& t : list.toArray()) {
            const QJsonObject o = t.toObject();
            MessageTemplate m;
            m.id = ReplyFields::integer(o.value(QStringLiteral("id"))).value_or(0);
            // Each template carries its group's language id, because filledContent and the row's
            // font depend on it after the template has left its group.
            m.langId = group.languageId;
            m.type = ReplyFields::text(o.value(QStringLiteral("templateType")));
            m.title = ReplyFields::text(o.value(QStringLiteral("title")));
            // Carriage returns are removed, so a CR LF pair leaves a single line feed.
            m.content = ReplyFields::text(o.value(QStringLiteral("content"))).remove(QChar(0x0D));
            group.templates.append(m);
        }
        out.append(group);
    }
    return out;
}

// ---- LoadMessageTemplates

LoadMessageTemplates::LoadMessageTemplates(const MessageTemplateEvent&, Injector& injector) : CustomCommand(injector) {}

void LoadMessageTemplates::execute()
{
    FormFields vars;
    vars.set(QStringLiteral("action"), QStringLiteral("getMessageTemplate"));
    processAPI(AppConfig::requestURL(), vars, true);
}

void LoadMessageTemplates::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS) {
        failed(ReplyFields::reason(reply, AppConfig::sys(QStringLiteral("Text11"))));
        return;
    }
    // A reply marked as success but lacking the list counts as a failure too, and the groups
    // already in the model stay untouched.
    const auto groups = ReplyFields::list(reply, QStringLiteral("templates"));
    if (!groups) {
        failed(AppConfig::sys(QStringLiteral("Text11")));
        return;
    }
    // The model is filled before the event goes out, so a listener can read the new groups
    // straight away.
    injector().get<MessageTemplateModel>().commTemplates = MessageTemplateGroup::parse(*groups);
    dispatch(MessageTemplateEvent(MessageTemplateEvent::TEMPLATES_LOADED));
}

void LoadMessageTemplates::onAPIFailed(bool isConnected, const QString&)
{
    failed(isConnected ? AppConfig::sys(QStringLiteral("Text11")) : NO_CONNECTION_MESSAGE);
}

void LoadMessageTemplates::failed(const QString& text)
{
    MessageTemplateEvent e(MessageTemplateEvent::TEMPLATES_NOT_LOADED);
    e.sysMessage = text;
    dispatch(e);
}

// ---- MessageTemplatePicker

namespace {
QPushButton* flatButton(const QString& text, bool bold)
{
    // Outside text: an ampersand is shown, never taken as a shortcut mark.
    auto* b = new QPushButton(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")));
    b->setFlat(true);
    b->setFont(Ui::font(26, bold));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}
}  // namespace

MessageTemplatePicker::MessageTemplatePicker(QWidget* parent) : QWidget(parent)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("templateBar"));
    Ui::setBackground(bar, 0xF2F2F2);
    auto* barBox = new QHBoxLayout(bar);
    barBox->setContentsMargins(Ui::px(16), Ui::px(10), Ui::px(16), Ui::px(10));
    blank_ = flatButton(AppConfig::ui(QStringLiteral("Label80")), true);
    blank_->setObjectName(QStringLiteral("blankTemplate"));
    // The blank choice sends the event without a template, which sets it apart from a row's tap.
    connect(blank_, &QPushButton::clicked, this, [this] {
        EventDispatcher::bubble(this, MessageTemplateEvent(MessageTemplateEvent::TEMPLATE_SELECTED));
    });
    barBox->addWidget(blank_);
    barBox->addStretch(1);
    // Tabs get a layout of their own after the stretch, so setTemplates can rebuild them at the
    // right end without disturbing the blank button.
    tabBox_ = new QHBoxLayout;
    barBox->addLayout(tabBox_);
    box->addWidget(bar);
    auto* scroller = new QScrollArea;
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    Ui::enableKineticScrolling(scroller);
    auto* column = new QWidget;
    rowBox_ = new QVBoxLayout(column);
    rowBox_->setContentsMargins(0, 0, 0, 0);
    rowBox_->setSpacing(0);
    // This stretch must remain the last item: it takes up the spare height and keeps the rows at
    // the top.
    rowBox_->addStretch(1);
    scroller->setWidget(column);
    box->addWidget(scroller, 1);
}

// Replaces the tabs and their separators to match the given list. Passing null removes them, and
// selectLanguage then does nothing. Call it again whenever the list's groups change, since tabs
// are matched to groups by position.
void MessageTemplatePicker::setTemplates(QList<MessageTemplateGroup>* groups)
{
    groups_ = groups;
    qDeleteAll(tabs_);
    tabs_.clear();
    qDeleteAll(separators_);
    separators_.clear();
    if (!groups)
        return;
    int selected = 0;
    for (const MessageTemplateGroup& g : *groups) {
        const QString name = g.languageName.toLower();
        // A group with another name still gets a tab, with no text, so that tab i always belongs
        // to group i.
        const QString text = name == QLatin1String("english")   ? AppConfig::ui(QStringLiteral("Label74"))
                             : name == QLatin1String("chinese") ? AppConfig::ui(QStringLiteral("Label75"))
                                                                : QString();
        // A bar goes before each tab except the first: two groups give one bar, three give two.
        if (!tabs_.isEmpty()) {
            QLabel* bar = Ui::plainLabel(QStringLiteral("|"));
            separators_.append(bar);
            tabBox_->addWidget(bar);
        }
        QPushButton* tab = flatButton(text, false);
        // The id is copied because the click comes long after the loop's reference to the group
        // has gone.
        const int id = g.languageId;
        connect(tab, &QPushButton::clicked, this, [this, id] { selectLanguage(id); });
        tabs_.append(tab);
        tabBox_->addWidget(tab);
        if (g.languageSelected)
            selected = g.languageId;
    }
    // 0 means that no group was marked as selected; then no tab is highlighted and no rows are
    // built.
    if (selected)
        selectLanguage(selected);
}

void MessageTemplatePicker::selectLanguage(int languageId)
{
    if (!groups_)
        return;
    bool matched = false;
    for (int i = 0; i < groups_->size(); ++i) {
        MessageTemplateGroup& g = (*groups_)[i];
        // The mark is stored in the caller's list, so passing the same list to setTemplates later
        // brings back the language last chosen.
        g.languageSelected = g.languageId == languageId;
        matched = matched || g.languageSelected;
        // value(i) gives null past the end, so a group without a tab is passed over.
        if (QPushButton* tab = tabs_.value(i)) {
            tab->setFont(Ui::font(26, g.languageSelected));
            Ui::setTextColour(tab, g.languageSelected ? 0xFF6600 : 0x000000);
        }
    }
    if (matched)
        showRows();
}

// Rebuilds the rows from the groups marked as selected. groups_ is used without a check here, so
// it must not be null; selectLanguage makes sure of that before calling.
void MessageTemplatePicker::showRows()
{
    qDeleteAll(rows_);
    rows_.clear();
    for (const MessageTemplateGroup& g : *groups_) {
        if (!g.languageSelected)
            continue;
        for (const MessageTemplate& t : g.templates) {
            QPushButton* row = flatButton(t.title, t.langId != 2);
            row->setObjectName(QStringLiteral("templateRow"));
            row->setStyleSheet(QStringLiteral("text-align: left; padding: %1px; border-bottom: 1px solid #DDDDDD;")
                                   .arg(Ui::px(20)));
            // A row answers its first tap only.
            connect(row, &QPushButton::clicked, this, [this, row, t] {
                // Disabled before the event goes out, so a quick second tap cannot send the
                // template twice. The row stays disabled until showRows builds new ones. The
                // template is captured by value and does not depend on the group list still
                // holding it.
                row->setEnabled(false);
                EventDispatcher::bubble(this, MessageTemplateEvent(MessageTemplateEvent::TEMPLATE_SELECTED, t));
            });
            // The count of rows so far is the next free place above the stretch: the first row
            // goes in at 0, the second at 1.
            rowBox_->insertWidget(rows_.size(), row);
            rows_.append(row);
        }
    }
}
