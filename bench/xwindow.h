/* What the X11 watchers share: the clock, and reading a top-level window's
 * owner, title and pixels. One display per process, so the atoms are
 * interned once and kept. */
#ifndef KALENDAR_BENCH_XWINDOW_H
#define KALENDAR_BENCH_XWINDOW_H

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <string.h>
#include <sys/types.h>
#include <time.h>

static inline long long NowUs(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (long long)ts.tv_sec * 1000000LL + ts.tv_nsec / 1000;
}

/* Windows may vanish between an event and our request about them. */
static inline int IgnoreXError(Display* dpy, XErrorEvent* e) {
  (void)dpy;
  (void)e;
  return 0;
}

static inline Atom CachedAtom(Display* dpy, Atom* atom, const char* name) {
  if (*atom == None) *atom = XInternAtom(dpy, name, False);
  return *atom;
}

static inline pid_t WindowPid(Display* dpy, Window w) {
  static Atom netWmPid = None;
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = NULL;
  pid_t pid = -1;
  if (XGetWindowProperty(dpy, w, CachedAtom(dpy, &netWmPid, "_NET_WM_PID"), 0, 1, False, XA_CARDINAL, &type,
                         &format, &count, &after, &data) == Success &&
      data && type == XA_CARDINAL && format == 32 && count == 1)
    pid = (pid_t)((unsigned long*)data)[0];
  if (data) XFree(data);
  return pid;
}

/* _NET_WM_NAME, else WM_NAME; the caller frees it. */
static inline char* WindowTitle(Display* dpy, Window w) {
  static Atom netWmName = None, utf8String = None;
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = NULL;
  const Atom utf8 = CachedAtom(dpy, &utf8String, "UTF8_STRING");
  if (XGetWindowProperty(dpy, w, CachedAtom(dpy, &netWmName, "_NET_WM_NAME"), 0, 1024, False, utf8, &type, &format,
                         &count, &after, &data) == Success &&
      data && type == utf8)
    return (char*)data;
  if (data) XFree(data);
  char* name = NULL;
  return XFetchName(dpy, w, &name) ? name : NULL;
}

static inline int HasTitle(Display* dpy, Window w, const char* title) {
  if (!title) return 1;
  char* actual = WindowTitle(dpy, w);
  const int same = actual && !strcmp(actual, title);
  if (actual) XFree(actual);
  return same;
}

/* The window's pixels, or NULL when it cannot be read (yet). */
static inline XImage* Grab(Display* dpy, Window w) {
  XWindowAttributes attr;
  if (!XGetWindowAttributes(dpy, w, &attr) || attr.map_state != IsViewable) return NULL;
  return XGetImage(dpy, w, 0, 0, (unsigned)attr.width, (unsigned)attr.height, AllPlanes, ZPixmap);
}

static inline void SavePpm(XImage* img, const char* path) {
  FILE* f = fopen(path, "wb");
  if (!f) return;
  fprintf(f, "P6\n%d %d\n255\n", img->width, img->height);
  for (int y = 0; y < img->height; ++y)
    for (int x = 0; x < img->width; ++x) {
      const unsigned long p = XGetPixel(img, x, y);
      const unsigned char rgb[3] = {(unsigned char)((p & img->red_mask) >> 16),
                                    (unsigned char)((p & img->green_mask) >> 8),
                                    (unsigned char)(p & img->blue_mask)};
      fwrite(rgb, 1, 3, f);
    }
  fclose(f);
}

#endif
