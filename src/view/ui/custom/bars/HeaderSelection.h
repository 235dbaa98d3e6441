#pragma once

#include <QStringList>
#include <QWidget>

class MyLabelLinkButton;
class QVBoxLayout;

// A filter strip of text buttons (months, categories) in rows of six. A tap selects the
// button's label as item and emits itemClick(); listeners read item().
class HeaderSelection : public QWidget {
    Q_OBJECT
public:
    explicit HeaderSelection(QWidget* parent = nullptr);

    // Builds the buttons (replacing earlier ones).
    void setItems(const QStringList& labels);
    QStringList items() const { return items_; }
    // Marks the button whose label equals the text; may be set before the buttons exist.
    void setItem(const QString& label);
    const QString& item() const { return item_; }

    QList<QList<MyLabelLinkButton*>> rows() const { return rows_; }
    // Design width of each button for a number of labels.
    static int buttonDesignWidth(int labelCount) { return labelCount >= 6 ? 100 : 120; }

signals:
    void itemClick();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void applySelection();
    QVBoxLayout* column_;
    QStringList items_;
    QString item_;
    QList<QList<MyLabelLinkButton*>> rows_;
};
