#!/usr/bin/python3
"""What other X clients and a held key do to the windows: the real program under Xvfb and
openbox, one fresh program a case.

    window_faults.py ROTEKAR ARTEFACT_FOLDER

- The window manager's close of the splash window while the calculator runs above it (the
  calculator was opened by F9, whose close of the splash window is still running): the
  splash window stays, the calculator stays usable, and F10 ends the program.
- Another client unmaps or destroys the top of the chain of modal windows (xdotool
  windowunmap, windowclose): the modal run ends as a close would, the window beneath is
  usable again, and the window comes back at its next showing. The calculator gone that way
  ends the program, as its close does.
- The about window or a warning minimised alone, the calculator left on screen beneath it,
  as window managers do that minimise a dialog without its owner (the test does that window
  manager's part, without openbox): the focus that a click gives the calculator brings it
  back, and it takes the keys.
- F1 held down in the about window, and a second F1 while the viewer is being started: one
  press, one viewer; three separate presses in quick succession: three viewers, each press
  asking again. A fake desktop stands in PATH: xdg-mime answers after a delay read from a
  file, xdg-open records each start.
"""

import ctypes
import os
import stat
import subprocess
import sys
import time

import window_sequence as ws
from modal_chain import SETTLE, Chain, end_of_program, to_calculator, viewable
from window_sequence import ABOUT, CALCULATOR, MESSAGE, SPLASH, Failure, log, wait_for


def close_from_window_manager(window):
    ws.run("wmctrl", "-i", "-c", hex(window))


def splash_close_beneath_calculator(program, screen):
    chain = Chain(program)
    to_calculator(chain)
    splash = chain.window(SPLASH)
    for attempt in range(2):
        close_from_window_manager(splash)
        log(f"window manager's close of the splash window ({attempt + 1})")
        chain.check_usable("the window manager's close of the splash window")
        if program.process.poll() is not None:
            raise Failure("the program ended on a close of the splash window beneath")
        if chain.window(SPLASH) != splash or not viewable(splash):
            raise Failure(f"the splash window went away beneath the calculator: "
                          f"{chain.state()}")
    screen.shot("c-splash-kept")
    chain.key("F1", opens=ABOUT)
    chain.key("F10", closes=True)
    log("key F10 in the calculator: the program ends")
    ws.run("xdotool", "key", "F10")
    end_of_program(program)


def take_away(window, how):
    """Another client unmaps ("unmap") or destroys ("destroy") the window."""
    ws.run("xdotool", "windowunmap" if how == "unmap" else "windowclose", str(window))
    log(f"another client: {how} window {window}")


# The program waits this long before it counts an unshown window as taken away (a window
# manager that minimises a window reports that first); a key pressed sooner still goes to the
# modal window the program believes is shown, as it would for a user.
NATIVE_WINDOW_GRACE = 0.5


def program_lets_go(window, how):
    """Waits until the program has ended the modal run of the window taken away: an unmapped
    window is then destroyed by the program itself (its next showing makes a new one); a
    destroyed one leaves no trace, so the grace and a margin for a loaded machine are waited
    out."""
    if how == "unmap":
        wait_for("the program's end of the unmapped window",
                 lambda: subprocess.run(["xwininfo", "-id", str(window)],
                                        capture_output=True).returncode != 0)
    else:
        time.sleep(NATIVE_WINDOW_GRACE + 3 * SETTLE)


def modal_window_taken_away(program, screen):
    chain = Chain(program)
    to_calculator(chain)
    for how in ("unmap", "destroy"):
        chain.key("F1", opens=ABOUT)
        about = chain.window(ABOUT)
        take_away(about, how)
        chain.titles.pop()
        program_lets_go(about, how)
        chain.check_usable(f"the about window's {how}")
    # The about window comes back, with a native window of its own again.
    chain.key("F1", opens=ABOUT)
    screen.shot("d-about-again")
    chain.key("F10", closes=True)
    # The warnings of one reading pass: each one taken away lets the next one come.
    chain.key("F8")
    chain.key("F9", opens=MESSAGE)
    wait_for("the first warning", lambda: program.message_text() == [ws.WARNINGS[0]])
    for index, how in enumerate(("destroy", "unmap"), start=1):
        take_away(chain.window(MESSAGE), how)
        wanted = ws.WARNINGS[index]
        wait_for(f"the warning '{wanted}'", lambda: program.message_text() == [wanted])
        chain.check_usable(f"the message window's {how}")
    screen.shot("d-next-warning")


