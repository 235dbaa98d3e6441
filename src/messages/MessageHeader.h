#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>

class ChildPhoto;
class QVBoxLayout;
class ImageButton;
class QLabel;
class QLineEdit;

// The header of the thread panel and of the composer: the picture of the child or the class
// (a tap asks for it full screen), the subject (a one-line label, or in the composer an input
// that shows the default text Label55 in light grey while empty), a one-line subtitle and,
// in the composer, the switch-recipient and attach buttons. Texts are shown as plain text.
class MessageHeader : public QWidget {
    Q_OBJECT
public:
    explicit MessageHeader(bool withAttach = false, bool withSwitchRecipient = false, bool withInput = false,
                           QWidget* parent = nullptr);

    static QString defaultTitleText();

    void setPhoto(const QPixmap& photo);
    const QPixmap& photo() const;
    // Input: a text neither null nor empty as it is, else the default text. Label: unchanged.
    void setTitle(const QString& title);
    // The input's text (the default text while nothing was typed), or the label's.
    QString title() const;
    // One line, a blank after every comma, cut with "..." when too long.
    void setSubTitle(const QString& text);
    QString subTitle() const;
    // Every change of the subject input (nothing in the label form).
    void addChangeEventForTitleInput(std::function<void()> listener);
    void clear();
    // A new screen scale: its sizes and fonts taken again.
    void rescale();

    bool hasInput() const { return input_ != nullptr; }
    QLineEdit* titleInput() const { return input_; }
    QLabel* titleLabel() const { return label_; }
    QLabel* subTitleLabel() const { return subTitle_; }
    ImageButton* switchButton() const { return switch_; }
    ImageButton* attachButton() const { return attach_; }
    ChildPhoto* picture() const { return picture_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showSubTitle();
    void greyDefault();

    ChildPhoto* picture_;
    QVBoxLayout* texts_ = nullptr;
    QLineEdit* input_ = nullptr;
    QLabel* label_ = nullptr;
    QLabel* subTitle_;
    QString subTitleText_;
    ImageButton* switch_ = nullptr;
    ImageButton* attach_ = nullptr;
};
