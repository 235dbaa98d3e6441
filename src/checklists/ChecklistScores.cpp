/*
 * Maps scores to their colours and legend keys, and turns counts into drawable shares and
 * percentage text.
 */
#include "checklists/ChecklistScores.h"
#include "core/config/MessageKeys.h"

#include <cmath>

namespace ChecklistScores {

unsigned colour(int score)
{
    switch (score) {
    case 1:
        return RED;
    case 2:
        return ORANGE;
    case 3:
        return GREEN;
    default:
        return 0x000000;
    }
}

UiKey legendKey(int score)
{
    switch (score) {
    case 1:
        return msgkey::ui::Label201;
    case 2:
        return msgkey::ui::Label200;
    case 3:
        return msgkey::ui::Label199;
    default:
        return {};
    }
}

double clampShare(double share)
{
    // NaN fails both comparisons, so without the isfinite test it would be returned as it is.
    if (!std::isfinite(share) || share <= 0)
        return 0;
    return share >= 1 ? 1 : share;
}

double share(int part, int whole)
{
    // Also keeps a whole of 0 from being divided by.
    if (whole <= 0 || part <= 0)
        return 0;
    return clampShare(double(part) / double(whole));
}

QString percentText(double s)
{
    const double p = clampShare(s) * 100.0;
    // 1 of 8 is 0.125, so p is 12.5 and floor(13.0) gives "13%".
    return QString::number(static_cast<int>(std::floor(p + 0.5))) + QLatin1Char('%');
}

}  // namespace ChecklistScores
