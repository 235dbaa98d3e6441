#include "account/LoginView.h"

#include "account/LoginEvent.h"
#include "core/config/AppConfig.h"
#include "core/util/Manager.h"
#include "framework/EventDispatcher.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/base/ActionBar.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/buttons/MyButton.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {
constexpr double kFieldWidth = 600;
constexpr double kIconInset = 40;  // from the field's right edge
constexpr int kFieldBorder = 1;    // not scaled
constexpr quint32 kFieldBorderColour = 0xBBBBBB;
constexpr quint32 kFieldText = 0x333333;

// The fields' face: white, in a thin grey border with rounded corners, the text inset from the
// left. Painted by this style rather than given as a style sheet, whose style costs the login
// screen's first frame about 4 ms to set up; the pixels are the ones such a sheet gives
// ("background: white; border: 1px solid #BBBBBB; border-radius; padding-left"): the face is
// filled along the middle of the border, then the border's sides and its corners' arcs are
// drawn over it, all antialiased. Everything else is the app's style.
class LoginFieldStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        const auto* field = qobject_cast<const LoginField*>(widget);
        if (field && element == PE_PanelLineEdit) {
            paintFace(painter, option->rect, field->cornerRadius());
            return;
        }
        if (field && element == PE_FrameLineEdit)
            return;  // the face has its border, focused or not
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override
    {
        if (const auto* field = qobject_cast<const LoginField*>(widget); field && element == SE_LineEditContents) {
            const int b = kFieldBorder;
            return visualRect(option->direction, option->rect, option->rect.adjusted(b + field->leftPadding(), b, -b, -b));
        }
        return QProxyStyle::subElementRect(element, option, widget);
    }

private:
    static void paintFace(QPainter* p, const QRect& area, int radius)
    {
        const QRectF r(area);
        const qreal b = kFieldBorder, half = b / 2, rad = radius, d = 2 * rad - b;
        const qreal left = r.x(), top = r.y(), right = r.x() + r.width(), bottom = r.y() + r.height();
        p->save();
        p->setRenderHint(QPainter::Antialiasing);

        QPainterPath face;
        if (radius <= 0)
            face.addRect(r);
        else {
            face.moveTo(left + rad, top + half);
            face.lineTo(right - rad, top + half);
            face.arcTo(right - half - d, top + half, d, d, 90, -90);
            face.lineTo(right - half, bottom - rad);
            face.arcTo(right - half - d, bottom - half - d, d, d, 0, -90);
            face.lineTo(left + rad, bottom - half);
            face.arcTo(left + half, bottom - half - d, d, d, 270, -90);
            face.lineTo(left + half, top + rad);
            face.arcTo(left + half, top + half, d, d, 180, -90);
            face.closeSubpath();
        }
        p->fillPath(face, Qt::white);

        const QColor colour = QColor::fromRgb(kFieldBorderColour);
        const auto side = [&](qreal x1, qreal y1, qreal x2, qreal y2) {
            p->setPen(Qt::NoPen);
            p->setBrush(colour);
            p->drawRect(QRectF(x1, y1, x2 - x1, y2 - y1));
        };
        // Each corner's arc is drawn in two halves, one with each of the sides it joins.
        const auto arcs = [&](const QRectF& first, int start1, int span1, const QRectF& second, int start2, int span2) {
            if (radius <= 0)
                return;
            p->setBrush(Qt::NoBrush);
            p->setPen(QPen(colour, b, Qt::SolidLine, Qt::SquareCap));
            p->drawArc(first, start1 * 16, span1 * 16);
            p->drawArc(second, start2 * 16, span2 * 16);
        };
        // Bottom, right, left and top, each side over the one before.
        side(left + rad, bottom - b, right - rad, bottom);
        arcs(QRectF(left + half, bottom - 2 * rad + half, d, d), -90, -45,
             QRectF(right - 2 * rad + half, bottom - 2 * rad + half, d, d), -90, 45);
        side(right - b, top + rad, right, bottom - rad);
        arcs(QRectF(right - 2 * rad + half, top + half, d, d), 45, -45,
             QRectF(right - 2 * rad + half, bottom - 2 * rad + half, d, d), 315, 45);
        side(left, top + rad, left + b, bottom - rad);
        arcs(QRectF(left + half, top + half, d, d), 135, 45, QRectF(left + half, bottom - 2 * rad + half, d, d), 180, 45);
        side(left + rad, top, right - rad, top + b);
        arcs(QRectF(left + half, top + half, d, d), 135, -45, QRectF(right - 2 * rad + half, top + half, d, d), 45, 45);
        p->restore();
    }
};

