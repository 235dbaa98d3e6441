#include "account/ProfileWidgets.h"

#include "classes/ProfileEvent.h"
#include "core/config/AppConfig.h"
#include "core/config/AppConfigEvent.h"
#include "core/util/Manager.h"
#include "framework/EventDispatcher.h"
#include "view/ui/custom/bars/LabelBar.h"
#include "view/ui/custom/base/Ui.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTransform>
#include <QVBoxLayout>

namespace {
constexpr double kGap = 20;
constexpr double kPhotoSide = 150;

QPair<QString, double> splitLine(const QString& line)
{
    const int bar = line.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {line, 24};
    bool ok = false;
    const double size = line.mid(bar + 1).toDouble(&ok);
    return {line.left(bar), ok && size > 0 ? size : 24};
}
}  // namespace

// ---- BarGroupedInfo

BarGroupedInfo::BarGroupedInfo(const QString& title, const QStringList& lines, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    bar_ = new LabelBar(title, QStringLiteral("left"), true, 24, this);
    column->addWidget(bar_);
    lines_ = new QVBoxLayout;
    const int m = Ui::px(kGap);
    lines_->setContentsMargins(m, m, m, m);
    lines_->setSpacing(0);
    column->addLayout(lines_);
    setContents(lines);
}

void BarGroupedInfo::setTitle(const QString& title) { bar_->setText(title); }

void BarGroupedInfo::setContentGap(double designGap) { lines_->setSpacing(Ui::px(designGap)); }

QLabel* BarGroupedInfo::makeLine(const QString& line, quint32 colour)
{
    const auto [text, size] = splitLine(line);
    if (text.isEmpty())
        return nullptr;
    QLabel* label = Ui::plainLabel(text, this);
    label->setFont(Ui::font(size));
    label->setWordWrap(true);
    Ui::setTextColour(label, colour);
    return label;
}

void BarGroupedInfo::clearContent()
{
    for (QWidget* w : content_)
        delete w;
    content_.clear();
}

void BarGroupedInfo::setContents(const QStringList& lines)
{
    if (!dual_)
        clearContent();
    for (const QString& line : lines)
        if (QLabel* label = makeLine(line, 0x000000)) {
            lines_->addWidget(label);
            content_.append(label);
        }
}

void BarGroupedInfo::setDualContent(const QStringList& texts, const QList<quint32>& colours)
{
    clearContent();
    dual_ = true;
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Ui::px(10));
    for (int i = 0; i < texts.size(); ++i)
        if (QLabel* label = makeLine(texts[i], i < colours.size() ? colours[i] : 0x000000)) {
            label->setParent(row);
            layout->addWidget(label);
        }
    layout->addStretch(1);
    lines_->addWidget(row);
    content_.append(row);
}

QStringList BarGroupedInfo::shownTexts() const
{
    QStringList out;
    for (QWidget* w : content_) {
        if (auto* l = qobject_cast<QLabel*>(w))
            out << l->text();
        else
            for (QLabel* l : w->findChildren<QLabel*>())
                out << l->text();
    }
    return out;
}

// ---- LanguageOptions

LanguageOptions::LanguageOptions(const QString& language, QWidget* parent) : QWidget(parent), language_(language)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Ui::px(25));
    english_ = new QRadioButton(this);
    chinese_ = new QRadioButton(this);
    for (QRadioButton* b : {english_, chinese_}) {
        b->setFont(Ui::font(30));
        row->addWidget(b);
    }
    auto* group = new QButtonGroup(this);
    group->addButton(english_);
    group->addButton(chinese_);
    (language_ == AppConfig::CHINESE_LANGUAGE ? chinese_ : english_)->setChecked(true);
    relabel();
    connect(english_, &QRadioButton::clicked, this, [this] { setLanguage(AppConfig::ENGLISH_LANGUAGE); });
    connect(chinese_, &QRadioButton::clicked, this, [this] { setLanguage(AppConfig::CHINESE_LANGUAGE); });
}

void LanguageOptions::relabel()
{
    english_->setText(AppConfig::ui(msgkey::ui::Label74));
    chinese_->setText(AppConfig::ui(msgkey::ui::Label75));
}

void LanguageOptions::setLanguage(const QString& language)
{
    (language == AppConfig::CHINESE_LANGUAGE ? chinese_ : english_)->setChecked(true);
    if (language == language_)
        return;
    language_ = language;
    if (language == AppConfig::selectedLanguage()) {
        // Back to the language in use after a switch that failed: its texts are the ones
        // shown, and the configuration answers a switch to it with nothing.
        relabel();
        emit finished(true);
        return;
    }
    emit started();
    EventDispatcher& config = AppConfig::eventDispatcher();
    auto done = [this, &config](bool ok) {
        config.removeListeners(this);
        if (ok)
            relabel();
        emit finished(ok);
    };
    config.listen<AppConfigEvent>(AppConfigEvent::COMPLETE, this, [done](const AppConfigEvent&) { done(true); });
    config.listen<AppConfigEvent>(AppConfigEvent::IO_ERROR, this, [done](const AppConfigEvent&) { done(false); });
    AppConfig::changeLanguage(language);
}

// ---- PhotoDisplayname

