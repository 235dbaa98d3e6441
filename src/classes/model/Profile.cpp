#include "classes/model/Profile.h"

void Profile::loadPhoto() { picture_.load(img, this, &photo); }
