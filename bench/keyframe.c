/* Key press to the next frame, seen from outside the program.
 *
 *   keyframe [--display NAME] (--window ID | --pid PID [--title TEXT]) [--keys STEPS]
 *            [--prepare KEYS] [--presses N] [--quiet MS] [--timeout MS]
 *            [--out-file FILE] [--shot FILE.ppm] [--verbose]
 *
 * Drives one top-level window of a running program: raises it and gives it
 * the input focus (no window manager is needed), presses the --prepare keys
 * (comma-separated key names, untimed), then times --presses key presses.
 * STEPS is a comma-separated cycle of steps, taken in turn; a step is one or
 * more key names separated by spaces, of which only the last is timed (so
 * "BackSpace 5" clears a digit untimed and times typing the 5). When the
 * presses end in the middle of the cycle, the rest of it is pressed untimed,
 * so that alternating steps leave the window as they found it.
 *
 * A press is an XTest key press and release; its time runs from just before
 * they are sent to the arrival of the window's first XDamage notify after
 * them. Damage is subtracted as it comes, so every press is seen afresh, and
 * before every key the window must have stayed undamaged for --quiet ms, so
 * that no press overlaps the drawing of the one before. All waits are polls
 * on the X connection; the timeout only guards against a wait that would
 * never end (no window, a key that draws nothing, a window never quiet).
 *
 * With --presses 0 it only waits for the window, focuses it and lets it settle.
 *
 * The window is found by --window, or as the viewable top-level window whose
 * _NET_WM_PID is PID (and whose title is TEXT, when given), waiting for it to
 * be mapped. Prints one figure per timed press, in microseconds, one a line.
 * Exit code 0 on success, 2 on a usage error, 3 when the window or a frame
 * did not come in time or the window never fell quiet, 4 when the window
 * could not be focused, lost the focus or vanished.
 * --verbose prints every damaged rectangle, and a line per press, to stderr.
 */
#define _GNU_SOURCE
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <errno.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "xwindow.h"

#define MAX_KEYS 16
#define MAX_STEPS 16

typedef struct {
  KeyCode keys[MAX_KEYS];
  int count;
} Keys;

static Display* dpy;
static Window target;
static Damage damage;
static int damageEvent;
static int verbose;
static long timeoutMs = 5000;
static long long pressedAt; /* of the last key sent (at first, of the start), for --verbose */

static void Usage(void) {
  fprintf(stderr,
          "usage: keyframe [--display NAME] (--window ID | --pid PID [--title TEXT]) [--keys STEPS]\n"
          "                [--prepare KEYS] [--presses N] [--quiet MS] [--timeout MS]\n"
          "                [--out-file FILE] [--shot FILE.ppm] [--verbose]\n");
  exit(2);
}

static void Fail(int code, const char* what) {
  fprintf(stderr, "keyframe: %s\n", what);
  exit(code);
}

/* Splits TEXT at any of SEPARATORS into key codes of this display. */
static void ParseKeys(const char* text, const char* separators, Keys* out) {
  char* copy = strdup(text);
  char* save = NULL;
  out->count = 0;
  for (char* name = strtok_r(copy, separators, &save); name; name = strtok_r(NULL, separators, &save)) {
    const KeySym sym = XStringToKeysym(name);
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(dpy, sym);
    if (!code) {
      fprintf(stderr, "keyframe: no key \"%s\" on this display\n", name);
      exit(2);
    }
    if (out->count == MAX_KEYS) Usage();
    out->keys[out->count++] = code;
  }
  free(copy);
}

static int ParseSteps(const char* text, Keys* steps) {
  char* copy = strdup(text);
  char* save = NULL;
  int count = 0;
  for (char* step = strtok_r(copy, ",", &save); step; step = strtok_r(NULL, ",", &save)) {
    if (count == MAX_STEPS) Usage();
    ParseKeys(step, " ", &steps[count]);
    if (steps[count].count == 0) Usage();
    ++count;
  }
  free(copy);
  if (count == 0) Usage();
  return count;
}

static void Press(KeyCode code) {
  pressedAt = NowUs();
  XTestFakeKeyEvent(dpy, code, True, CurrentTime);
  XTestFakeKeyEvent(dpy, code, False, CurrentTime);
  XFlush(dpy);
}

/* Handles every queued event; returns the time of the first damage notify
   of the target among them, or -1. */
