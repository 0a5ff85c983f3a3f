/* Start-up to first frame, seen from outside the program.
 *
 *   startwatch [--title TEXT] [--timeout MS] [--settle MS] [--shot FILE.ppm] -- PROGRAM [ARGS...]
 *
 * Starts PROGRAM itself (fork and exec, with the environment it was given)
 * and waits on X events alone: top-level windows are created and mapped
 * under the root window, and XDamage reports every drawing into them. The
 * program's main window is its first mapped top-level window that is not
 * override-redirect, found by _NET_WM_PID, and has the given title when one
 * is given (so that an error box is not taken for it). Its first frame is the first
 * damage after which the window is no longer one flat colour (a server-side
 * clear or a toolkit's own clear comes first on some programs), checked on
 * the pixels with XGetImage. The time is taken when that damage arrives.
 *
 * Prints one line of key=value pairs: the time in microseconds and the
 * program's memory then (peak and current resident set, private pages) and
 * again after it has been left alone for the settle time. Then the program
 * is ended with SIGTERM. Exit code 0 on success, 2 on a usage error, 3 when
 * no frame came in time, 4 when the program died first.
 */
#define _GNU_SOURCE
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "xwindow.h"

#define MAX_WINDOWS 64

typedef struct {
  Window window;
  Damage damage;
} Watched;

static Watched watched[MAX_WINDOWS];
static int watchedCount;
static int damageEvent;

static int IsFlat(XImage* img) {
  const unsigned long first = XGetPixel(img, 0, 0);
  for (int y = 0; y < img->height; ++y)
    for (int x = 0; x < img->width; ++x)
      if (XGetPixel(img, x, y) != first) return 0;
  return 1;
}

typedef struct {
  long hwmKb, rssKb, privateKb, dirtyKb, pssKb;
} Memory;

static long FieldKb(const char* path, const char* key) {
  FILE* f = fopen(path, "r");
  if (!f) return -1;
  char line[256];
  const size_t len = strlen(key);
  long value = -1;
  while (fgets(line, sizeof line, f))
    if (!strncmp(line, key, len) && line[len] == ':') {
      value = strtol(line + len + 1, NULL, 10);
      break;
    }
  fclose(f);
  return value;
}

static Memory ReadMemory(pid_t pid) {
  char status[64], rollup[64];
  snprintf(status, sizeof status, "/proc/%d/status", (int)pid);
  snprintf(rollup, sizeof rollup, "/proc/%d/smaps_rollup", (int)pid);
  Memory m;
  m.hwmKb = FieldKb(status, "VmHWM");
  m.rssKb = FieldKb(status, "VmRSS");
  const long clean = FieldKb(rollup, "Private_Clean");
  const long dirty = FieldKb(rollup, "Private_Dirty");
  m.privateKb = clean < 0 || dirty < 0 ? -1 : clean + dirty;
  /* Private_Clean drops whenever another process maps the same file pages;
     the dirty part and the proportional share are reported beside it. */
  m.dirtyKb = dirty;
  m.pssKb = FieldKb(rollup, "Pss");
  return m;
}

/* CPU time the program's threads have run, in microseconds: a figure that
   other load on the machine disturbs far less than the elapsed time. */
static long long CpuUs(pid_t pid) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
  DIR* tasks = opendir(path);
  if (!tasks) return -1;
  long long ns = 0;
  struct dirent* task;
  while ((task = readdir(tasks)) != NULL) {
    if (task->d_name[0] == '.') continue;
    char stat[sizeof path + sizeof task->d_name + 16];
    snprintf(stat, sizeof stat, "%s/%s/schedstat", path, task->d_name);
    FILE* f = fopen(stat, "r");
    if (!f) continue;
    long long runNs = 0;
    if (fscanf(f, "%lld", &runNs) == 1) ns += runNs;
    fclose(f);
  }
  closedir(tasks);
  return ns / 1000;
}

static void Usage(void) {
  fprintf(stderr,
          "usage: startwatch [--title TEXT] [--timeout MS] [--settle MS] [--shot FILE.ppm] -- PROGRAM [ARGS...]\n");
  exit(2);
}

