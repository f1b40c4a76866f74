#!/usr/bin/python3
"""The windowed program measured side by side with a bare Qt program (the floor), on one
virtual X server without a window manager, in alternating runs:

    windows_against_floor.py startup|memory|idle --program ROTEKAR [--program OTHER]...
                             --floor FLOOR --map-wait MAP_WAIT [--runs N] [--floor-text]

startup  milliseconds from the start of the process to the map of its first window (the
         splash window; the floor's dialog), and the CPU time the process used until then;
memory   peak resident set of a whole session: splash -> calculator -> F9 -> F8 -> F9 with
         24 warnings -> about -> end (the floor: shown, then ended after a second);
idle     CPU ticks (utime + stime from /proc/PID/stat) over 10 s of waiting in the
         calculator (the floor: in its dialog).

Prints every run, then medians and the ratio program / floor. More than one --program (an
earlier build, say) are measured in the same alternation: the floor and the programs in
turn, in the given order in odd rounds and in the reverse order in even ones.
"""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "e2e"))
from window_sequence import (ABOUT, CALCULATOR, MESSAGE, SPLASH,  # noqa: E402
                             start_xvfb, stop)

FLOOR = "floor"
IDLE_SECONDS = 10


class Measure:
    def __init__(self, args, env):
        self.args = args
        self.env = env

    def map_wait(self, title, command, *options):
        """Runs a command; returns when a window with this title maps (or unmaps)."""
        result = subprocess.run([self.args.map_wait, *options, title, *command], env=self.env,
                                capture_output=True, text=True, timeout=90)
        if result.returncode != 0:
            raise RuntimeError(f"{title}: {result.stderr.strip()}")
        words = result.stdout.split("ms ")[1].split()
        self.window = int(words[2])
        self.cpu = float(words[4])
        return float(words[0])

    def floor_command(self):
        return [self.args.floor] + (["--text"] if self.args.floor_text else [])

    def start(self, title, program, *arguments):
        """Starts a program; returns (waiter, pid, ms to its first window's map). The waiter
        ends with the program and reports its peak RSS."""
        waiter = subprocess.Popen([self.args.map_wait, "--wait-child", title, program,
                                   *arguments],
                                  env=self.env, stdout=subprocess.PIPE, text=True)
        pid = int(waiter.stdout.readline().split()[1])
        line = waiter.stdout.readline()
        if not line.startswith("ms "):
            waiter.wait()
            raise RuntimeError(f"{program}: no window '{title}'")
        self.window = int(line.split()[3])
        return waiter, pid, float(line.split()[1])

    def finish(self, waiter):
        line = waiter.stdout.readline().split()  # exit STATUS maxrss KB
        waiter.wait()
        if len(line) != 4:
            raise RuntimeError("the program's end was not reported")
        return int(line[1]), int(line[3])

    def focused(self):
        """Waits until the window that mapped last has the keyboard focus: the program
        activates a window a moment after its map."""
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            out = subprocess.run(["xdotool", "getwindowfocus"], env=self.env,
                                 capture_output=True, text=True).stdout.strip()
            if out and int(out) == self.window:
                # The X server has moved the focus; give the program the moment it takes to
                # hear of it, or the key would go to the window it still thinks active.
                time.sleep(0.1)
                return
            time.sleep(0.02)
        raise RuntimeError(f"window {self.window} did not get the focus")

    def key(self, key):
        subprocess.run(["xdotool", "key", key], env=self.env, check=True)

    def key_and_map(self, key, title, *options):
        self.focused()
        self.map_wait(title, ["xdotool", "key", key], *options)

    # --- the three figures, for the program and for the floor -----------------------------

    # `which` is "floor" or the path of a program.

    def startup(self, which):
        if which == "floor":
            return self.map_wait(FLOOR, self.floor_command(), "--kill")
        return self.map_wait(SPLASH, [which], "--kill")

    def memory(self, which):
        if which == "floor":
            waiter, pid, _ = self.start(FLOOR, *self.floor_command())
            time.sleep(1)
            os.kill(pid, signal.SIGTERM)
            return self.finish(waiter)[1]
        waiter, pid, _ = self.start(SPLASH, which)
        try:
            self.key_and_map("F9", CALCULATOR)
            calculator = self.window
            self.focused()
            self.key("F9")  # the results
            self.key("F8")  # cleared
            self.key_and_map("F9", MESSAGE)  # the first of 24 warnings
            for _ in range(23):
                self.key_and_map("Return", MESSAGE)
            self.key_and_map("Return", MESSAGE, "--unmap")
            self.window = calculator
            self.key_and_map("F1", ABOUT)
            self.key_and_map("F10", ABOUT, "--unmap")
            self.window = calculator
            self.focused()
            self.key("F10")  # the calculator closes: the end
            status, rss = self.finish(waiter)
        except BaseException:
            if os.environ.get("BENCH_DEBUG"):
                for w in subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."],
                                        env=self.env, capture_output=True, text=True).stdout.split():
                    print("visible", w, subprocess.run(["xdotool", "getwindowname", w], env=self.env, capture_output=True, text=True).stdout.strip())
                print("focus", subprocess.run(["xdotool", "getwindowfocus"], env=self.env, capture_output=True, text=True).stdout)
            os.kill(pid, signal.SIGKILL)
            waiter.wait()
            raise
        if status != 0:
            raise RuntimeError(f"the program ended with status {status}")
        return rss

    def idle(self, which):
        title, command = (FLOOR, self.floor_command()) if which == "floor" else \
            (SPLASH, [which])
        waiter, pid, _ = self.start(title, *command)
        try:
            if which != "floor":
                self.key_and_map("F9", CALCULATOR)
            time.sleep(1)  # the first paint is over
            before = ticks(pid)
            time.sleep(IDLE_SECONDS)
            used = ticks(pid) - before
        finally:
            os.kill(pid, signal.SIGTERM)
            self.finish(waiter)
        return used


