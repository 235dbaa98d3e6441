#pragma once

#include <QWidget>

class ButtonIcon;
class Spinner;
class SpriteButton;

// An icon button that turns into a red spinner while the action it started runs (downloads
// and saves of media). Listen to clicked() here, not to the button: a tap on the button is
// raised again from this widget.
class ButtonIconSpinner : public QWidget {
    Q_OBJECT
public:
    // Takes the button (and its size); the widget owns it.
    explicit ButtonIconSpinner(SpriteButton* button, QWidget* parent = nullptr);

    // Disables the button and shows a turning spinner behind it; at most one at a time.
    void showSpinner();
    // Enables the button and removes and cleans the spinner, when one shows.
    void removeSpinner();
    // removeSpinner, then removes every child and drops the button.
    void clean();

    SpriteButton* button() const { return button_; }
    ButtonIcon* buttonIcon() const { return icon_; }
    Spinner* spinner() const { return spinner_; }  // null when none shows

    QSize sizeHint() const override { return size(); }

signals:
    void clicked();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    SpriteButton* button_;
    ButtonIcon* icon_ = nullptr;
    QWidget* spinnerGroup_ = nullptr;
    Spinner* spinner_ = nullptr;
};
