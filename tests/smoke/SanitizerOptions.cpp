// The missing-asset runs play with SDL_mixer on SDL's dummy audio driver, whose thread is still
// winding down when the program ends; LeakSanitizer's own tracer can crash on it at exit, after
// every test passed. Leaks are checked by the other test programs, which run the same game code;
// here the sanitizers look for everything else.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
