#pragma once

#include "templates/Template.h"

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

// The template picker: the blank-template button and one tab per language on the top bar,
// then the selected language's templates as rows. The language marks live in the groups it
// is given (the store's), so a picker reopens on the language chosen last. Each pick raises
// a bubbling TemplateEvent TEMPLATE_SELECTED (no template for the blank one); a row answers
// its first tap only. Tabs and rows are made a batch at a time, the next batch once the teacher
// scrolls near the end of what is made, so a server's thousands of languages or templates open
// as fast as a few.
class TemplateSelection : public QWidget {
    Q_OBJECT
public:
    static constexpr int BATCH = 40;  // tabs or rows made at a time

    explicit TemplateSelection(QWidget* parent = nullptr);

    // The groups to show (the store's own list, marks written back into it); none: no tabs,
    // the rows as they were.
    void setTemplates(std::optional<QList<TemplateGroup>>* groups);
    // The language whose rows show; a language no group has leaves the rows.
    void selectLanguage(int languageId);
    // A text in place of the rows (nothing loaded, an empty list, a failure).
    void showMessage(const QString& text);

    QPushButton* blankButton() const { return blank_; }
    // The tabs and rows made so far (all of them for short lists).
    QList<QPushButton*> tabs() const { return tabs_; }
    QList<QPushButton*> rows() const { return rows_; }
    // Makes the next batch of tabs or rows, as a scroll near the end does; false when all are made.
    bool makeMoreTabs();
    bool makeMoreRows();
    QLabel* message() const { return message_; }

private:
    void rebuildRows(const QList<Template>& templates);
    void makeTab(int index);
    void makeRow(const Template& t);
    void styleTab(int index);
    void styleTabs();
    void pick(const std::optional<Template>& t);

    std::optional<QList<TemplateGroup>>* groups_ = nullptr;
    QPushButton* blank_;
    QHBoxLayout* tabRow_;
    QScrollArea* tabScroller_;
    QList<QPushButton*> tabs_;
    QList<QWidget*> separators_;
    QScrollArea* rowScroller_;
    QVBoxLayout* rowBox_;
    QList<QPushButton*> rows_;
    QList<Template> shownTemplates_;  // the selected language's, made into rows_ in order
    QLabel* message_;
};
