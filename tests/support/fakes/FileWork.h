#pragma once

// Waits until no file work is left: no download reply alive on the app's HTTP client, no
// picture being decoded in the thread pool, and every event posted before has run. A test
// then checks that nothing more came, without sleeping. False when work is still going on
// after `timeoutMs`.
bool drainFileWork(int timeoutMs = 5000);
