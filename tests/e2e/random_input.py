#!/usr/bin/python3
"""Random input to the real program: key presses and clicks sent to whichever of its windows
is on top, under Xvfb and openbox, with a fixed and printed seed.

    random_input.py ROTEKAR ARTEFACT_FOLDER [--events N] [--seed S] [--check-every K]
                    [--rss-growth-kb KB]

Keys: letters, digits, both decimal separators, minus, Tab, Shift+Tab, Enter, Space, Esc,
Insert, F1-F12 alone or with Shift, Ctrl or Alt, and Alt+F4 (the window manager's close);
clicks at random points of the top window's client area. No window-manager actions beyond
Alt+F4 (no minimising).

Every K events the program must still answer: a known key in the top window brings a known
change of windows (F1 opens the about window; F1 in the about window shows the missing-manual
message; Esc closes a message or the error box). The resident set is sampled there; within
one process it must stay within the allowance of its first sample (the allowance covers the
first showing of windows not yet shown then: about 4 MB). When the program ends
normally (the calculator closed), it is started again and the count goes on; any other end
(a crash, a sanitizer report, a leak report) fails the run.
"""

import argparse
import os
import random
import shutil
import signal
import subprocess
import sys

from window_sequence import (ABOUT, CALCULATOR, MESSAGE, SPLASH, Failure, client_geometry,
                             log, start_xvfb, stop, wait_for, window_name, windows_of)

ERROR_BOX = "rotekar"  # the platform's error box carries the program file's name
CHECK_TIMEOUT = 20  # seconds for the program to answer a known key
KEY_BATCH = 8  # key presses sent with one xdotool call

LETTERS = [chr(c) for c in range(ord("a"), ord("z") + 1)]
DIGITS = [str(d) for d in range(10)]
SINGLE_KEYS = (LETTERS + DIGITS + ["comma", "period", "minus", "Tab", "shift+Tab", "Return",
                                   "space", "Escape", "Insert"])
FUNCTION_KEYS = [f"F{n}" for n in range(1, 13)]
MODIFIERS = ["", "shift+", "ctrl+", "alt+"]


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True)


def focused_window():
    out = xdotool("getwindowfocus").stdout.strip()
    return int(out) if out.isdigit() else 0


