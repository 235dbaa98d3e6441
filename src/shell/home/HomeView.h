#pragma once

#include "shell/home/HomeViewBase.h"

// The home screen of the teacher app: the first view of the main navigator.
class HomeView : public HomeViewBase {
    Q_OBJECT
public:
    using HomeViewBase::HomeViewBase;
};
