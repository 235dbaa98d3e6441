/*
 * Supplies the widgets and small behaviours that the checklist screens are assembled from. Row
 * builders return a layout for the caller to place and hand the widgets inside it back through
 * reference parameters. Texts go through plainLabel, and sizes follow the screen scale. Photos and
 * sounds finish later, so their handlers are tied to a context object or widget.
 */
#include "checklists/ChecklistUi.h"

#include "checklists/ChecklistScores.h"
#include "checklists/ItemSound.h"
#include "classes/PhotoEvent.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/base/ViewBase.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/text/OutsideText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace ChecklistUi {

double scale() { return ScreenManager::scale(); }

// Pads to six digits, which keeps leading zeros: 0xFF becomes "#0000ff". Six is a minimum width,
// so a colour above 0xFFFFFF would print more digits.
QString hex(unsigned colour) { return QStringLiteral("#%1").arg(colour, 6, 16, QLatin1Char('0')); }

QLabel* plainLabel(const QString& text, QWidget* parent, bool bold)
{
    auto* l = new QLabel(text, parent);
    // QLabel guesses the format by default and would render text that looks like HTML as markup.
    l->setTextFormat(Qt::PlainText);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

QLabel* caption(const QString& text, QWidget* parent, bool bold)
{
    QLabel* l = plainLabel(text, parent, bold);
    // Replaces the whole font, including the bold set by plainLabel, which is why bold is passed
    // again.
    l->setFont(Ui::font(CAPTION_SIZE, bold));
    return l;
}

// A two-state picture button of the sheet, or a plain one when the sheet lacks it.
QAbstractButton* pictureButton(const QString& name, const QString& fallback, QWidget* parent, double factor)
{
    if (SpriteButton* b = Assets::button(name, factor, parent))
        return b;
    const QPixmap pic = Assets::bitmap(name, factor);
    auto* b = new QToolButton(parent);
    b->setAutoRaise(true);
    if (!pic.isNull()) {
        b->setIcon(QIcon(pic));
        // A pixmap's size is in device pixels and the icon size in logical ones: 96 pixels at a
        // ratio of 2 show as 48.
        b->setIconSize(pic.size() / pic.devicePixelRatio());
    } else {
        b->setText(fallback);
    }
    return b;
}

QScrollArea* verticalScroller(QWidget* parent)
{
    auto* s = new QScrollArea(parent);
    // The content follows the viewport's width, which matters because the horizontal scroll bar is
    // switched off.
    s->setWidgetResizable(true);
    s->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s->setFrameShape(QFrame::NoFrame);
    return s;
}

// Shows the child's photo in the label, loading it when not held yet.
void showPhoto(QLabel* label, const ChildPtr& child, QObject* context)
{
    // Cleared first, so the previous child's photo does not stay up when there is no child or the
    // new photo is still loading.
    label->clear();
    if (!child)
        return;
    const int side = int(80 * scale());
    const auto put = [label, side](const QPixmap& p) {
        if (!p.isNull())
            label->setPixmap(p.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    };
    if (!child->photo.isNull()) {
        put(child->photo);
        return;
    }
    // The load may finish after the label or the child is gone. Both are held weakly and checked
    // before put, which itself uses the bare label pointer; a strong child pointer in a listener
    // on that same child could keep it alive.
    QPointer<QLabel> guard(label);
    std::weak_ptr<Child> weak = child;
    // Listening starts before loadPhoto(), so a completion raised during that call is heard too.
    EventDispatcher::of(child.get())->listen<PhotoEvent>(PhotoEvent::COMPLETE, context, [guard, weak, put](const PhotoEvent&) {
        if (auto c = weak.lock(); c && guard)
            put(c->photo);
    });
    child->loadPhoto();
}

void raiseOn(QWidget* on, const Event& e) { EventDispatcher::of(on)->dispatch(e); }

// A column's start: the band, then the child's photo and name on one line (the row returned,
// for what else goes on it).
QHBoxLayout* bandAndChild(QWidget* panel, QVBoxLayout* box, QLabel*& band, QLabel*& photo, QLabel*& name)
{
    box->setContentsMargins(0, 0, 0, 0);
    // Qualified because the parameter band hides the function of the same name.
    band = ChecklistUi::band(panel);
    box->addWidget(band);
    auto* who = new QHBoxLayout;
    photo = new QLabel(panel);
    // The same side as showPhoto scales to; change the two together or photos will be clipped or
    // leave a gap.
    photo->setFixedSize(int(80 * scale()), int(80 * scale()));
    who->addWidget(photo);
    name = caption(QString(), panel, true);
    who->addWidget(name, 1);
    box->addLayout(who);
    return who;
}

// The item between the previous and next arrows.
QHBoxLayout* arrowsRow(QWidget* panel, QAbstractButton*& prev, QLabel*& title, QAbstractButton*& next)
{
    auto* nav = new QHBoxLayout;
    prev = pictureButton(QStringLiteral("Nav_left"), QStringLiteral("<"), panel);
    next = pictureButton(QStringLiteral("Nav_right"), QStringLiteral(">"), panel);
    title = plainLabel(QString(), panel);
    title->setAlignment(Qt::AlignCenter);
    nav->addWidget(prev);
    // The title takes all the spare width, which keeps the arrows at the two edges.
    nav->addWidget(title, 1);
    nav->addWidget(next);
    return nav;
}

// A square of the score's colour and its legend text.
QHBoxLayout* legendRow(QWidget* parent, int score, bool bold)
{
    auto* row = new QHBoxLayout;
    auto* square = new QWidget(parent);
    square->setObjectName(QLatin1String(LEGEND_SQUARE));
    square->setFixedSize(legendSide(), legendSide());
    square->setStyleSheet(QStringLiteral("background: %1;").arg(hex(ChecklistScores::colour(score))));
    row->addWidget(square);
    row->addWidget(plainLabel(AppConfig::ui(ChecklistScores::legendKey(score)), parent, bold));
    row->addStretch();
    return row;
}

// Truncates the scaled part before adding the fixed 4: a scale of 1 gives 24, and 1.5 gives 34.
int legendSide() { return int(20 * scale()) + 4; }

QLabel* band(QWidget* parent)
{
    QLabel* band = plainLabel(QString(), parent, true);
    band->setAlignment(Qt::AlignCenter);
    band->setAutoFillBackground(true);
    band->setStyleSheet(QStringLiteral("background: %1; color: white; padding: 8px;").arg(hex(MyConstants::SUB_HEADER_COLOR())));
    band->setWordWrap(true);
    return band;
}

void setBandText(QLabel* band, const QString& text) { OutsideText::wrap(band, text); }

// The click handler uses sound, and the noOutput handler uses notice and its timer, so sound and
// notice must live as long as the button. hasSound is asked again at each tap.
void soundButton(QAbstractButton* button, ItemSound* sound, QLabel* notice, std::function<bool()> hasSound)
{
    QObject::connect(button, &QAbstractButton::clicked, button, [button, sound, hasSound] {
        // play() is not reached when there is no sound, and the button goes off only if play()
        // returns true; otherwise it stays ready for another tap.
        if (hasSound() && sound->play())
            button->setEnabled(false);
    });
    QObject::connect(sound, &ItemSound::ready, button, [button] { button->setEnabled(true); });
    // One timer serves all notices, and as a child of notice it is deleted with it. Starting it
    // while it runs restarts the 2500 ms.
    auto* hide = new QTimer(notice);
    hide->setSingleShot(true);
    hide->setInterval(2500);
    QObject::connect(hide, &QTimer::timeout, notice, [notice] {
        notice->clear();
        notice->hide();
    });
    QObject::connect(sound, &ItemSound::noOutput, button, [button, notice, hide](const QString& text) {
        button->setEnabled(true);
        notice->setText(text);
        notice->show();
        hide->start();  // a second notice keeps it up its full time
    });
}

}  // namespace ChecklistUi
