/*
 * Runs startup() at most once, setting started_ first so that a call arriving during start-up
 * returns at the guard.
 */
#include "shell/LintraContext.h"

LintraContext::LintraContext(QWidget* contextView, bool autoStartup) : contextView_(contextView), autoStartup_(autoStartup) {}

void LintraContext::contextViewAvailable()
{
    if (!autoStartup_ || started_ || !contextView_)
        return;
    started_ = true;
    startup();
}