PhotoDisplayname::PhotoDisplayname(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Ui::px(kGap));
    frame_ = new QWidget(this);
    frame_->setFixedSize(Ui::px(kPhotoSide), Ui::px(kPhotoSide));
    frame_->setAutoFillBackground(true);
    Ui::setBackground(frame_, 0xEEEEEE);
    frame_->setCursor(Qt::PointingHandCursor);
    frame_->installEventFilter(this);
    picture_ = new QLabel(frame_);
    picture_->setGeometry(0, 0, frame_->width(), frame_->height());
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
    name_ = Ui::plainLabel({}, this);
    name_->setFont(Ui::font(24));
    name_->setWordWrap(true);
    row->addWidget(frame_, 0, Qt::AlignVCenter);
    row->addWidget(name_, 1, Qt::AlignVCenter);
}

void PhotoDisplayname::setPhoto(const QPixmap& photo)
{
    photo_ = photo;
    picture_->setPixmap(photo.isNull() ? QPixmap()
                                       : photo.scaled(picture_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void PhotoDisplayname::setDisplayname(const QString& name) { name_->setText(name); }

bool PhotoDisplayname::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == frame_ && event->type() == QEvent::MouseButtonRelease) {
        EventDispatcher::bubble(this, ProfileEvent::viewFullPhoto(photo_, false, 0));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- BarGroupedEntry

namespace {
QWidget* requiredMark(QWidget* parent)
{
    QLabel* mark = Ui::plainLabel(QStringLiteral("*"), parent);
    mark->setFont(Ui::font(28, true));
    mark->setAlignment(Qt::AlignRight);
    return mark;
}

QLineEdit* entryInput(QWidget* parent)
{
    auto* input = new QLineEdit(parent);
    input->setFont(Ui::font(24));
    input->setFixedHeight(Ui::px(65));
    return input;
}
}  // namespace

BarGroupedEntry::BarGroupedEntry(const QString& title, bool showTitle, bool required, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (showTitle) {
        bar_ = new LabelBar(title, QStringLiteral("left"), true, 24, this);
        column->addWidget(bar_);
    }
    auto* body = new QVBoxLayout;
    const int m = Ui::px(kGap);
    body->setContentsMargins(m, required ? 0 : m, m, m);
    if (required)
        body->addWidget(requiredMark(this));
    input_ = entryInput(this);
    body->addWidget(input_);
    column->addLayout(body);
}

void BarGroupedEntry::setTitle(const QString& title)
{
    if (bar_)
        bar_->setText(title);
}

QString BarGroupedEntry::text() const { return input_->text(); }
void BarGroupedEntry::setText(const QString& text) { input_->setText(text); }
bool BarGroupedEntry::empty() const { return Manager::isTextEmpty(input_->text()); }
void BarGroupedEntry::reset() { input_->clear(); }

// ---- BarGroupedMobileInputWithCountryCode

BarGroupedMobileInputWithCountryCode::BarGroupedMobileInputWithCountryCode(const QString& title, const QVariantList& codes,
                                                                           int preselected, bool required, QWidget* parent)
    : QWidget(parent), preselected_(preselected)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    bar_ = new LabelBar(title, QStringLiteral("left"), true, 24, this);
    column->addWidget(bar_);
    const int m = Ui::px(kGap);
    if (required) {
        auto* markRow = new QHBoxLayout;
        markRow->setContentsMargins(m, 0, m, 0);
        markRow->addWidget(requiredMark(this));
        column->addLayout(markRow);
    }
    auto* row = new QHBoxLayout;
    row->setContentsMargins(m, required ? 0 : m, m, m);
    row->setSpacing(Ui::px(10));
    dropdown_ = new QComboBox(this);
    dropdown_->setEditable(false);
    dropdown_->setFont(Ui::font(24));
    dropdown_->setFixedHeight(Ui::px(65));
    for (const QVariant& c : codes) {
        const QVariantMap m2 = c.toMap();
        dropdown_->addItem(m2.value(QStringLiteral("label")).toString(), m2.value(QStringLiteral("data")));
    }
    dropdown_->setCurrentIndex(qBound(0, preselected, qMax(0, dropdown_->count() - 1)));
    input_ = entryInput(this);
    input_->setInputMethodHints(Qt::ImhDigitsOnly);
    input_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), input_));
    row->addWidget(dropdown_, 1);
    row->addWidget(input_, 4);
    column->addLayout(row);
}

void BarGroupedMobileInputWithCountryCode::setTitle(const QString& title) { bar_->setText(title); }
QString BarGroupedMobileInputWithCountryCode::text() const { return input_->text(); }
void BarGroupedMobileInputWithCountryCode::setText(const QString& text) { input_->setText(text); }

void BarGroupedMobileInputWithCountryCode::setCountryCode(const QString& code)
{
    const int i = dropdown_->findData(code);
    if (i >= 0)
        dropdown_->setCurrentIndex(i);
}

QString BarGroupedMobileInputWithCountryCode::selected() const { return dropdown_->currentData().toString(); }
bool BarGroupedMobileInputWithCountryCode::empty() const { return Manager::isTextEmpty(input_->text()); }

void BarGroupedMobileInputWithCountryCode::reset()
{
    input_->clear();
    dropdown_->setCurrentIndex(qBound(0, preselected_, qMax(0, dropdown_->count() - 1)));
}
