// LD_PRELOAD shim for the window measurements: counts SDL_RenderPresent calls and keeps the
// count in the file named by PRESENT_COUNT_FILE, rewritten in place at every present, so a
// script can read how many frames were shown over any stretch of time.
// Build: gcc -O2 -shared -fPIC present_count.c -o present_count.so -ldl
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static long presents;
static int fd = -1;

static void count(void) {
  ++presents;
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

void SDL_RenderPresent(void* r) {
  static void (*real)(void*);
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(r);
  count();
}
