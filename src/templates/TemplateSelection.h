#pragma once

#include "templates/Template.h"

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QHBoxLayout;
class QVBoxLayout;

// The template picker: the blank-template button and one tab per language on the top bar,
// then the selected language's templates as rows. The language marks live in the groups it
// is given (the store's), so a picker reopens on the language chosen last. Each pick raises
// a bubbling TemplateEvent TEMPLATE_SELECTED (no template for the blank one); a row answers
// its first tap only.
class TemplateSelection : public QWidget {
    Q_OBJECT
public:
    explicit TemplateSelection(QWidget* parent = nullptr);

    // The groups to show (the store's own list, marks written back into it); none: no tabs,
    // the rows as they were.
    void setTemplates(std::optional<QList<TemplateGroup>>* groups);
    // The language whose rows show; a language no group has leaves the rows.
    void selectLanguage(int languageId);
    // A text in place of the rows (nothing loaded, an empty list, a failure).
    void showMessage(const QString& text);

    QPushButton* blankButton() const { return blank_; }
    QList<QPushButton*> tabs() const { return tabs_; }
    QList<QPushButton*> rows() const { return rows_; }
    QLabel* message() const { return message_; }

private:
    void rebuildRows(const QList<Template>& templates);
    void styleTabs();
    void pick(const std::optional<Template>& t);

    std::optional<QList<TemplateGroup>>* groups_ = nullptr;
    QPushButton* blank_;
    QHBoxLayout* tabRow_;
    QList<QPushButton*> tabs_;
    QList<QWidget*> separators_;
    QVBoxLayout* rowBox_;
    QList<QPushButton*> rows_;
    QLabel* message_;
};
