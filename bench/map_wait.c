/* Starts a command and reports when a top-level window with a given title is mapped (or
 * unmapped), without polling: the root window's structure events are selected before the
 * command starts, so no map can be missed.
 *
 *   rotekar-map-wait [--unmap] [--kill] [--wait-child] [--timeout S] TITLE COMMAND [ARG...]
 *
 * Prints "pid N" once the command runs, then "ms M window W cpu C" (milliseconds from just
 * before the command's start to the first matching event, the window's id, and the CPU
 * milliseconds the command's threads had used by then, which load on the machine does not
 * stretch). --kill ends the command with SIGTERM after
 * the event; --wait-child waits for its end and prints "exit STATUS maxrss KB" (the child's
 * peak resident set, as /usr/bin/time's %M). Exit status 0 when the event was seen, 2 on
 * timeout (60 s unless given), 1 on a usage or display error.
 *
 * Matching windows are the root's children, or a child of a root child (a window manager's
 * frame). Titles are read with XGetWMName and converted with Xutf8TextPropertyToTextList:
 * Qt writes them as UTF8_STRING, which XFetchName does not return; the raw bytes are
 * compared first, since Qt labels them STRING when its locale is not UTF-8. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <errno.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

/* CPU time of all the process's threads so far, in ms (the first field of each thread's
 * schedstat, in ns); the time spent waiting for a core under load is not in it. */
static double cpu_ms(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR* tasks = opendir(path);
    if (!tasks)
        return -1;
    double total = 0;
    struct dirent* entry;
    while ((entry = readdir(tasks))) {
        if (entry->d_name[0] == '.')
            continue;
        char file[300];
        snprintf(file, sizeof file, "/proc/%d/task/%s/schedstat", (int)pid, entry->d_name);
        FILE* stat = fopen(file, "r");
        unsigned long long ns = 0;
        if (stat) {
            if (fscanf(stat, "%llu", &ns) == 1)
                total += ns / 1e6;
            fclose(stat);
        }
    }
    closedir(tasks);
    return total;
}

static int ignore_errors(Display* display, XErrorEvent* error) {
    (void)display;
    (void)error;
    return 0; /* a window may vanish between the event and the title lookup */
}

static int title_is(Display* display, Window window, const char* title) {
    XTextProperty property;
    int match = 0;
    if (!XGetWMName(display, window, &property) || !property.value)
        return 0;
    /* Qt writes the UTF-8 bytes as they are; under a locale that is not UTF-8 it labels them
     * STRING, and a conversion would then read them as Latin-1. */
    if (property.format == 8 && property.nitems == strlen(title) &&
        memcmp(property.value, title, property.nitems) == 0) {
        XFree(property.value);
        return 1;
    }
    char** list = NULL;
    int count = 0;
    if (Xutf8TextPropertyToTextList(display, &property, &list, &count) >= Success && list) {
        for (int i = 0; i < count && !match; ++i)
            match = strcmp(list[i], title) == 0;
        XFreeStringList(list);
    }
    XFree(property.value);
    return match;
}

/* The window itself, or one of its children (the client inside a window manager's frame). */
static int holds_title(Display* display, Window window, const char* title) {
    if (title_is(display, window, title))
        return 1;
    Window root, parent, *children = NULL;
    unsigned int count = 0;
    int match = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !match; ++i)
            match = title_is(display, children[i], title);
        if (children)
            XFree(children);
    }
    return match;
}

static void usage(void) {
    fputs("usage: rotekar-map-wait [--unmap] [--kill] [--wait-child] [--timeout S] TITLE "
          "COMMAND [ARG...]\n",
          stderr);
}

int main(int argc, char** argv) {
    int unmap = 0, kill_child = 0, wait_child = 0;
    double timeout_s = 60;
    int i = 1;
    for (; i < argc && strncmp(argv[i], "--", 2) == 0; ++i) {
        if (strcmp(argv[i], "--unmap") == 0)
            unmap = 1;
        else if (strcmp(argv[i], "--kill") == 0)
            kill_child = 1;
        else if (strcmp(argv[i], "--wait-child") == 0)
            wait_child = 1;
        else if (strcmp(argv[i], "--timeout") == 0 && i + 1 < argc)
            timeout_s = atof(argv[++i]);
        else {
            usage();
            return 1;
        }
    }
    if (argc - i < 2) {
        usage();
        return 1;
    }
    const char* title = argv[i];
    char** command = argv + i + 1;

    /* The titles are compared as UTF-8, whatever the caller's locale; the figures are printed
       with a point, for the scripts that read them. */
    setlocale(LC_CTYPE, "");
    if (strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        setlocale(LC_CTYPE, "C.UTF-8");
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fputs("rotekar-map-wait: cannot open the display\n", stderr);
        return 1;
    }
    XSetErrorHandler(ignore_errors);
    Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False); /* the selection is in force before the command starts */

    /* The windows that bear the title now: a window may be destroyed right after it is
     * unmapped, too early to read its title then. */
    Window known[64];
    unsigned int known_count = 0;
    if (unmap) {
        Window root_return, parent, *children = NULL;
        unsigned int count = 0;
        if (XQueryTree(display, root, &root_return, &parent, &children, &count)) {
            for (unsigned int k = 0; k < count && known_count < 64; ++k)
                if (holds_title(display, children[k], title))
                    known[known_count++] = children[k];
            if (children)
                XFree(children);
        }
    }

    const double start = now_ms();
    pid_t child = fork();
    if (child < 0) {
        perror("rotekar-map-wait: fork");
        return 1;
    }
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(command[0], command);
        perror("rotekar-map-wait: exec");
        _exit(127);
    }
    printf("pid %d\n", (int)child);
    fflush(stdout);

    const int wanted = unmap ? UnmapNotify : MapNotify;
    int seen = 0, reaped = 0, status = 0;
    struct rusage usage;
    struct pollfd fd = {ConnectionNumber(display), POLLIN, 0};
    while (!seen) {
        while (!seen && XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != wanted)
                continue;
            Window window = unmap ? event.xunmap.window : event.xmap.window;
            int match = 0;
            for (unsigned int k = 0; k < known_count && !match; ++k)
                match = known[k] == window;
            if (match || holds_title(display, window, title)) {
                const double elapsed = now_ms() - start;
                printf("ms %.1f window %lu cpu %.1f\n", elapsed, window,
                       reaped ? -1 : cpu_ms(child));
                fflush(stdout);
                seen = 1;
            }
        }
        if (seen)
            break;
        const double left = start + timeout_s * 1000.0 - now_ms();
        if (left <= 0) {
            fprintf(stderr, "rotekar-map-wait: no %s of '%s'\n", unmap ? "unmap" : "map", title);
            if (kill_child && !reaped)
                kill(child, SIGKILL);
            return 2;
        }
        /* A command that sends a key ends before the window it brings maps; a program that
         * ended without its window shows up as the timeout. */
        if (!reaped && wait4(child, &status, WNOHANG, &usage) == child)
            reaped = 1;
        /* Wakes on X events; the cap only serves the reaping above and the timeout. */
        if (poll(&fd, 1, left < 200 ? (int)left + 1 : 200) < 0 && errno != EINTR)
            return 1;
    }
    XCloseDisplay(display);

    if (kill_child && !reaped)
        kill(child, SIGTERM);
    if (!reaped && (kill_child || wait_child))
        reaped = wait4(child, &status, 0, &usage) == child;
    if (reaped && wait_child) {
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        printf("exit %d maxrss %ld\n", code, usage.ru_maxrss);
        fflush(stdout);
    }
    return 0;
}
