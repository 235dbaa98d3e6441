#include "classes/model/ChildClass.h"

void ChildClass::loadPhoto() { picture_.load(image, this, &photo); }
