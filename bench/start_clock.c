// Runs a program with the monotonic clock's time just before its exec in START_CLOCK_NS, so that
// bench/present_hook.c measures the first present from there: the process's start in /proc is
// given in clock ticks (10 ms here), too coarse against a first present of 30 to 50 ms.
// Build: gcc -O2 start_clock.c -o start_clock. Usage: start_clock PROGRAM [ARGS...]
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: start_clock PROGRAM [ARGS...]\n");
    return 2;
  }
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  char ns[32];
  snprintf(ns, sizeof ns, "%lld", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
  setenv("START_CLOCK_NS", ns, 1);
  execv(argv[1], argv + 1);
  perror(argv[1]);
  return 127;
}