int main(int argc, char** argv) {
  long timeoutMs = 10000, settleMs = 1000;
  const char* shot = NULL;
  const char* title = NULL;
  int i = 1;
  for (; i < argc; ++i) {
    if (!strcmp(argv[i], "--")) {
      ++i;
      break;
    }
    if (i + 1 >= argc) Usage();
    if (!strcmp(argv[i], "--timeout"))
      timeoutMs = atol(argv[++i]);
    else if (!strcmp(argv[i], "--settle"))
      settleMs = atol(argv[++i]);
    else if (!strcmp(argv[i], "--shot"))
      shot = argv[++i];
    else if (!strcmp(argv[i], "--title"))
      title = argv[++i];
    else
      Usage();
  }
  if (i >= argc) Usage();

  Display* dpy = XOpenDisplay(NULL);
  if (!dpy) {
    fprintf(stderr, "startwatch: cannot open display\n");
    return 2;
  }
  int damageError;
  if (!XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
    fprintf(stderr, "startwatch: the X server has no DAMAGE extension\n");
    return 2;
  }
  int major = 1, minor = 1;
  XDamageQueryVersion(dpy, &major, &minor);
  XSetErrorHandler(IgnoreXError);
  const Window root = DefaultRootWindow(dpy);
  XSelectInput(dpy, root, SubstructureNotifyMask);
  XSync(dpy, False);
  const int xfd = ConnectionNumber(dpy);
  fcntl(xfd, F_SETFD, FD_CLOEXEC);

  /* Tells the parent whether exec failed: the pipe closes on success. */
  int execPipe[2];
  if (pipe2(execPipe, O_CLOEXEC) != 0) return 2;

  const long long start = NowUs();
  const pid_t child = fork();
  if (child < 0) return 2;
  if (child == 0) {
    execvp(argv[i], argv + i);
    const int err = errno;
    if (write(execPipe[1], &err, sizeof err) < 0) _exit(127);
    _exit(127);
  }
  close(execPipe[1]);
  int execErr = 0;
  if (read(execPipe[0], &execErr, sizeof execErr) == (ssize_t)sizeof execErr) {
    fprintf(stderr, "startwatch: cannot run %s: %s\n", argv[i], strerror(execErr));
    waitpid(child, NULL, 0);
    return 2;
  }
  close(execPipe[0]);

  /* The child's death wakes us as an event too. */
  const int pidfd = (int)syscall(SYS_pidfd_open, child, 0);

  Window mainWindow = None;
  long long frameAt = -1, firstDamageAt = -1;
  int damages = 0;
  XImage* frame = NULL;
  int result = 3;
  const long long deadline = start + timeoutMs * 1000LL;

  while (frameAt < 0) {
    while (frameAt < 0 && XPending(dpy)) {
      XEvent ev;
      XNextEvent(dpy, &ev);
      const long long at = NowUs();
      if (ev.type == CreateNotify && ev.xcreatewindow.parent == root && !ev.xcreatewindow.override_redirect) {
        /* Watched from creation on, so no drawing after the map is missed;
           whose window it is can only be told once its properties are set. */
        if (watchedCount < MAX_WINDOWS) {
          watched[watchedCount].window = ev.xcreatewindow.window;
          watched[watchedCount].damage = XDamageCreate(dpy, ev.xcreatewindow.window, XDamageReportNonEmpty);
          ++watchedCount;
        }
      } else if (ev.type == MapNotify && ev.xmap.event == root && mainWindow == None && !ev.xmap.override_redirect) {
        if (WindowPid(dpy, ev.xmap.window) == child && HasTitle(dpy, ev.xmap.window, title))
          mainWindow = ev.xmap.window;
      } else if (ev.type == damageEvent + XDamageNotify) {
        const XDamageNotifyEvent* de = (const XDamageNotifyEvent*)&ev;
        XDamageSubtract(dpy, de->damage, None, None);
        if (mainWindow == None || de->drawable != mainWindow) continue;
        ++damages;
        if (firstDamageAt < 0) firstDamageAt = at;
        XImage* img = Grab(dpy, mainWindow);
        if (!img) continue;
        if (IsFlat(img)) {
          XDestroyImage(img);
        } else {
          frameAt = at;
          frame = img;
        }
      }
    }
    if (frameAt >= 0) break;

    const long long left = deadline - NowUs();
    if (left <= 0) break;
    struct pollfd fds[2] = {{xfd, POLLIN, 0}, {pidfd, POLLIN, 0}};
    const int n = poll(fds, pidfd >= 0 ? 2 : 1, (int)((left + 999) / 1000));
    if (n < 0 && errno != EINTR) break;
    if (pidfd >= 0 && (fds[1].revents & POLLIN)) {
      /* Events it sent before dying may still be queued. */
      XSync(dpy, False);
      if (!XPending(dpy)) {
        result = 4;
        break;
      }
    }
  }

  if (frameAt >= 0) {
    const long long cpuUs = CpuUs(child);
    const Memory atFrame = ReadMemory(child);
    if (shot) SavePpm(frame, shot);
    const int width = frame->width, height = frame->height;
    XDestroyImage(frame);
    struct timespec settle = {settleMs / 1000, (settleMs % 1000) * 1000000L};
    nanosleep(&settle, NULL);
    const Memory settled = ReadMemory(child);
    printf(
        "startup_us=%lld cpu_us=%lld first_damage_us=%lld damages=%d width=%d height=%d "
        "hwm_kb=%ld rss_kb=%ld private_kb=%ld private_dirty_kb=%ld pss_kb=%ld "
        "settled_hwm_kb=%ld settled_rss_kb=%ld settled_private_kb=%ld settled_private_dirty_kb=%ld settled_pss_kb=%ld\n",
        frameAt - start, cpuUs, firstDamageAt - start, damages, width, height, atFrame.hwmKb, atFrame.rssKb,
        atFrame.privateKb, atFrame.dirtyKb, atFrame.pssKb, settled.hwmKb, settled.rssKb, settled.privateKb,
        settled.dirtyKb, settled.pssKb);
    fflush(stdout);
    result = 0;
  } else if (result == 3) {
    fprintf(stderr, "startwatch: no complete frame of %s within %ld ms\n", argv[i], timeoutMs);
  } else {
    fprintf(stderr, "startwatch: %s ended before its first frame\n", argv[i]);
  }

  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  XCloseDisplay(dpy);
  return result;
}
