/* Preloaded into the game by window_idle.sh: counts the frames the game shows. Every call of
   SDL_RenderPresent is timed (CLOCK_REALTIME) and passed on; at exit the times are written, one a line
   in seconds, to the file named by PRESENT_TIMES. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { kMaxPresents = 1 << 20 };
static double presents[kMaxPresents];
static size_t presentCount;

void SDL_RenderPresent(void* renderer) {
    static void (*next)(void*);
    if (!next) next = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    if (presentCount < kMaxPresents) presents[presentCount++] = (double)now.tv_sec + now.tv_nsec / 1e9;
    next(renderer);
}

__attribute__((destructor)) static void WritePresentTimes(void) {
    const char* path = getenv("PRESENT_TIMES");
    FILE* out = path ? fopen(path, "w") : NULL;
    if (!out) return;
    for (size_t i = 0; i < presentCount; ++i) fprintf(out, "%.6f\n", presents[i]);
    fclose(out);
}
