/*
 * Builds the parts of a record's row and a child's row on Qt box layouts. Each builder gets the
 * widgets' parent and the layout to fill, and most hand back the new pieces so the caller can go
 * on adding to the same row. The child heading passes its label on to the photo code, which draws
 * at once or waits for the load. Nothing is kept between calls.
 */
#include "modules/CareListRows.h"

#include "classes/PhotoWait.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/input/CareRows.h"
#include "view/ui/custom/text/OutsideText.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>

QVBoxLayout* CareListRows::column(QWidget* list)
{
    auto* box = new QVBoxLayout(list);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    return box;
}

void CareListRows::showPhoto(QLabel* photo, const ChildPtr& child)
{
    if (!child)
        return;
    const auto show = [photo](const Child& c) {
        // Scales to the label's size at the moment of drawing, keeping the proportions: in an 80 x
        // 80 label a 160 x 120 photo becomes 80 x 60.
        photo->setPixmap(c.photo.scaled(photo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    };
    if (!child->photo.isNull()) {
        show(*child);
        return;
    }
    // The wait is set up before the load starts, so a load that ends at once is still noticed.
    PhotoWait::whenLoaded<Child>(child, photo, show);
    child->loadPhoto();
}

QString CareListRows::byLine(const QString& time, const QString& writer, bool note)
{
    return (note ? time + QLatin1Char(' ') : QString()) + QLatin1Char('(') + writer + QLatin1Char(')');
}

QLabel* CareListRows::addByLine(QWidget* item, QVBoxLayout* box, const QString& line, double fontSize)
{
    QLabel* label = OutsideText::wrappedLabel(line, item);
    label->setFont(Ui::font(fontSize));
    label->setAlignment(Qt::AlignRight);
    box->addWidget(label);
    return label;
}

CareListRows::RecordBody CareListRows::recordBody(QWidget* item, QVBoxLayout* box, int spacing, const QString& icon,
                                                  const QStringList& lines, bool firstBold)
{
    // Both layouts start without a parent; addLayout then gives the row to `box` and the column to
    // the row, which own them from there.
    RecordBody body{new QHBoxLayout, new QVBoxLayout};
    body.row->setSpacing(spacing);
    box->addLayout(body.row);
    QLabel* picture = Ui::plainLabel({}, item);
    picture->setPixmap(Assets::bitmap(icon));
    body.row->addWidget(picture, 0, Qt::AlignVCenter);
    body.row->addLayout(body.column, 1);
    for (int i = 0; i < lines.size(); ++i)
        body.column->addWidget(careTextLine(lines.at(i), i == 0 && firstBold, item));
    return body;
}

QWidget* CareListRows::addDeleteButton(QWidget* item, QHBoxLayout* row, std::function<void()> tapped)
{
    auto* button = new ButtonIcon(Assets::button(QStringLiteral("Delete")), item);
    row->addWidget(button, 0, Qt::AlignVCenter);
    // With `item` as the connection's context, `tapped` is no longer called once the row is
    // destroyed.
    if (button->icon())
        QObject::connect(button->icon(), &QAbstractButton::clicked, item, std::move(tapped));
    return button;
}

CareListRows::ChildHeading CareListRows::childHeading(QWidget* item, QHBoxLayout* top, const ChildPtr& child)
{
    // A null child still gets both labels, with an empty name and no picture.
    ChildHeading heading{Ui::plainLabel({}, item), OutsideText::wrappedLabel(child ? child->name : QString(), item)};
    // The size must be fixed before showPhoto below, which scales a photo already held to it
    // straight away.
    heading.photo->setFixedSize(Ui::px(80), Ui::px(80));
    top->addWidget(heading.photo);
    heading.name->setFont(Ui::font(22));
    top->addWidget(heading.name, 1);
    showPhoto(heading.photo, child);
    return heading;
}
