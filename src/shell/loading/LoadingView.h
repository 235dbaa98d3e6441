#pragma once

#include "start/StartScreen.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

// The first screen: the product logo on the app colour while the start-up loads run. When a
// load fails it shows why, with a button to try again.
class LoadingView : public QWidget {
    Q_OBJECT
public:
    static constexpr unsigned BACKGROUND = StartScreen::BACKGROUND;

    explicit LoadingView(QWidget* parent = nullptr);
    ~LoadingView() override;

    QLabel* logoImage() const { return logoImage_; }

    // Shows the failure text and the retry button; the text is shown as plain text.
    void showError(const QString& message, const QString& retryLabel);
    void hideError();
    bool isErrorShown() const;
    // Null until the first failure is shown.
    QPushButton* retryButton() const { return retryButton_; }
    QLabel* errorLabel() const { return errorLabel_; }

    // Removes every child and releases the logo's pixels.
    void cleanUp();
    // Builds the screen again at the current screen scale, keeping a failure shown.
    void rebuild();

signals:
    void retryClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void build();
    void buildError();

    QVBoxLayout* layout_ = nullptr;
    QLabel* logoImage_ = nullptr;
    QLabel* errorLabel_ = nullptr;
    QPushButton* retryButton_ = nullptr;
};