// One for all the fields; it goes with the application.
QStyle* loginFieldStyle()
{
    static QPointer<LoginFieldStyle> style;
    if (!style) {
        style = new LoginFieldStyle;
        style->setParent(qApp);
    }
    return style;
}
}  // namespace

// ---- LoginField

LoginField::LoginField(const QString& placeholder, bool masked, const QString& iconName, QWidget* parent)
    : QLineEdit(parent), placeholder_(placeholder), masked_(masked)
{
    setFont(Ui::font(30));
    setFixedWidth(Ui::px(kFieldWidth));
    setFixedHeight(Ui::px(70));
    setText(placeholder_);
    setEchoMode(QLineEdit::Normal);
    cornerRadius_ = Ui::px(6);
    leftPadding_ = Ui::px(16);
    setStyle(loginFieldStyle());
    // Dark text on the white face in every state, disabled too.
    QPalette colours = palette();
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
        colours.setColor(role, Qt::white);
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        colours.setColor(role, QColor::fromRgb(kFieldText));
    setPalette(colours);

    icon_ = new QLabel(this);
    icon_->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!iconName.isEmpty())
        icon_->setPixmap(Assets::bitmap(iconName));
    icon_->adjustSize();
    setTextMargins(0, 0, Ui::px(kIconInset) + icon_->width(), 0);
}

bool LoginField::isFilled() const { return !Manager::isTextEmpty(text(), placeholder_); }

void LoginField::restoreText(const QString& text)
{
    if (text.isEmpty())
        return;  // the field's own placeholder stands in it
    setText(text);
    if (masked_)
        setEchoMode(QLineEdit::Password);
}

void LoginField::focusInEvent(QFocusEvent* e)
{
    if (text() == placeholder_)
        clear();
    if (masked_)
        setEchoMode(QLineEdit::Password);
    QLineEdit::focusInEvent(e);
}

void LoginField::focusOutEvent(QFocusEvent* e)
{
    // Putting the placeholder back is no change by the user: setText() does not emit
    // textEdited, so the login button stays as it was.
    if (Manager::isTextEmpty(text()))
        setText(placeholder_);
    if (masked_ && text() == placeholder_)
        setEchoMode(QLineEdit::Normal);
    QLineEdit::focusOutEvent(e);
}

void LoginField::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    icon_->move(width() - Ui::px(kIconInset) - icon_->width(), (height() - icon_->height()) / 2);
}

// ---- LoginForm

QLabel* LoginForm::messageLine(QWidget* parent)
{
    QLabel* line = Ui::plainLabel({}, parent);
    line->setFont(Ui::font(28));
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    line->setFixedWidth(Ui::px(kFieldWidth));
    // Room for two lines, so that a long text does not move the button.
    line->setFixedHeight(2 * QFontMetrics(line->font()).lineSpacing());
    Ui::setTextColour(line, 0xFF0000);
    return line;
}

MyButton* LoginForm::wideButton(const QString& label, QWidget* parent)
{
    // A dark face, so that the white label reads well on it; off until the form is filled.
    // In the app's own colour (its action bar's): a grey face read as disabled even when the
    // button could be tapped.
    auto* button = new MyButton(ActionBar::COLOUR, QStringLiteral("center"), parent);
    button->setLabel(label);
    button->setTextStyle(30, false, 0xFFFFFF);
    button->setFixedSize(Ui::px(kFieldWidth), Ui::px(86));
    button->setEnabled(false);
    return button;
}

LinkButton* LoginForm::link(const QString& label, QWidget* parent)
{
    auto* link = new LinkButton(label, parent);
    link->setFont(Ui::font(25));
    Ui::setTextColour(link, 0xFFFFFF);
    return link;
}

QLabel* LoginForm::bottomPicture(QWidget* parent)
{
    auto* picture = new QLabel(parent);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture->setPixmap(Assets::bitmap(QStringLiteral("Teacher_Login_Graphic")));
    picture->adjustSize();
    return picture;
}

// ---- LoginView

LoginView::LoginView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LoginView"));
    // A tap beside the fields takes the focus away from them.
    setFocusPolicy(Qt::ClickFocus);
    Ui::setBackground(this, BACKGROUND);
    build();
}

