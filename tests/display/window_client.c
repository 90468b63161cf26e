/* A C program that uses the window library the way other programs do: it links nothing of
   ours, opens libORVEX32.so with dlopen and shows the colour picker through OrvexAPI's dialog
   table. The display tests dismiss the picker and time how the process ends.

     window_client LIBRARY MODE

   MODE:
     shutdown     one picker, then OrvexShutdown and dlclose, as a well-behaved program ends
     no_shutdown  one picker; main returns without OrvexShutdown or dlclose
     reopen       twice: dlopen, one picker, dlclose (no OrvexShutdown); both pickers must work
     exit_thread  a second thread calls exit(5) once a line arrives on standard input (the test
                  sends it while the picker is up)

   Each picker prints "picker N: colour RRGGBB" (OK) or "picker N: cancelled"; exit_thread
   prints "exit at T" (T in CLOCK_MONOTONIC seconds) just before its exit(). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "orvex_pickers.h"

static double monotonic_now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

static void *exit_later(void *unused) {
  (void)unused;
  char line[16];
  if (!fgets(line, sizeof line, stdin)) return NULL;
  printf("exit at %.6f\n", monotonic_now());
  fflush(stdout);
  exit(5);
  return NULL;
}

/* One colour picker through the library at handle; 0 once it returned. */
static int pick(void *handle, int round) {
  OrvexAPI_fn api = (OrvexAPI_fn)dlsym(handle, "OrvexAPI");
  const OrvexDialogAPI_t *dialogs = api ? (const OrvexDialogAPI_t *)api(ORVEX_ACT_DIALOG) : NULL;
  if (!dialogs || !dialogs->OrvexSelColor) {
    fprintf(stderr, "window_client: no dialog table\n");
    return 1;
  }
  static const wchar16_t kTitles[2][24] = {u"display client 1", u"display client 2"};
  struct orvex_color_t rec;
  memset(&rec, 0, sizeof rec);
  rec.title = kTitles[round > 1];
  rec.color = 0x3366CC;
  dialogs->OrvexSelColor(&rec);
  if (rec.result == 1)
    printf("picker %d: colour %06X\n", round, (unsigned)rec.color);
  else
    printf("picker %d: cancelled\n", round);
  fflush(stdout);
  return 0;
}

static void *open_library(const char *path) {
  void *h = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (!h) fprintf(stderr, "window_client: %s\n", dlerror());
  return h;
}

int main(int argc, char **argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: window_client LIBRARY shutdown|no_shutdown|reopen|exit_thread\n");
    return 2;
  }
  const char *library = argv[1], *mode = argv[2];
  if (strcmp(mode, "reopen") == 0) {
    for (int round = 1; round <= 2; ++round) {
      void *h = open_library(library);
      if (!h || pick(h, round) != 0) return 1;
      if (dlclose(h) != 0) {
        fprintf(stderr, "window_client: dlclose: %s\n", dlerror());
        return 1;
      }
    }
    return 0;
  }
  void *h = open_library(library);
  if (!h) return 1;
  if (strcmp(mode, "exit_thread") == 0) {
    pthread_t t;
    if (pthread_create(&t, NULL, exit_later, NULL) != 0) return 1;
    pick(h, 1);
    /* The picker was closed by the exit; wait for the process to go. */
    for (;;) pause();
  }
  if (pick(h, 1) != 0) return 1;
  if (strcmp(mode, "shutdown") == 0) {
    OrvexShutdown_fn stop = (OrvexShutdown_fn)dlsym(h, "OrvexShutdown");
    if (!stop) return 1;
    stop();
    dlclose(h);
  } else if (strcmp(mode, "no_shutdown") != 0) {
    fprintf(stderr, "window_client: unknown mode %s\n", mode);
    return 2;
  }
  return 0;
}