static long long TakeEvents(void) {
  long long damagedAt = -1;
  while (XPending(dpy)) {
    XEvent ev;
    XNextEvent(dpy, &ev);
    if (ev.type == damageEvent + XDamageNotify) {
      const XDamageNotifyEvent* de = (const XDamageNotifyEvent*)&ev;
      if (de->damage != damage) continue;
      if (damagedAt < 0) damagedAt = NowUs();
      if (verbose)
        fprintf(stderr, "damage %dx%d+%d+%d at %lld us\n", de->area.width, de->area.height, de->area.x, de->area.y,
                NowUs() - pressedAt);
      XDamageSubtract(dpy, damage, None, None);
    } else if (ev.type == DestroyNotify && ev.xdestroywindow.window == target) {
      Fail(4, "the window was destroyed");
    } else if (ev.type == UnmapNotify && ev.xunmap.window == target) {
      Fail(4, "the window was unmapped");
    }
  }
  /* The subtraction must reach the server, or no further notify comes. */
  XFlush(dpy);
  return damagedAt;
}

/* Waits on the X connection until DEADLINE (us); false when it passed. */
static int WaitForEvents(long long deadline) {
  const long long left = deadline - NowUs();
  if (left <= 0) return 0;
  struct pollfd fd = {ConnectionNumber(dpy), POLLIN, 0};
  const int n = poll(&fd, 1, (int)((left + 999) / 1000));
  if (n < 0 && errno != EINTR) Fail(4, "lost the X connection");
  return 1;
}

/* Returns once the window has drawn nothing for QUIET_MS. */
static void WaitQuiet(long quietMs) {
  const long long guard = NowUs() + timeoutMs * 1000LL;
  long long quietUntil = NowUs() + quietMs * 1000LL;
  for (;;) {
    if (TakeEvents() >= 0) quietUntil = NowUs() + quietMs * 1000LL;
    const long long now = NowUs();
    if (now >= quietUntil) return;
    if (now >= guard) Fail(3, "the window never stopped drawing");
    if (XPending(dpy)) continue;
    WaitForEvents(quietUntil < guard ? quietUntil : guard);
  }
}

/* Quiet, focused, and nothing drawn while that was checked. */
static void ReadyForPress(long quietMs) {
  for (;;) {
    WaitQuiet(quietMs);
    /* Another window may have taken the focus (a program that starts takes
       it); then the key would go there. */
    Window focus = None;
    int revert;
    XGetInputFocus(dpy, &focus, &revert);
    if (focus != target) Fail(4, "the window lost the input focus");
    /* Events that came with the reply are queued now: a damage among them
       would be taken for the press's frame. */
    if (TakeEvents() < 0) return;
  }
}

/* Microseconds from the press to the first damage after it. */
static long long TimedPress(KeyCode code) {
  const long long start = NowUs();
  Press(code);
  const long long deadline = start + timeoutMs * 1000LL;
  for (;;) {
    const long long at = TakeEvents();
    if (at >= 0) return at - start;
    if (XPending(dpy)) continue;
    if (!WaitForEvents(deadline)) Fail(3, "no frame after a key press");
  }
}

static Window FindByPid(pid_t pid, const char* title) {
  const Window root = DefaultRootWindow(dpy);
  /* Selected before the search, so a window mapped meanwhile is not missed. */
  XSelectInput(dpy, root, SubstructureNotifyMask);
  XSync(dpy, False);
  Window found = None;
  Window rootReturn, parent, *children = NULL;
  unsigned int count = 0;
  if (XQueryTree(dpy, root, &rootReturn, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count && found == None; ++i) {
      XWindowAttributes attr;
      if (XGetWindowAttributes(dpy, children[i], &attr) && attr.map_state == IsViewable &&
          !attr.override_redirect && WindowPid(dpy, children[i]) == pid && HasTitle(dpy, children[i], title))
        found = children[i];
    }
    if (children) XFree(children);
  }
  const long long deadline = NowUs() + timeoutMs * 1000LL;
  while (found == None) {
    while (found == None && XPending(dpy)) {
      XEvent ev;
      XNextEvent(dpy, &ev);
      if (ev.type == MapNotify && ev.xmap.event == root && !ev.xmap.override_redirect &&
          WindowPid(dpy, ev.xmap.window) == pid && HasTitle(dpy, ev.xmap.window, title))
        found = ev.xmap.window;
    }
    if (found == None && !WaitForEvents(deadline)) Fail(3, "no window of that program in time");
  }
  XSelectInput(dpy, root, NoEventMask);
  return found;
}