class Session:
    """One run of the program at a time; restarted when it ends normally."""

    def __init__(self, rotekar, folder, env, rss_growth_kb):
        self.rotekar = rotekar
        self.folder = folder
        self.env = env
        self.rss_growth_kb = rss_growth_kb
        self.process = None
        self.starts = 0
        self.samples = []
        self.output = open(os.path.join(folder, "rotekar.log"), "w")

    def start(self):
        work = os.path.join(self.folder, "work")
        os.makedirs(work, exist_ok=True)
        self.output.write(f"--- start {self.starts + 1}\n")
        self.output.flush()
        self.process = subprocess.Popen([self.rotekar], cwd=work, env=self.env,
                                        stdout=self.output, stderr=subprocess.STDOUT)
        self.starts += 1
        self.samples = []
        self.names = {}
        wait_for("the splash window", lambda: self.windows().get(SPLASH), timeout=60)

    def alive(self):
        """False when the program has ended normally; fails on any other end."""
        code = self.process.poll()
        if code is None:
            return True
        if code != 0:
            raise Failure(f"the program ended with status {code} (see rotekar.log)")
        return False

    def windows(self):
        """Title -> window id of the program's mapped windows (a window keeps its title)."""
        shown = {}
        for window in windows_of(self.process.pid):
            if window not in self.names:
                self.names[window] = window_name(window)
            shown[self.names[window]] = window
        return shown

    def top(self):
        """(title, window) of the window on top: the focused one if it is the program's,
        otherwise the innermost one of the modal chain."""
        shown = self.windows()
        focus = focused_window()
        for title, window in shown.items():
            if window == focus:
                return title, window
        for title in (ERROR_BOX, MESSAGE, ABOUT, CALCULATOR, SPLASH):
            if title in shown:
                return title, shown[title]
        return None, None

    def rss_kb(self):
        with open(f"/proc/{self.process.pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return 0

    def stop(self):
        stop(self.process, "rotekar")
        self.output.close()


def random_event(rng):
    """One random event as (kind, argument)."""
    roll = rng.random()
    if roll < 0.15:
        return "click", (rng.random(), rng.random())
    if roll < 0.40:
        return "key", rng.choice(MODIFIERS) + rng.choice(FUNCTION_KEYS)
    if roll < 0.42:
        return "key", "alt+F4"
    return "key", rng.choice(SINGLE_KEYS)


def send_keys(keys):
    """Key presses go to the window that has the focus, which is the one on top."""
    xdotool("key", "--clearmodifiers", "--delay", "15", *keys)


def click(argument, window):
    x, y, width, height = client_geometry(window)
    fx, fy = argument
    xdotool("mousemove", str(x + int(fx * (width - 1))), str(y + int(fy * (height - 1))),
            "click", "1")


def stacks(session):
    """The threads' stacks of a program that stopped answering, for the report."""
    if shutil.which("gdb") is None:
        return "(no gdb for the stacks)"
    result = subprocess.run(["gdb", "-batch", "-p", str(session.process.pid), "-ex",
                             "thread apply all bt 30"], capture_output=True, text=True,
                            timeout=120)
    return "\n".join(line for line in result.stdout.splitlines() if line.startswith(("#", "Thread")))


def check_answers(session):
    """A known key in the top window must bring a known change of windows."""
    def settled_top():
        if session.process.poll() is not None:
            return "ended", None
        title, window = session.top()
        return (title, window) if title else None
    try:
        title, window = wait_for("a window of the program on top", settled_top,
                                 timeout=CHECK_TIMEOUT)
    except Failure:
        raise Failure(f"the program runs with no window on screen\n{stacks(session)}")
    if title == "ended":
        return None
    shown = session.windows()
    if title in (ERROR_BOX, MESSAGE) and (title == ERROR_BOX or ABOUT in shown):
        key, gone, comes = "Escape", title, None
    elif title == ABOUT:
        key, gone, comes = "F1", None, MESSAGE  # no manual in the working folder
    else:
        key, gone, comes = "F1", None, ABOUT
    if focused_window() != window:
        xdotool("windowactivate", "--sync", str(window))
    xdotool("key", "--clearmodifiers", key)

    def changed():
        now = session.windows()
        return (gone is None or gone not in now) and (comes is None or comes in now)
    try:
        wait_for(f"{key} in '{title}' to {'close it' if gone else 'bring ' + comes}", changed,
                 timeout=CHECK_TIMEOUT)
    except Failure as failure:
        raise Failure(f"{failure}\n{stacks(session)}")
    return f"{key} in '{title}' answered"


def run(args):
    rng = random.Random(args.seed)
    log(f"seed {args.seed}, {args.events} events, a check every {args.check_every}")
    env = dict(os.environ)
    for name in ("LC_ALL", "LC_NUMERIC", "LANGUAGE", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"):
        env.pop(name, None)
    env.update(LANG="ru_RU.UTF-8", XDG_RUNTIME_DIR=os.path.join(args.folder, "runtime"))
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
    os.chmod(env["XDG_RUNTIME_DIR"], 0o700)

    openbox = subprocess.Popen(["openbox", "--sm-disable"], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    session = Session(args.rotekar, args.folder, env, args.rss_growth_kb)
    recent = []
    try:
        wait_for("the window manager", lambda: subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True,
            text=True).stdout.find("window id") >= 0)
        session.start()
        log(f"rotekar started, pid {session.process.pid}")
        number = 0
        while number < args.events:
            if not session.alive():
                log(f"event {number + 1}: the program ended normally; starting it again")
                session.start()
            # A batch of key presses in one go (they reach whichever window has the focus
            # when each arrives), or one click, which needs the top window's place.
            batch = []
            while number < args.events and len(batch) < KEY_BATCH:
                event = random_event(rng)
                number += 1
                batch.append((number, event))
                if event[0] == "click" or number % args.check_every == 0:
                    break
            keys = [event[1] for _, event in batch if event[0] == "key"]
            recent = (recent + batch)[-30:]
            if keys:
                send_keys(keys)
            if batch[-1][1][0] == "click":
                title, window = session.top()
                if window is not None:
                    click(batch[-1][1][1], window)
            if number % args.check_every == 0:
                if not session.alive():
                    continue  # the count goes on in the next run
                answer = check_answers(session)
                if answer is None:
                    continue  # it was ending; the count goes on in the next run
                rss = session.rss_kb()
                session.samples.append(rss)
                log(f"event {number}: {answer}; RSS {rss} KB (run {session.starts})")
                # The allowance covers the first showing of the windows that had not been
                # on screen at the run's first sample; a leak grows past it.
                if rss - session.samples[0] > session.rss_growth_kb:
                    raise Failure(f"RSS grew from {session.samples[0]} KB to {rss} KB "
                                  f"within one run: {session.samples}")
        log(f"{args.events} events sent in {session.starts} run(s) of the program")
        return 0
    except Failure as failure:
        log(f"FAILED (seed {args.seed}): {failure}")
        log("last events: " + "; ".join(f"{n} {e[1]}" for n, e in recent))
        subprocess.run(["import", "-window", "root", os.path.join(args.folder, "failure.png")],
                       capture_output=True)
        return 1
    finally:
        session.stop()
        stop(openbox, "openbox")
        with open(os.path.join(args.folder, "rotekar.log")) as output:
            text = output.read().strip()
            if "ERROR:" in text or "runtime error" in text:
                log("program output:\n" + text[-4000:])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("rotekar")
    parser.add_argument("folder")
    parser.add_argument("--events", type=int, default=5000)
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--check-every", type=int, default=500)
    parser.add_argument("--rss-growth-kb", type=int, default=6144,
                        help="allowed growth of the resident set within one run, from its "
                             "first sample")
    parser.add_argument("--inner", action="store_true", help=argparse.SUPPRESS)
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool", "xwininfo", "xprop", "openbox", "dbus-run-session"):
        if shutil.which(tool) is None:
            print(f"missing tool: {tool}", file=sys.stderr)
            return 1
    os.makedirs(args.folder, exist_ok=True)
    if args.inner:
        return run(args)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    xvfb, display = start_xvfb()
    log(f"Xvfb on {display}")
    try:
        env = dict(os.environ, DISPLAY=display)
        # Its own D-Bus session, as on a desktop: a program without one would have X11
        # autolaunch start a session bus that outlives the run.
        child = subprocess.Popen(["dbus-run-session", "--", sys.executable,
                                  os.path.abspath(__file__), "--inner", *sys.argv[1:]],
                                 env=env, start_new_session=True)
        try:
            return child.wait()
        finally:
            try:
                os.killpg(child.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
    finally:
        stop(xvfb, "Xvfb")


if __name__ == "__main__":
    sys.exit(main())
