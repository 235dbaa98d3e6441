/*
 * Hands the class picture's address and the pixmap to fill to the loader.
 */
#include "classes/ChildClass.h"

void ChildClass::loadPhoto() { picture_.load(image, this, &photo); }
