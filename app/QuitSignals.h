#pragma once
// SIGTERM and SIGINT as a normal quit: the run stops at the end of its frame and ends the world, which
// saves what is unsaved, and exits 0. (In the window SDL turns both into its quit event.)
class QuitSignals {
public:
    static void Install();
    static bool Received();
};
