#include "classes/Profile.h"

void Profile::loadPhoto() { picture_.load(img, this, &photo); }