int main(int argc, char** argv) {
  const char* displayName = NULL;
  const char* title = NULL;
  const char* stepsText = NULL;
  const char* prepareText = NULL;
  const char* outFile = NULL;
  const char* shot = NULL;
  Window window = None;
  pid_t pid = -1;
  long presses = 40, quietMs = 50;
  for (int i = 1; i < argc; ++i) {
    if (!strcmp(argv[i], "--verbose")) {
      verbose = 1;
      continue;
    }
    if (i + 1 >= argc) Usage();
    const char* option = argv[i];
    const char* value = argv[++i];
    if (!strcmp(option, "--display"))
      displayName = value;
    else if (!strcmp(option, "--window"))
      window = (Window)strtoul(value, NULL, 0);
    else if (!strcmp(option, "--pid"))
      pid = (pid_t)atol(value);
    else if (!strcmp(option, "--title"))
      title = value;
    else if (!strcmp(option, "--keys"))
      stepsText = value;
    else if (!strcmp(option, "--prepare"))
      prepareText = value;
    else if (!strcmp(option, "--presses"))
      presses = atol(value);
    else if (!strcmp(option, "--quiet"))
      quietMs = atol(value);
    else if (!strcmp(option, "--timeout"))
      timeoutMs = atol(value);
    else if (!strcmp(option, "--out-file"))
      outFile = value;
    else if (!strcmp(option, "--shot"))
      shot = value;
    else
      Usage();
  }
  if ((!stepsText && presses > 0) || presses < 0 || quietMs < 0 || timeoutMs < 1 || (window == None) == (pid < 0))
    Usage();

  pressedAt = NowUs();
  dpy = XOpenDisplay(displayName);
  if (!dpy) Fail(2, "cannot open the display");
  int event, error, major, minor;
  if (!XTestQueryExtension(dpy, &event, &error, &major, &minor)) Fail(2, "the X server has no XTEST extension");
  if (!XDamageQueryExtension(dpy, &damageEvent, &error)) Fail(2, "the X server has no DAMAGE extension");
  major = 1, minor = 1;
  XDamageQueryVersion(dpy, &major, &minor);
  XSetErrorHandler(IgnoreXError);

  Keys steps[MAX_STEPS], prepare = {{0}, 0};
  const int stepCount = stepsText ? ParseSteps(stepsText, steps) : 1;
  if (prepareText) ParseKeys(prepareText, ",", &prepare);

  target = window != None ? window : FindByPid(pid, title);
  XSelectInput(dpy, target, StructureNotifyMask);
  /* One notify until it is subtracted is all the timing needs; every
     rectangle, to see what a press drew, only when asked. */
  damage = XDamageCreate(dpy, target, verbose ? XDamageReportRawRectangles : XDamageReportNonEmpty);

  /* Windows may overlap, and a covered part draws nothing: on top first. */
  XRaiseWindow(dpy, target);
  XSetInputFocus(dpy, target, RevertToPointerRoot, CurrentTime);
  XSync(dpy, False);
  Window focus = None;
  int revert;
  XGetInputFocus(dpy, &focus, &revert);
  if (focus != target) Fail(4, "the window did not take the input focus");

  for (int k = 0; k < prepare.count; ++k) {
    WaitQuiet(quietMs);
    Press(prepare.keys[k]);
  }

  long long* figures = calloc((size_t)presses + 1, sizeof *figures);
  if (!figures) Fail(2, "out of memory");
  for (long n = 0; n < presses || n % stepCount; ++n) {
    const Keys* step = &steps[n % stepCount];
    for (int k = 0; k + 1 < step->count; ++k) {
      WaitQuiet(quietMs);
      Press(step->keys[k]);
    }
    const KeyCode last = step->keys[step->count - 1];
    if (n >= presses) {
      WaitQuiet(quietMs);
      Press(last);
      continue;
    }
    ReadyForPress(quietMs);
    figures[n] = TimedPress(last);
    if (verbose) fprintf(stderr, "press %ld: %lld us\n", n + 1, figures[n]);
    if (n == 0 && shot) {
      WaitQuiet(quietMs);
      XImage* img = Grab(dpy, target);
      if (img) {
        SavePpm(img, shot);
        XDestroyImage(img);
      }
    }
  }
  /* Left settled, so that what comes next does not meet this drawing. */
  WaitQuiet(quietMs);

  FILE* out = outFile ? fopen(outFile, "w") : stdout;
  if (!out) Fail(2, "cannot write the figures");
  for (long i = 0; i < presses; ++i) fprintf(out, "%lld\n", figures[i]);
  if (out != stdout) fclose(out);
  free(figures);
  XDamageDestroy(dpy, damage);
  XCloseDisplay(dpy);
  return 0;
}
