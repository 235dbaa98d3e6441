/*
 * Decides the composer's button state, the delete lock and the stored title as plain functions
 * that keep nothing between calls. evaluate works on trimmed copies of the texts and chooses one
 * of three paths: stored item, new item from a template, or plain new item. title relies on
 * leftCodePoints for its cut.
 */
#include "news/NewsComposerRules.h"

#include "classes/TeacherRole.h"
#include "core/util/DateTimeManager.h"
#include "core/util/Manager.h"
#include "core/util/TextManager.h"

namespace NewsComposerRules {

namespace {
// Not the same: the blank-or-same test fails (a blank text always passes).
bool differs(const QString& text, const QString& reference) { return !Manager::isTextEmpty(text, reference); }
}  // namespace

Buttons evaluate(const State& s, const Buttons& before)
{
    const QString title = s.title.trimmed();
    const QString content = s.content.trimmed();
    // Only a template item can keep all of this, when nothing differs from its template. A new
    // item keeps at least the layout, since its branches set only save and send.
    Buttons b = before;
    if (Manager::isTextEmpty(content))
        return {Layout::Changes, false, false};
    if (s.itemId > 0) {
        // A blank title never counts as a change: with stored title "Trip", an emptied title field
        // and the same content, the result is NoChanges with save off and send on.
        if (differs(content, s.itemContent.trimmed()) || differs(title, s.itemTitle))
            b = {Layout::Changes, true, true};
        else if (s.attachmentsAdded || s.classesChanged || s.attachmentRemoved || s.rotated)
            b = {Layout::Changes, true, true};
        else
            b = {Layout::NoChanges, false, true};
    } else if (s.templateContent) {
        if (differs(content, s.templateContent->trimmed()) || s.attachmentsAdded || s.classesChanged || s.rotated ||
            differs(title, s.templateTitle.value_or(QString()))) {
            b.save = true;
            b.send = true;
        }
    } else {
        b.save = true;
        b.send = true;
    }
    // Comes last so that it overrides every branch above; the layout stays as chosen.
    if (s.preparing) {
        b.save = false;
        b.send = false;
    }
    return b;
}

bool keepsDrafts(int roleId) { return TeacherRole::keepsDrafts(roleId); }

bool deleteLocked(int roleId, int approve, const QString& newsDate, const QDateTime& now)
{
    if (!TeacherRole::approves(roleId) || approve != 0 || newsDate.isEmpty())
        return false;
    const QDateTime posted = DateTimeManager::setDate(newsDate);
    if (!posted.isValid())
        return false;
    // The limit is inclusive: an item posted on 1 March at 10:00 is still locked on 15 March at
    // exactly 10:00.
    return now.toMSecsSinceEpoch() <= posted.toMSecsSinceEpoch() + 14 * DateTimeManager::getDayTimeStamp();
}

QString leftCodePoints(const QString& text, int n)
{
    qsizetype i = 0;
    // Steps over a surrogate pair as one character, while a lone surrogate counts as one by
    // itself. For "a", an emoji and "b" with n = 2, i goes 0, 1, 3. An n of zero or less gives an
    // empty text.
    for (int taken = 0; taken < n && i < text.size(); ++taken)
        i += (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
    return text.left(i);
}

QString title(const QString& typedTitle, const QString& placeholder, const QString& content, bool forSave)
{
    const QString typed = typedTitle.trimmed();
    // The test uses the trimmed text, but the title is returned as typed, outer blanks included.
    if (!Manager::isTextEmpty(typed) && typed != placeholder)
        return typedTitle;
    // Bullets go in while the line breaks still mark where lines start. They are there before the
    // cut, so they count towards the 25.
    QString body = forSave ? TextManager::addBulletTexts(content) : content;
    body.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return leftCodePoints(body, 25);
}

}  // namespace NewsComposerRules
