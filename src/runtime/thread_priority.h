#pragma once

namespace keno::rt {

// How far below the game's own threads the background ones run at least (a nice value, 0 to 19).
inline constexpr int kBackgroundNice = 10;

// Makes the calling thread, and the threads it starts later, give way to the others: for work
// that no frame waits for (art made ahead). It still runs on a busy machine, at a tenth of a
// foreground thread's share, and is never preferred when a frame's thread wakes up. Only the
// calling thread changes, never the process's main thread. False where the system refused or
// has no such setting (then nothing changed).
bool RunInBackground();

}  // namespace keno::rt
