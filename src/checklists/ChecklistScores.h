#pragma once

#include <QColor>
#include "core/config/MessageKeys.h"
#include <QList>
#include <QString>

// The score rules both checklist modules show: a child's score on an item is 1, 2 or 3, and 0
// (or no record) means not yet scored.
namespace ChecklistScores {

inline constexpr unsigned RED = 0xF4052E;     // score 1
inline constexpr unsigned ORANGE = 0xFF9900;  // score 2
inline constexpr unsigned GREEN = 0x33C04D;   // score 3
inline constexpr unsigned PIE_LIGHT = 0x00CEFF;
inline constexpr unsigned PIE_SENT = 0x01008A;  // a report was sent and the child has a score
inline constexpr unsigned LINK_BLUE = 0x0198FD;

// The colour of a score: red, orange, green; black for anything else.
unsigned colour(int score);
// The legend's message key of a score (Label201, Label200, Label199), empty for any other.
UiKey legendKey(int score);

// A share made safe to draw: not a number or infinite gives 0, the rest is clamped to 0..1.
double clampShare(double share);
// part / whole as a share of 0..1; 0 when there is nothing to share.
double share(int part, int whole);
// A share as a whole percentage, share x 100 in double precision rounded half up, with "%".
QString percentText(double share);

}  // namespace ChecklistScores
