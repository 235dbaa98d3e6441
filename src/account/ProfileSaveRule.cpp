#include "account/ProfileSaveRule.h"

#include "core/util/Manager.h"

bool ProfileSaveRule::valid(const Values& v)
{
    // A password of 1 or 2 characters is being typed, not given up: no Save yet.
    if (!v.password.isEmpty() && v.password.size() < MIN_PASSWORD)
        return false;
    return !Manager::isTextEmpty(v.name) && !Manager::isTextEmpty(v.email) && Manager::isWholeEmail(v.email) && v.hasPhoto;
}

bool ProfileSaveRule::enabledAfter(Change change, const Values& v, bool enabledBefore)
{
    switch (change) {
    case Change::Shown:
        return false;
    case Change::Edited:
        return valid(v);
    case Change::PhotoTurned:
        return valid(v);
    case Change::PhotoKept:
        return enabledBefore;
    }
    return false;
}
