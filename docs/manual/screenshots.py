#!/usr/bin/python3
"""Screenshots of the real program for the user manual and the README.

    screenshots.py ROTEKAR OUTPUT_FOLDER

Runs the program under Xvfb with openbox (the same set-up as the end-to-end test, whose
helpers it uses), drives it with real key presses and saves each window's client area: what
the program draws, without the window manager's frame, whose title bar follows the fonts and
theme of the machine that takes the pictures:

    splash.png          the splash window
    about.png           the about window
    calculator-start.png the calculator as it opens: the default readings, no results yet
    calculator.png      the calculator after F9 on the default readings
    calculator-run1.png ... calculator-run4.png
                        the box of one run, cut from the calculator as it opens
    calculator-result.png
                        the result box, cut from the calculator after F9
    warning.png         the message window after "7.2" typed where a comma is expected,
                        with the window manager's frame and title bar: the manual shows
                        the dialog as the technician meets it, caption included
    frames.json         the frame (left, right, top, bottom, in pixels) around each picture
                        taken with one: its size follows the window manager's theme and
                        fonts, so a check of the pictures' sizes takes it off first

The boxes' places are read from the window through the accessibility bus.
"""

import json
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))

import window_sequence as e2e  # noqa: E402  (the path is set just above)

# Beside the pictures: the window manager's frame around those taken with it.
FRAMES = "frames.json"

# The boxes cut from the calculator picture, by caption.
RUN_BOXES = {
    "calculator-run1": "Пуск 1 (без груза)",
    "calculator-run2": "Пуск 2 (Груз в плоскости 1)",
    "calculator-run3": "Пуск 3 (Груз в плоскости 2)",
    "calculator-run4": "Пуск 4 (Груз в плоскости 3)",
}
RESULT_BOX = ("calculator-result", "Результат")
BOX_SIZE = (785, 100)  # every box of the calculator has this size
# The boxes stand 6 pixels apart: half of that around a cut keeps the neighbours out.
MARGIN = 3


def stable_root_shot(path):
    """A screenshot of the whole screen once two in a row are the same (painting is over)."""
    from PIL import Image, ImageChops
    previous = None

    def probe():
        nonlocal previous
        e2e.run("import", "-window", "root", path)
        with Image.open(path) as image:
            current = image.convert("RGB")
        same = previous is not None and ImageChops.difference(previous, current).getbbox() is None
        previous = current
        return current if same else None
    return e2e.wait_for("a still screen", probe, interval=0.4)


class Shooter:
    def __init__(self, program, folder, scratch):
        self.program = program
        self.folder = folder
        self.scratch = scratch
        self.frames = {}

    def window(self, title, name, frame=False):
        """Saves the client area of the window with this title (with `frame`, the window
        manager's frame around it as well); returns the picture and the screen position of
        its top-left corner."""
        window = self.program.wait_window(title)
        time.sleep(0.3)
        x, y, w, h = e2e.client_geometry(window)
        screen = stable_root_shot(os.path.join(self.scratch, "screen.png"))
        left, right, top, bottom = frame_extents(window) if frame else (0, 0, 0, 0)
        box = (x - left, y - top, x + w + right, y + h + bottom)
        picture = screen.crop(box)
        self.save(picture, name)
        if frame:
            self.frames[name + ".png"] = [left, right, top, bottom]
            self.save_frames()
        return picture, (box[0], box[1])

    def save_frames(self):
        path = os.path.join(self.folder, FRAMES)
        with open(path, "w", encoding="utf-8") as listing:
            json.dump(self.frames, listing, indent=1, sort_keys=True)
            listing.write("\n")

    def save(self, picture, name):
        path = os.path.join(self.folder, name + ".png")
        picture.save(path, optimize=True)
        e2e.log(f"{path}: {picture.width}x{picture.height}")


def frame_extents(window):
    """The frame the window manager draws around the window: left, right, top, bottom."""
    found = e2e.run("xprop", "-id", str(window), "_NET_FRAME_EXTENTS")
    if "=" not in found:
        raise e2e.Failure(f"the window manager gives no frame extents: {found.strip()}")
    values = [int(v) for v in found.split("=", 1)[1].split(",")]
    if len(values) != 4:
        raise e2e.Failure(f"frame extents not understood: {found.strip()}")
    return tuple(values)


