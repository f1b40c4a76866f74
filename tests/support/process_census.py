#!/usr/bin/python3
"""The processes a test run leaves behind.

    process_census.py before STATE_FILE MARK
    process_census.py after STATE_FILE MARK

Every test of the run has MARK (NAME=VALUE) in its environment, and so has every process it
starts, down to a daemon that leaves its parent (a session bus that X11 autolaunch started
for a program without one). `before` records the marked processes alive when the run starts
(left by an earlier run that was killed, say); `after`, once every test has ended, fails when
a marked process that was not there before is still alive, names it and ends it. Processes
without the mark (the user's own session bus, another build's tests) are never looked at.
"""

import os
import signal
import sys
import time

# Seconds for processes on their way out (a bus whose session has just ended) to go.
GRACE = 10


def read(path):
    try:
        with open(path, "rb") as source:
            return source.read()
    except OSError:  # gone meanwhile, or another user's
        return None


def identity(pid):
    """(pid, start time in clock ticks) names one process, however PIDs are reused; with
    its state and name. None for a process that is gone."""
    stat = read(f"/proc/{pid}/stat")
    if stat is None:
        return None
    name_end = stat.rfind(b")")
    fields = stat[name_end + 2:].split()
    name = stat[stat.find(b"(") + 1:name_end].decode(errors="replace")
    return (pid, int(fields[19])), fields[0].decode(), name


def marked(mark):
    """{(pid, start): description} of the live processes whose environment holds `mark`."""
    wanted = mark.encode()
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        environment = read(f"/proc/{entry}/environ")
        if not environment or wanted not in environment.split(b"\0"):
            continue
        seen = identity(int(entry))
        if seen is None or seen[1] == "Z":  # ended; only its parent has not reaped it yet
            continue
        command = (read(f"/proc/{entry}/cmdline") or b"").replace(b"\0", b" ").strip()
        found[seen[0]] = f"{seen[2]} (pid {entry}): {command.decode(errors='replace')}"
    return found


def before(state, mark):
    with open(state, "w") as out:
        for pid, start in sorted(marked(mark)):
            out.write(f"{pid} {start}\n")
    return 0


def after(state, mark):
    try:
        with open(state) as source:
            earlier = {tuple(int(v) for v in line.split()) for line in source if line.strip()}
    except FileNotFoundError:
        print(f"no census from the start of the run in {state}", file=sys.stderr)
        return 1
    deadline = time.monotonic() + GRACE
    while True:
        left = {key: text for key, text in marked(mark).items() if key not in earlier}
        if not left or time.monotonic() > deadline:
            break
        time.sleep(0.2)
    if not left:
        print("no process of the tests left behind")
        return 0
    print(f"the tests left {len(left)} process(es) behind:", file=sys.stderr)
    for text in left.values():
        print(f"  {text}", file=sys.stderr)
    for pid, _ in left:
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    print("(ended now)", file=sys.stderr)
    return 1


def main(argv):
    if len(argv) != 4 or argv[1] not in ("before", "after") or "=" not in argv[3]:
        print(__doc__, file=sys.stderr)
        return 64
    return (before if argv[1] == "before" else after)(argv[2], argv[3])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