def calculator_taken_away(how):
    def body(program, screen):
        chain = Chain(program)
        to_calculator(chain)
        take_away(chain.window(CALCULATOR), how)
        log("the calculator gone: the program ends as the calculator's close ends it")
        end_of_program(program)
    return body


class X11:
    """A client of the X server of the test's own, for what xdotool does not do: a window
    manager's marks on a window."""

    def __init__(self):
        self.lib = ctypes.CDLL("libX11.so.6")
        lib = self.lib
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XInternAtom.restype = ctypes.c_ulong
        lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        lib.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                        ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                        ctypes.c_void_p, ctypes.c_int]
        lib.XUnmapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = lib.XOpenDisplay(None)
        if not self.display:
            raise Failure("cannot open the display")

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.lib.XCloseDisplay(self.display)  # sends what was asked

    def atom(self, name):
        return self.lib.XInternAtom(self.display, name, 0)

    def set_atoms(self, window, name, kind, values):
        data = (ctypes.c_long * len(values))(*values)
        self.lib.XChangeProperty(self.display, window, self.atom(name), self.atom(kind), 32, 0,
                                 data, len(values))


def minimise(window):
    """Minimises the window as a window manager does: marked minimised (EWMH
    _NET_WM_STATE_HIDDEN, ICCCM WM_STATE Iconic), then unmapped."""
    with X11() as x11:
        x11.set_atoms(window, b"_NET_WM_STATE", b"ATOM",
                      [x11.atom(b"_NET_WM_STATE_MODAL"), x11.atom(b"_NET_WM_STATE_HIDDEN")])
        x11.set_atoms(window, b"WM_STATE", b"WM_STATE", [3, 0])  # IconicState, no icon
        x11.lib.XUnmapWindow(x11.display, window)


def minimised_top_back_on_click(program, screen):
    """No openbox here: it minimises a dialog together with the windows it belongs to, and
    this is the case of window managers that minimise it alone. The test does their part:
    it minimises the window on top, answers a click on the calculator by giving the
    calculator the focus, and gives the focus to the window a key is meant for (as a window
    manager does when the program asks it to activate that window)."""
    def key(key, title):
        window = program.wait_window(title, active=False)
        ws.run("xdotool", "windowfocus", "--sync", str(window))
        log(f"key {key} in '{title}'")
        ws.run("xdotool", "key", key)

    key("F9", SPLASH)
    calculator = program.wait_window(CALCULATOR, active=False)
    key("F8", CALCULATOR)
    for opener, top in (("F1", ABOUT), ("F9", MESSAGE)):
        key(opener, CALCULATOR)
        window = program.wait_window(top, active=False)
        minimise(window)
        log(f"'{top}' minimised, the calculator left on screen")
        wait_for(f"'{top}' off the screen", lambda: not viewable(window))
        ws.run("xdotool", "windowfocus", str(calculator))
        log("a click on the calculator: the focus to it")
        try:
            wait_for(f"'{top}' back on the screen", lambda: viewable(window))
        except Failure:
            screen.shot(f"e-{'about' if top == ABOUT else 'warning'}-not-back")
            raise
        if top == ABOUT:
            key("F10", ABOUT)
            program.wait_gone(ABOUT)
    screen.shot("e-warning-back")
    wait_for("the first warning", lambda: program.message_text() == [ws.WARNINGS[0]])
    key("Escape", MESSAGE)  # the next warning takes its place: the keys reach the window
    wait_for("the second warning", lambda: program.message_text() == [ws.WARNINGS[1]])


# The fake desktop: an application for PDF that answers after a delay, and an opener that
# records what it was asked to open.
FAKE_MIME = """#!/bin/sh
sleep "$(cat "$(dirname "$0")/delay" 2>/dev/null || echo 0)"
echo viewer.desktop
"""
FAKE_OPEN = """#!/bin/sh
echo "$*" >> "$(dirname "$0")/starts"
"""


