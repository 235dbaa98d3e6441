#pragma once

#include <QString>

class QLabel;
class QWidget;

// Text from outside (a server's reply, another user: remarks, titles, names, captions, file
// names) shown in a label of a row. Such text may be a megabyte long or one word of thousands
// of characters: it is cut to what a row can show before anything measures it, and a long
// unbroken run gets a break chance between its characters, so that a wrapping label is never
// wider than its row and never pushes the row's other parts (its author, its buttons) out.
namespace OutsideText {

// No row shows more than this many characters of one text.
constexpr qsizetype SHOWN_CHARS = 2000;
// Nor more than this of a text a tap opened in full in its row.
constexpr qsizetype OPENED_CHARS = 20000;
// A run of more characters than this without a break chance (a space, a line break) may be
// broken anywhere; shorter runs, as words are, break only where they end.
constexpr int LONG_RUN = 24;

// The text cut to `maxChars` (an ellipsis in place of the rest; never between the halves of a
// surrogate pair).
QString cut(const QString& text, qsizetype maxChars = SHOWN_CHARS);
// The cut text, its long runs given a zero-width break chance between their characters.
QString shown(const QString& text, qsizetype maxChars = SHOWN_CHARS);

// For an editor, which must keep every character: a zero-width break chance after every
// `every` characters of a run without one (a text typed without a blank would otherwise be
// measured again at each possible end of each of its lines: seconds for 200,000 characters),
// and the text again without them. A zero-width space typed in the text is dropped with them.
QString withEditBreaks(const QString& text, int every = 40);
QString withoutEditBreaks(const QString& edited);

// Shows `text` in `label` as plain text, wrapped within the label's width (see shown()).
void wrap(QLabel* label, const QString& text, qsizetype maxChars = SHOWN_CHARS);
// A new plain-text label showing `text` so.
QLabel* wrappedLabel(const QString& text, QWidget* parent = nullptr);

}  // namespace OutsideText