def box_extents(program, caption):
    """Screen rectangle (x, y, width, height) of the calculator's box with this caption."""
    import pyatspi
    app = program.application()
    found = []

    def walk(node, depth):
        if node is None or depth > 30 or found:
            return
        if node.name == caption and node.getRole() != pyatspi.ROLE_FRAME:
            extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            found.append((extents.x, extents.y, extents.width, extents.height))
            return
        for i in range(node.childCount):
            walk(node.getChildAtIndex(i), depth + 1)

    for i in range(app.childCount):
        frame = app.getChildAtIndex(i)
        if frame is not None and frame.name == e2e.CALCULATOR:
            walk(frame, 0)
    if not found:
        raise e2e.Failure(f"no box '{caption}' on the accessibility bus")
    x, y, w, h = found[0]
    if (w, h) != BOX_SIZE:
        raise e2e.Failure(f"box '{caption}' is {w}x{h}, expected {BOX_SIZE}")
    return found[0]


def cut(picture, origin, extents):
    """The part of a window's picture that shows the box at these screen extents."""
    x, y, w, h = extents
    x -= origin[0]
    y -= origin[1]
    return picture.crop((x - MARGIN, y - MARGIN, x + w + MARGIN, y + h + MARGIN))


def scenario(program, shooter):
    program.wait_window(e2e.SPLASH)
    shooter.window(e2e.SPLASH, "splash")

    program.key("F1", e2e.SPLASH)
    shooter.window(e2e.ABOUT, "about")
    program.key("F10", e2e.ABOUT)
    program.wait_gone(e2e.ABOUT)

    program.key("F9", e2e.SPLASH)
    program.wait_window(e2e.CALCULATOR)
    program.wait_calculator("the default texts", e2e.DEFAULT_FIELDS, ["н.д."] * 6)
    picture, origin = shooter.window(e2e.CALCULATOR, "calculator-start")
    for name, caption in RUN_BOXES.items():
        shooter.save(cut(picture, origin, box_extents(program, caption)), name)
    program.key("F9", e2e.CALCULATOR)
    program.wait_calculator("the results", e2e.DEFAULT_FIELDS, e2e.DEFAULT_RESULTS)
    picture, origin = shooter.window(e2e.CALCULATOR, "calculator")
    name, caption = RESULT_BOX
    shooter.save(cut(picture, origin, box_extents(program, caption)), name)

    # A point where the regional settings want a comma: the commonest warning.
    program.key("Tab", e2e.CALCULATOR)  # from "F9 - Расчёт" into Vo1 of run 1, emptied
    e2e.run("xdotool", "type", "--delay", "100", "7.2")
    program.key("F9", e2e.CALCULATOR)
    program.wait_window(e2e.MESSAGE)
    e2e.wait_for("the warning", lambda: program.message_text() == ["Неверно задан Vo1, пуск 1"])
    shooter.window(e2e.MESSAGE, "warning", frame=True)
    program.key("Escape", e2e.MESSAGE)
    program.wait_gone(e2e.MESSAGE)

    program.key("F10", e2e.CALCULATOR)
    e2e.wait_for("the program to end", lambda: program.process.poll() is not None)


def inner(argv):
    import tempfile
    rotekar, folder = (os.path.abspath(a) for a in argv)
    os.makedirs(folder, exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch:
        env = dict(os.environ)
        for name in ("LC_ALL", "LC_NUMERIC", "LANGUAGE", "QT_QPA_PLATFORM"):
            env.pop(name, None)
        env.update(LANG="ru_RU.UTF-8", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", NO_AT_BRIDGE="0",
                   XDG_RUNTIME_DIR=os.path.join(scratch, "runtime"))
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
        openbox = process = None
        try:
            openbox = subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            e2e.wait_for("the window manager", lambda: subprocess.run(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True,
                text=True).stdout.find("window id") >= 0)
            subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                            "/org/a11y/bus", "org.a11y.Bus.GetAddress"], check=True,
                           capture_output=True, timeout=e2e.TIMEOUT)
            os.environ.update(XDG_RUNTIME_DIR=env["XDG_RUNTIME_DIR"])
            process = subprocess.Popen([rotekar], cwd=scratch, env=env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            program = e2e.Program(process)
            scenario(program, Shooter(program, folder, scratch))
            return 0
        except e2e.Failure as failure:
            e2e.log(f"FAILED: {failure}")
            return 1
        finally:
            e2e.stop(process, "rotekar")
            e2e.stop(openbox, "openbox")


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--inner":
        return inner(sys.argv[2:])
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 64
    # The end-to-end test's outer level: a fresh X server and a D-Bus session of its own,
    # whose processes all end with the script, also when it times out.
    return e2e.outer(sys.argv[1:], os.path.abspath(__file__), e2e.TOTAL_TIMEOUT)


if __name__ == "__main__":
    sys.exit(main())
