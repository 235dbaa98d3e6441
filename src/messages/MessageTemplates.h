#pragma once

// The message templates, until the shared template store of the news composer is in: the
// records, the store of this run, the load command and the picker. Kept apart by name from
// the news side's so both can link into one app.

#include "core/net/CustomCommand.h"
#include "framework/Event.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

struct MessageTemplate {
    int id = 0;
    int langId = 1;  // 1 English, 2 Chinese
    QString type;
    QString title;
    QString content;  // carriage returns removed

    // The composer's text: every "%S" the child marker of the language, then every "%T" the
    // teacher's name, each in one literal pass.
    QString filledContent(const QString& teacherName) const;
    // The subject: apostrophe runs made one.
    QString filledTitle() const;
    static QString childWord(int langId);
};

struct MessageTemplateGroup {
    int languageId = 0;
    QString languageName;
    QList<MessageTemplate> templates;
    bool languageSelected = false;

    // The groups of a reply's `templates`: each object with a templateList, English selected.
    static QList<MessageTemplateGroup> parse(const QJsonArray& groups);
};

// The message templates of this run (loaded once, kept through class switches) and the pick.
struct MessageTemplateModel {
    std::optional<QList<MessageTemplateGroup>> commTemplates;
    std::optional<MessageTemplate> pick;  // none for the blank choice
    void clean() { pick.reset(); }
};

class MessageTemplateEvent : public Event {
public:
    static inline const QString LOAD_MESSAGE_TEMPLATES = QStringLiteral("loadMessageTemplates");
    static inline const QString TEMPLATES_LOADED = QStringLiteral("templatesLoaded");
    static inline const QString TEMPLATES_NOT_LOADED = QStringLiteral("templatesNotLoaded");
    static inline const QString TEMPLATE_SELECTED = QStringLiteral("templateSelected");

    explicit MessageTemplateEvent(const QString& type, std::optional<MessageTemplate> pick = std::nullopt)
        : Event(type), pick(std::move(pick))
    {
    }
    std::optional<MessageTemplate> pick;
    QString sysMessage;
};

// "getMessageTemplate", retried: commTemplates and TEMPLATES_LOADED, or TEMPLATES_NOT_LOADED
// with the reason, Text11 or the no-connection text.
class LoadMessageTemplates : public CustomCommand {
    Q_OBJECT
public:
    LoadMessageTemplates(const MessageTemplateEvent& event, Injector& injector);
    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;

private:
    void failed(const QString& text);
};

// The picker: the blank choice and the language tabs on one bar, the selected language's
// templates below. Every pick raises TEMPLATE_SELECTED, bubbling.
class MessageTemplatePicker : public QWidget {
    Q_OBJECT
public:
    explicit MessageTemplatePicker(QWidget* parent = nullptr);

    void setTemplates(QList<MessageTemplateGroup>* groups);
    QPushButton* blankButton() const { return blank_; }
    QList<QPushButton*> tabs() const { return tabs_; }
    QList<QPushButton*> rows() const { return rows_; }
    void selectLanguage(int languageId);

private:
    void showRows();

    QList<MessageTemplateGroup>* groups_ = nullptr;
    QPushButton* blank_;
    QHBoxLayout* tabBox_;
    QVBoxLayout* rowBox_;
    QList<QPushButton*> tabs_;
    QList<QWidget*> separators_;
    QList<QPushButton*> rows_;
};