def fake_desktop(folder):
    os.makedirs(folder, exist_ok=True)
    for name, text in (("xdg-mime", FAKE_MIME), ("xdg-open", FAKE_OPEN)):
        path = os.path.join(folder, name)
        with open(path, "w") as script:
            script.write(text)
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
    for name in ("starts", "delay"):
        if os.path.exists(os.path.join(folder, name)):
            os.remove(os.path.join(folder, name))


def viewer_starts(folder):
    try:
        with open(os.path.join(folder, "starts")) as starts:
            return len(starts.read().splitlines())
    except FileNotFoundError:
        return 0


# The three separate presses of a burst come this many milliseconds apart: each after the
# start that the one before asked for (the fake desktop answers at once).
BURST_DELAY_MS = 300


def one_press_one_viewer(desktop):
    def set_delay(seconds):
        with open(os.path.join(desktop, "delay"), "w") as delay:
            delay.write(str(seconds))

    def expect_starts(count, what):
        time.sleep(SETTLE)
        seen = viewer_starts(desktop)
        if seen != count:
            raise Failure(f"{what}: {seen} viewers started, expected {count}")
        log(f"{what}: {seen} viewer(s) started in all")

    def body(program, screen):
        chain = Chain(program)
        program.wait_window(SPLASH)
        wait_for("the splash window on top", chain.on_top)
        chain.key("F1", opens=ABOUT)
        set_delay(0)
        log("F1 held for 2 s in the about window")
        ws.run("xdotool", "keydown", "F1")
        time.sleep(2)
        ws.run("xdotool", "keyup", "F1")
        expect_starts(1, "F1 held down")
        set_delay(1.5)
        log("F1, and F1 again 0.5 s later while the viewer is being started")
        ws.run("xdotool", "key", "F1")
        time.sleep(0.5)
        ws.run("xdotool", "key", "F1")
        time.sleep(1.5)
        expect_starts(2, "a second F1 during the start")
        set_delay(0)
        ws.run("xdotool", "key", "F1")
        expect_starts(3, "a later press of its own")
        log(f"three separate presses of F1, {BURST_DELAY_MS} ms apart")
        ws.run("xdotool", "key", "--delay", str(BURST_DELAY_MS), "F1", "F1", "F1")
        expect_starts(6, "three quick presses, each its own request")
        chain.check_usable("the viewer's starts")
        chain.key("F10", closes=True)
        chain.key("F9", opens=CALCULATOR)
        ws.run("xdotool", "key", "F10")
        end_of_program(program)
    return body


def inner(argv):
    rotekar, folder = argv[:2]
    folder = os.path.abspath(folder)
    desktop = os.path.join(folder, "viewer", "desktop")
    fake_desktop(desktop)
    manual_folder = os.path.join(folder, "viewer", "work")
    os.makedirs(manual_folder, exist_ok=True)
    with open(os.path.join(manual_folder, "Rotekar_manual.pdf"), "w") as manual:
        manual.write("%PDF-1.4\n%%EOF\n")
    cases = (
        ("splash", "close of the splash window beneath the calculator",
         splash_close_beneath_calculator, None),
        ("minimised-alone", "a top of the chain minimised alone, back on a click beneath",
         minimised_top_back_on_click, None),
        ("taken-away", "about and message windows unmapped and destroyed",
         modal_window_taken_away, None),
        ("calculator-unmapped", "calculator unmapped", calculator_taken_away("unmap"), None),
        ("calculator-destroyed", "calculator destroyed", calculator_taken_away("destroy"), None),
        ("viewer", "one press, one viewer", one_press_one_viewer(desktop), desktop),
    )
    status = 0
    for name, what, body, path_first in cases:
        log(f"--- {what}")
        result = ws.run_program(rotekar, os.path.join(folder, name), body, path_first,
                                window_manager=body is not minimised_top_back_on_click)
        log(f"--- {what}: {'passed' if result == 0 else 'FAILED'}")
        status |= result
    return status


if __name__ == "__main__":
    sys.exit(ws.main(inner, os.path.abspath(__file__), total_timeout=400, tools=("wmctrl",)))
