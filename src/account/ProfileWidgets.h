#pragma once

#include <QPixmap>
#include <QStringList>
#include <QWidget>

class LabelBar;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;

// A titled block of text lines. A line is "text" or "text|size" (design font size, default
// 24); a line whose text is empty is skipped. dualContent shows one row of texts instead.
class BarGroupedInfo : public QWidget {
    Q_OBJECT
public:
    explicit BarGroupedInfo(const QString& title, const QStringList& lines = {}, QWidget* parent = nullptr);
    void setTitle(const QString& title);
    void setContents(const QStringList& lines);
    void setDualContent(const QStringList& texts, const QList<quint32>& colours = {});
    void setContentGap(double designGap);
    QStringList shownTexts() const;
    LabelBar* titleBar() const { return bar_; }

private:
    void clearContent();
    QLabel* makeLine(const QString& line, quint32 colour);

    LabelBar* bar_;
    QVBoxLayout* lines_;
    QList<QWidget*> content_;
    bool dual_ = false;
};

// The language choice: English and Chinese radio buttons with their labels. A tap on the
// language not shown switches the app's texts (AppConfig::changeLanguage); started() and then
// finished(ok) follow.
class LanguageOptions : public QWidget {
    Q_OBJECT
public:
    explicit LanguageOptions(const QString& language, QWidget* parent = nullptr);
    QString language() const { return language_; }
    void setLanguage(const QString& language);
    QRadioButton* englishButton() const { return english_; }
    QRadioButton* chineseButton() const { return chinese_; }

signals:
    void started();
    void finished(bool ok);

private:
    void relabel();

    QString language_;
    QRadioButton* english_;
    QRadioButton* chinese_;
};

// The photo in a tappable light grey frame of 150 x 150 design px, and the name beside it.
// A tap on the frame raises ProfileEvent::VIEW_FULL_PHOTO (not editable, unturned), bubbling.
class PhotoDisplayname : public QWidget {
    Q_OBJECT
public:
    explicit PhotoDisplayname(QWidget* parent = nullptr);
    void setPhoto(const QPixmap& photo);
    void setDisplayname(const QString& name);
    QWidget* frame() const { return frame_; }
    QLabel* nameLabel() const { return name_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* frame_;
    QLabel* picture_;
    QLabel* name_;
    QPixmap photo_;
};

// A titled single-line entry: caption bar, the required mark, the input.
class BarGroupedEntry : public QWidget {
    Q_OBJECT
public:
    BarGroupedEntry(const QString& title, bool showTitle = true, bool required = false, QWidget* parent = nullptr);
    QLineEdit* input() const { return input_; }
    void setTitle(const QString& title);
    QString text() const;
    void setText(const QString& text);
    bool empty() const;
    void reset();

private:
    LabelBar* bar_ = nullptr;
    QLineEdit* input_;
};

// A titled mobile number with its calling code: a drop-down of the codes (a fifth of the row)
// and a digits-only number input.
class BarGroupedMobileInputWithCountryCode : public QWidget {
    Q_OBJECT
public:
    BarGroupedMobileInputWithCountryCode(const QString& title, const QVariantList& codes, int preselected = 0,
                                         bool required = false, QWidget* parent = nullptr);
    QLineEdit* input() const { return input_; }
    QComboBox* dropdown() const { return dropdown_; }
    void setTitle(const QString& title);
    QString text() const;
    void setText(const QString& text);
    // Chooses the first entry with that code; no change when none has it.
    void setCountryCode(const QString& code);
    QString selected() const;
    bool empty() const;
    void reset();

private:
    LabelBar* bar_;
    QComboBox* dropdown_;
    QLineEdit* input_;
    int preselected_;
};
