#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The composer's decisions that depend on nothing but their inputs: which action buttons it
// shows and enables, when Delete is locked, and the title made from the content.
namespace NewsComposerRules {

enum class Layout { Changes, NoChanges };

struct Buttons {
    Layout layout = Layout::Changes;
    bool save = false;
    bool send = false;
    bool operator==(const Buttons&) const = default;
};

// What the buttons are decided from. Texts as shown (title field, content input); stored
// texts of the item; the filled template when a new item came from one.
struct State {
    int itemId = 0;
    QString title;
    QString content;
    QString itemTitle;
    QString itemContent;
    std::optional<QString> templateTitle;
    std::optional<QString> templateContent;  // "%T" already filled
    bool attachmentsAdded = false;
    bool classesChanged = false;
    bool attachmentRemoved = false;
    bool rotated = false;
    bool preparing = false;
};

// The buttons after an edit; `before` is what was shown (a new item from a template keeps it
// while nothing differs from the template).
Buttons evaluate(const State& s, const Buttons& before);

// Role 3 may not delete an item waiting for vetting until 14 days after its date (a server
// date-time); drafts, other roles and items without a date are never locked.
bool deleteLocked(int roleId, int approve, const QString& newsDate, const QDateTime& now);

// Roles 3 and 9 keep drafts: they see Save in the changes layout.
bool keepsDrafts(int roleId);

// The stored title: the typed one, or when it is blank or the placeholder, the content's
// first 25 characters (code points: a character beyond the basic plane is never split) with
// line breaks as blanks; for Save and Send a "#" that starts a line becomes a bullet first.
QString title(const QString& typedTitle, const QString& placeholder, const QString& content, bool forSave);

// The first n characters of text, counting code points.
QString leftCodePoints(const QString& text, int n);

}  // namespace NewsComposerRules