def ticks(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime (fields 14 and 15)


UNITS = {"startup": "ms", "memory": "KB", "idle": "ticks"}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("measure", choices=sorted(UNITS))
    parser.add_argument("--program", required=True, action="append",
                        help="the program; once more for each program to compare with it")
    parser.add_argument("--floor", required=True)
    parser.add_argument("--map-wait", required=True)
    parser.add_argument("--floor-text", action="store_true",
                        help="the floor's dialog shows one line of text")
    parser.add_argument("--runs", type=int, default=None,
                        help="runs of each (21 by default, 3 for idle)")
    args = parser.parse_args()
    runs = args.runs or (3 if args.measure == "idle" else 21)
    for tool in ("Xvfb", "xdotool"):
        if shutil.which(tool) is None:
            sys.exit(f"missing tool: {tool}")

    xvfb, display = start_xvfb()
    work = tempfile.mkdtemp(prefix="rotekar-bench-")
    env = dict(os.environ, DISPLAY=display, LANG="ru_RU.UTF-8",
               XDG_RUNTIME_DIR=os.path.join(work, "runtime"))
    for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL"):
        env.pop(name, None)
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    measure = Measure(args, env)
    run_one = getattr(measure, args.measure)
    unit = UNITS[args.measure]
    entrants = ["floor"] + args.program
    labels = {"floor": "floor"}
    for number, program in enumerate(args.program):
        labels[program] = "program" if number == 0 else f"program{number + 1}"
    figures = {which: [] for which in entrants}
    cpu = {which: [] for which in entrants}
    try:
        # One unrecorded run of each fills the page cache.
        for which in entrants:
            run_one(which)
        for i in range(runs):
            order = entrants if i % 2 == 0 else entrants[::-1]
            for which in order:
                value = run_one(which)
                figures[which].append(value)
                line = f"run {i + 1:2d} {labels[which]:7s} {value:9.1f} {unit}"
                if args.measure == "startup":
                    cpu[which].append(measure.cpu)
                    line += f"  (CPU {measure.cpu:.1f} ms)"
                print(line, flush=True)
    finally:
        stop(xvfb, "Xvfb")
        shutil.rmtree(work, ignore_errors=True)

    floor = statistics.median(figures["floor"])
    print(f"{args.measure}: {runs} runs each, alternating")
    for program in args.program:
        name = "rotekar" if labels[program] == "program" else f"rotekar ({program})"
        median = statistics.median(figures[program])
        print(f"median {name} {median:.1f} {unit}, floor {floor:.1f} {unit}", end="")
        print(f", ratio {median / floor:.2f}" if floor else "")
        if args.measure == "startup":
            # Under load the wall times spread; the fastest runs and the CPU time show the
            # programs' own cost.
            low = min(figures[program]), min(figures["floor"])
            print(f"fastest {name} {low[0]:.1f} ms, floor {low[1]:.1f} ms, ratio "
                  f"{low[0] / low[1]:.2f}")
            used = statistics.median(cpu[program]), statistics.median(cpu["floor"])
            print(f"median CPU time to the map: {name} {used[0]:.1f} ms, floor "
                  f"{used[1]:.1f} ms, ratio {used[0] / used[1]:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
