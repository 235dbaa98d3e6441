#pragma once

#include <QPixmap>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class SkinnedButton;

// A text button: a push button in the standard skin, tinted with the chrome colour, filling
// the group; over it, taking no input, a row (20 design px of padding left and right) with
// an optional icon and the label. The label takes the font and text colour of the group.
class MyButton : public QWidget {
    Q_OBJECT
public:
    explicit MyButton(quint32 chromeColour = 0xCCCCCC, const QString& align = QStringLiteral("center"),
                      QWidget* parent = nullptr);

    QString label() const;
    void setLabel(const QString& text);
    void setTextAlign(const QString& align);
    // Replaces the previous icon; a null pixmap removes it.
    void setIcon(const QPixmap& icon);
    void setBgColor(quint32 rgb);
    // Font of the label: design size, regular or bold face, colour.
    void setTextStyle(double designSize, bool bold = false, quint32 colour = 0x000000);

    SkinnedButton* button() const { return button_; }
    QLabel* labelDisplay() const { return label_; }
    QLabel* iconDisplay() const { return icon_; }

    QSize sizeHint() const override;

signals:
    void clicked();

private:
    SkinnedButton* button_;
    QWidget* row_;
    QHBoxLayout* rowLayout_;
    QLabel* icon_ = nullptr;
    QLabel* label_;
};

class LinkButton;

// A text choice: a link button filling the group with a centred label over it. Selected
// shows the label in the selected colour; the face (regular or bold) never changes.
class MyLabelLinkButton : public QWidget {
    Q_OBJECT
public:
    explicit MyLabelLinkButton(const QString& label, quint32 colour = 0xFFFFFF, quint32 selectedColour = 0xFF6600,
                               double fontSize = 24, bool bold = false, QWidget* parent = nullptr);

    QString label() const;
    void setLabel(const QString& text);
    bool selected() const { return selected_; }
    void setSelected(bool selected);
    // Makes the label's font smaller, down to six tenths, until the label is at most this
    // wide (a fixed-width button with a long label).
    void fitLabelTo(int width);

    LinkButton* button() const { return button_; }
    QLabel* labelDisplay() const { return label_; }
    QSize sizeHint() const override;

signals:
    void clicked();

private:
    LinkButton* button_;
    QLabel* label_;
    quint32 colour_;
    quint32 selectedColour_;
    bool selected_ = false;
};
