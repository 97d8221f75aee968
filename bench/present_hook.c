// LD_PRELOAD shim for the window measurements, the same for the game and the reference: counts
// the frames a program hands to the display (SDL_RenderPresent, SDL_UpdateWindowSurface,
// SDL_UpdateWindowSurfaceRects) and keeps the count in the file named by PRESENT_COUNT_FILE,
// rewritten in place at every present, so that a script can read how many frames were shown over
// any stretch of time. With FIRST_PRESENT=1 it prints the milliseconds from the process's start
// (or from START_CLOCK_NS, see start_clock.c) to its first present, as the reference's
// firstframe.c does, and ends the process there.
// Build: gcc -O2 -shared -fPIC present_hook.c -o present_hook.so -ldl
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static long presents;
static int fd = -1;
static double start_s;

static double now_s(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

// The process's start (field 22 of /proc/self/stat, clock ticks after boot) on the monotonic
// clock, through the uptime.
static double process_start_s(void) {
  char buf[4096];
  FILE* f = fopen("/proc/self/stat", "r");
  if (!f) return now_s();
  size_t n = fread(buf, 1, sizeof buf - 1, f);
  fclose(f);
  buf[n] = 0;
  char* p = strrchr(buf, ')');
  int field = 2;
  while (p && *p && field < 22) {
    if (*p++ == ' ') ++field;
  }
  double ticks = p ? strtod(p, NULL) / sysconf(_SC_CLK_TCK) : 0;
  double up = 0;
  FILE* u = fopen("/proc/uptime", "r");
  if (u) {
    if (fscanf(u, "%lf", &up) != 1) up = 0;
    fclose(u);
  }
  return now_s() - (up - ticks);
}

// From bench/start_clock.c's time where it ran the program, else from the process's start.
__attribute__((constructor)) static void init(void) {
  const char* launched = getenv("START_CLOCK_NS");
  start_s = launched ? strtod(launched, NULL) / 1e9 : process_start_s();
}

static void count(void) {
  if (++presents == 1 && getenv("FIRST_PRESENT")) {
    fprintf(stderr, "first-present-ms %.1f\n", (now_s() - start_s) * 1000.0);
    _exit(0);
  }
  if (fd < 0) {
    const char* path = getenv("PRESENT_COUNT_FILE");
    if (!path) return;
    fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
  }
  char line[32];
  int n = snprintf(line, sizeof line, "%12ld\n", presents);
  if (pwrite(fd, line, (size_t)n, 0) != n) return;
}

typedef void (*present_fn)(void*);
typedef int (*update_fn)(void*);
typedef int (*update_rects_fn)(void*, const void*, int);

void SDL_RenderPresent(void* renderer) {
  static present_fn real;
  if (!real) real = (present_fn)dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(renderer);
  count();
}

int SDL_UpdateWindowSurface(void* window) {
  static update_fn real;
  if (!real) real = (update_fn)dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
  int result = real(window);
  count();
  return result;
}

int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int n) {
  static update_rects_fn real;
  if (!real) real = (update_rects_fn)dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
  int result = real(window, rects, n);
  count();
  return result;
}
