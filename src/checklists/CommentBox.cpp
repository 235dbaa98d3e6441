/*
 * Builds one comment block from texts that are ready to show. It changes no data itself: a tap on
 * the delete button is passed on as deleteTapped, and the receiver decides what follows.
 */
#include "checklists/CommentBox.h"

#include "core/config/AppConfig.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/buttons/SpriteButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CommentBox::CommentBox(const QString& text, const QString& date, const QString& owner, int width, QWidget* parent)
    : QWidget(parent)
{
    auto* box = new QVBoxLayout(this);
    auto* heading = new QLabel(AppConfig::ui(msgkey::ui::Label203), this);
    heading->setTextFormat(Qt::PlainText);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    box->addWidget(heading);
    auto* row = new QHBoxLayout;
    text_ = new QLabel(text, this);
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    // Four fifths of the given width, but at least 40: a width of 300 gives 240, and 30 gives 40
    // instead of 24. With the width fixed, long text wraps and grows downwards.
    text_->setFixedWidth(qMax(40, int(width * 0.8)));
    row->addWidget(text_);
    // Null when no such sprite is available; a plain push button then takes its place, with the
    // same object name and signal.
    SpriteButton* del = Assets::button(QStringLiteral("Delete"), 1.0, this);
    if (del)
        delete_ = del;
    else
        delete_ = new QPushButton(QStringLiteral("\u2715"), this);
    delete_->setObjectName(QStringLiteral("deleteComment"));
    connect(delete_, &QAbstractButton::clicked, this, &CommentBox::deleteTapped);
    row->addWidget(delete_, 0, Qt::AlignTop);
    box->addLayout(row);
    // Joined with + and not arg(), so percent signs in the texts stay as they are.
    by_ = new QLabel(date + QStringLiteral(" (") + owner + QLatin1Char(')'), this);
    by_->setTextFormat(Qt::PlainText);
    by_->setAlignment(Qt::AlignRight);
    box->addWidget(by_);
}