void LoginView::rebuild()
{
    // What the teacher typed and read stays; every size is taken again at the current scale.
    const auto typed = [](LoginField* f) { return f->text() == f->placeholder() ? QString() : f->text(); };
    const QString user = typed(username_);
    const QString password = typed(password_);
    const QString message = message_->text();
    const bool userFocused = username_->hasFocus();
    const bool passwordFocused = password_->hasFocus();
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
    delete layout();
    build();
    username_->restoreText(user);
    password_->restoreText(password);
    setMessage(message);
    updateLoginButton();
    // New children of a shown screen wait for the event loop to show them; the form is
    // shown and laid out at once instead.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->show();
    layout()->activate();
    placeBottomRow();
    if (userFocused)
        username_->setFocus(Qt::OtherFocusReason);
    else if (passwordFocused)
        password_->setFocus(Qt::OtherFocusReason);
}

void LoginView::build()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, Ui::px(110), 0, 0);
    column->setSpacing(0);

    logo_ = new QLabel(this);
    logo_->setPixmap(Assets::bitmap(AppConfig::isPellan() ? QStringLiteral("Pellan_Teacher_QV_Logo")
                                                          : QStringLiteral("Lintra_Teacher_QV_Logo")));
    column->addWidget(logo_, 0, Qt::AlignHCenter);
    column->addSpacing(Ui::px(70));

    // The placeholders are taken once, in the language of the moment.
    username_ = new LoginField(AppConfig::ui(msgkey::ui::Label46), false, QStringLiteral("Username_Icon"), this);
    password_ = new LoginField(AppConfig::ui(msgkey::ui::Label5), true, QStringLiteral("Password_Icon"), this);
    column->addWidget(username_, 0, Qt::AlignHCenter);
    column->addSpacing(Ui::px(24));
    column->addWidget(password_, 0, Qt::AlignHCenter);
    column->addSpacing(Ui::px(16));

    message_ = LoginForm::messageLine(this);
    column->addWidget(message_, 0, Qt::AlignHCenter);
    column->addSpacing(Ui::px(16));

    login_ = LoginForm::wideButton(AppConfig::ui(msgkey::ui::Label163), this);
    column->addWidget(login_, 0, Qt::AlignHCenter);
    column->addSpacing(Ui::px(24));

    forgot_ = LoginForm::link(AppConfig::ui(msgkey::ui::Label11), this);
    column->addWidget(forgot_, 0, Qt::AlignHCenter);
    column->addStretch(1);

    graphic_ = LoginForm::bottomPicture(this);

    version_ = Ui::plainLabel(QStringLiteral("v") + QCoreApplication::applicationVersion(), this);
    version_->setFont(Ui::font(21));
    Ui::setTextColour(version_, 0xFFFFFF);
    version_->adjustSize();

    connect(username_, &QLineEdit::textEdited, this, &LoginView::updateLoginButton);
    connect(password_, &QLineEdit::textEdited, this, &LoginView::updateLoginButton);
    connect(login_, &MyButton::clicked, this, &LoginView::submit);
    connect(forgot_, &QAbstractButton::clicked, this,
            [this] { EventDispatcher::of(this)->dispatch(LoginEvent(LoginEvent::FORGOT_PASSWORD)); });
    // The return key submits nothing: only the button logs in.
}

void LoginView::setMessage(const QString& text) { message_->setText(text.isEmpty() ? notice_ : text); }

QString LoginView::message() const { return message_->text(); }

void LoginView::setNotice(const QString& text)
{
    const bool showingNotice = message_->text().isEmpty() || message_->text() == notice_;
    notice_ = text;
    if (showingNotice)
        message_->setText(notice_);
}

void LoginView::setUserName(const QString& name)
{
    username_->setText(name.isEmpty() ? username_->placeholder() : name);
    updateLoginButton();
}

void LoginView::updateLoginButton() { login_->setEnabled(username_->isFilled() && password_->isFilled()); }

void LoginView::submit()
{
    if (!login_->isEnabled())
        return;
    notice_.clear();
    if (!message_->text().isEmpty())
        message_->clear();
    EventDispatcher::of(this)->dispatch(LoginEvent(LoginEvent::LOGIN, username_->text(), password_->text()));
}

void LoginView::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    placeBottomRow();
}

void LoginView::placeBottomRow()
{
    // Along the bottom edge: the picture on the left, the version on the right.
    graphic_->move(0, height() - graphic_->height());
    const int margin = Ui::px(16);
    version_->move(width() - version_->width() - margin, height() - version_->height() - margin);
    graphic_->lower();
}

void LoginView::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Both fields show their placeholders at first: no field takes the focus by itself.
    if (!shownOnce_) {
        shownOnce_ = true;
        setFocus(Qt::OtherFocusReason);
    }
}
