#pragma once

#include <QWidget>

#include <functional>

class ElidedLabel;
class QPushButton;
class Spinner;

// A red spinner with an optional one-line text under it. Modal: it fills its parent and a
// dim backdrop takes every tap; not modal: only the spinner and text show and taps pass
// through. Set message, modal and colour before it is first shown; it builds its content
// then and starts turning. Built for one showing: take it away with remove().
class StatusSpinner : public QWidget {
    Q_OBJECT
public:
    explicit StatusSpinner(QWidget* parent = nullptr);

    void setMessage(const QString& message) { message_ = message; }  // null: no text
    const QString& message() const { return message_; }
    void setModal(bool modal);
    bool isModal() const { return modal_; }
    void setColor(quint32 colour) { colour_ = colour; }
    quint32 color() const { return colour_; }

    // A wait that may be left: a button labelled `label` under the text and the back key
    // (Escape) of this window while it is shown call `cancel`, once. Set before it is shown.
    void setCancel(const QString& label, std::function<void()> cancel);
    QPushButton* cancelButton() const { return cancelButton_; }  // null without a way out

    // Shows the current message in the text line, when there is one.
    void updateMessage();

    // Stops and cleans the spinner and deletes the indicator later.
    void remove();

    Spinner* spinner() const { return spinner_; }  // null until first shown
    ElidedLabel* label() const { return label_; }  // null without a message

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void build();
    void fillParent();
    void cancel();

    QString message_;
    bool modal_ = true;
    quint32 colour_ = 0xFFFFFF;
    bool built_ = false;
    Spinner* spinner_ = nullptr;
    ElidedLabel* label_ = nullptr;
    QString cancelLabel_;
    std::function<void()> cancel_;
    QPushButton* cancelButton_ = nullptr;
};
