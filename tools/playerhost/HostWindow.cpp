/*
 * Shows one work at a time, either as a graphics item on the stage or as a whole widget in the
 * stage's place. The button and the return key both lead to open(), which closes the current work,
 * looks the kind up among the registered openers and resolves the address against the server. An
 * opener with openScreen takes the widget path; otherwise its player is added to the scene. The
 * outcome, good or bad, goes to the status line.
 */
#include "HostWindow.h"

#include <QComboBox>
#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

HostWindow::HostWindow(QUrl server, QSizeF space, QWidget* parent)
    : QWidget(parent), server_(std::move(server)), space_(space), kinds_(new QComboBox(this)), address_(new QLineEdit(this)),
      status_(new QLabel(this)), scene_(new QGraphicsScene(this)), view_(new QGraphicsView(scene_, this))
{
    setWindowTitle(QStringLiteral("Lintra player host"));
    for (const OpenerInfo& o : PlayerOpeners::all())
        kinds_->addItem(o.kind + QStringLiteral(": ") + o.description, o.kind);
    auto* openButton = new QPushButton(QStringLiteral("Open"), this);
    auto* closeButton = new QPushButton(QStringLiteral("Close"), this);
    status_->setTextFormat(Qt::PlainText);
    scene_->setSceneRect(QRectF(QPointF(0, 0), space_));
    scene_->setBackgroundBrush(QColor(0x303030));
    view_->setFixedSize(space_.toSize() + QSize(4, 4));
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setRenderHint(QPainter::Antialiasing);

    auto* row = new QHBoxLayout;
    row->addWidget(kinds_);
    row->addWidget(address_, 1);
    row->addWidget(openButton);
    row->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(view_, 1);
    layout->addWidget(status_);

    connect(kinds_, &QComboBox::currentIndexChanged, this, [this] { kindChosen(); });
    connect(openButton, &QPushButton::clicked, this, [this] { open(kinds_->currentData().toString(), address_->text()); });
    connect(address_, &QLineEdit::returnPressed, this, [this] { open(kinds_->currentData().toString(), address_->text()); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closePlayer(); });
    // The combo box was filled before its signal was connected, so the first kind's example
    // address has to be put in by hand.
    kindChosen();
}

// Runs while the scene still exists; the base class deletes the child objects only after this
// body.
HostWindow::~HostWindow() { closePlayer(); }

void HostWindow::kindChosen()
{
    if (const OpenerInfo* o = PlayerOpeners::find(kinds_->currentData().toString()))
        address_->setText(o->examplePath);
}

void HostWindow::open(const QString& kind, const QString& address)
{
    closePlayer();
    const OpenerInfo* opener = PlayerOpeners::find(kind);
    if (!opener) {
        status_->setText(QStringLiteral("No player for the kind \"%1\"").arg(kind));
        return;
    }
    const int index = kinds_->findData(kind);
    if (index >= 0 && index != kinds_->currentIndex()) {
        // open() may be called with a kind the box does not show. Blocking the signal keeps
        // kindChosen() from putting the example path in the address field during the switch.
        const QSignalBlocker block(kinds_);
        kinds_->setCurrentIndex(index);
    }
    address_->setText(address);
    // A relative path is joined to the server's origin, while a whole URL comes through unchanged.
    const QUrl url = server_.resolved(QUrl(address));
    if (opener->openScreen) {
        QWidget* screen = opener->openScreen(OpenRequest{url, server_, space_});
        if (!screen) {
            status_->setText(QStringLiteral("The %1 screen could not be made").arg(kind));
            return;
        }
        screen_ = screen;
        view_->hide();
        // Index 0 is the row of controls, so 1 puts the screen where the hidden stage was, above
        // the status line.
        static_cast<QVBoxLayout*>(layout())->insertWidget(1, screen, 1);
        screen->show();
        status_->setText(QStringLiteral("%1: %2").arg(kind, url.toString()));
        return;
    }
    view_->show();
    // The player keeps this callback and may report after the window has gone, so the label is
    // held by a guarded pointer.
    QPointer<QLabel> status = status_;
    const auto failed = [status, kind](const QString& message) {
        if (status)
            status->setText(QStringLiteral("The %1 failed: %2").arg(kind, message));
    };
    QGraphicsObject* player = opener->open(OpenRequest{url, server_, space_, failed});
    if (!player) {
        status_->setText(QStringLiteral("The %1 player could not be made").arg(kind));
        return;
    }
    player_ = player;
    scene_->addItem(player);
    status_->setText(QStringLiteral("%1: %2").arg(kind, url.toString()));
}

void HostWindow::closePlayer()
{
    // Deleting null does nothing, and the guarded pointer clears itself, so closing twice is
    // harmless.
    delete screen_.data();
    if (!player_)
        return;
    QGraphicsObject* player = player_;
    // Cleared before the deletion, so a nested call finds no player and returns.
    player_ = nullptr;
    if (player->scene())
        player->scene()->removeItem(player);
    delete player;
}
