/*
 * Shows an item's class statistics with three widgets: a painted pie, a flow of name labels, and
 * the pane that builds both from the levels given to it. setLevels deletes what its previous call
 * built, so pointers got from pies() and rows() are good only until the next call. A mouse release
 * on a label passes through the event filter to nameTapped, which the pane forwards as
 * childTapped.
 */
#include "checklists/StatisticsPane.h"

#include "checklists/ChecklistScores.h"
#include "core/graphics/GraphicManager.h"
#include "core/util/ScreenManager.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPicture>
#include <QVBoxLayout>

// The share is clamped once here, so the pie, share() and percentText() agree on the same value.
SharePie::SharePie(double radius, double share, unsigned colour, bool withText, QWidget* parent)
    : QWidget(parent), radius_(radius), share_(ChecklistScores::clampShare(share)), colour_(colour), withText_(withText)
{
    // Radius 25 gives a side of 54, thus a widget 74 wide and, with the text, 82 high.
    const int side = int(radius * 2) + 4;
    setFixedSize(side + 20, side + (withText ? 28 : 0));
}

QString SharePie::percentText() const { return ChecklistScores::percentText(share_); }

void SharePie::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPicture pie = GraphicManager::drawChart(radius_, share_, colour_);
    // Puts the picture's origin at half the width and radius + 2 down: (37, 27) for radius 25.
    p.drawPicture(QPointF(width() / 2.0, radius_ + 2), pie);
    if (withText_) {
        p.setPen(Qt::black);
        p.drawText(QRect(0, int(radius_ * 2) + 4, width(), 24), Qt::AlignCenter, percentText());
    }
}

FlowedNames::FlowedNames(const QList<StatisticsChild>& children, int width, int gap, QWidget* parent) : QWidget(parent)
{
    int x = 0, y = 0, lineHeight = 0;
    for (int i = 0; i < children.size(); ++i) {
        const StatisticsChild& c = children.at(i);
        // The comma belongs to the label and counts in its width; childName below keeps the name
        // without it.
        auto* l = new QLabel(c.name + (i + 1 < children.size() ? QStringLiteral(",") : QString()), this);
        // Keeps a name that contains markup characters from being rendered as rich text.
        l->setTextFormat(Qt::PlainText);
        l->setProperty("childId", c.id);
        l->setProperty("childName", c.name);
        l->setMaximumWidth(width);
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        // No layout sizes these labels, so the width read next is right only after this call.
        l->adjustSize();
        const int w = qMin(l->width(), width);
        // With width 100 and x at 50, a label of 49 stays (99) and one of 50 wraps (100). The
        // first label is exempt, or a full-width name would leave an empty gap above it.
        if (i > 0 && !(x + w < width)) {
            x = 0;
            y += lineHeight + gap;
            lineHeight = 0;
        }
        l->move(x, y);
        x += w + gap;
        lineHeight = qMax(lineHeight, l->height());
        labels_ << l;
    }
    setFixedSize(width, y + lineHeight);
}

bool FlowedNames::eventFilter(QObject* watched, QEvent* event)
{
    // A release of whichever button counts, and the event still goes on to the label.
    if (event->type() == QEvent::MouseButtonRelease)
        if (auto* l = qobject_cast<QLabel*>(watched))
            emit nameTapped(l->property("childId").toInt(), l->property("childName").toString());
    return QWidget::eventFilter(watched, event);
}

StatisticsPane::StatisticsPane(QWidget* parent) : QWidget(parent)
{
    auto* box = new QVBoxLayout(this);
    pieRow_ = new QWidget(this);
    new QHBoxLayout(pieRow_);
    box->addWidget(pieRow_);
    namesBox_ = new QVBoxLayout;
    box->addLayout(namesBox_);
    box->addStretch();
}

void StatisticsPane::setLevels(const QList<ChecklistStatisticsLevel>& levels, int width)
{
    qDeleteAll(pies_);
    pies_.clear();
    // The name flows go before their row widgets: deleting a row first would delete its flow too
    // and leave rows_ with dangling pointers.
    qDeleteAll(rows_);
    rows_.clear();
    rowScores_.clear();
    // takeAt gives up the layout item but not its widget, so both are deleted.
    while (QLayoutItem* it = namesBox_->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    const double radius = 25 * ScreenManager::scale();
    for (int score = 1; score <= 3; ++score) {
        const double share = score <= levels.size() ? levels.at(score - 1).percentage : 0;
        auto* pie = new SharePie(radius, share, ChecklistScores::colour(score), true, pieRow_);
        pieRow_->layout()->addWidget(pie);
        pies_ << pie;
    }
    // At scale 1 a width of 320 leaves 230 for names; 140 would leave 50 and is raised to 60.
    const int nameWidth = qMax(60, width - int(90 * ScreenManager::scale()));
    for (int score = 1; score <= 3 && score <= levels.size(); ++score) {
        const ChecklistStatisticsLevel& level = levels.at(score - 1);
        // Skipped scores make row index and score differ: shares above 0 for scores 1 and 3 only
        // give rowScores_ 1, 3.
        if (level.percentage <= 0)
            continue;
        auto* row = new QWidget(this);
        auto* h = new QHBoxLayout(row);
        // This pie is owned by its row and is not listed in pies_.
        h->addWidget(new SharePie(radius, level.percentage, ChecklistScores::colour(score), false, row), 0, Qt::AlignTop);
        auto* names = new FlowedNames(level.childList, nameWidth, int(22 * ScreenManager::scale()), row);
        connect(names, &FlowedNames::nameTapped, this, &StatisticsPane::childTapped);
        h->addWidget(names, 1, Qt::AlignTop);
        namesBox_->addWidget(row);
        rows_ << names;
        rowScores_ << score;
    }
}
