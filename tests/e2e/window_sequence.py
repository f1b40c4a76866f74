#!/usr/bin/python3
"""The windowed program end to end: the real binary on a real X server, driven with real
key presses, its texts read through the accessibility bus, its colours from screenshots.

    window_sequence.py ROTEKAR ROTEKAR_CALC DEFAULT_SHEET ARTEFACT_FOLDER

Starts Xvfb on a free display, a D-Bus session with the accessibility bus, openbox, and the
program; walks splash -> about -> calculator -> results -> clear -> 24 warnings (with the
about window over the message window) -> end, and checks the exit status.
"""

import os
import shutil
import signal
import subprocess
import sys
import time

TIMEOUT = 30  # seconds for any one wait (the sanitizer build is slow)
TOTAL_TIMEOUT = 160  # seconds for the whole scenario
START = time.monotonic()

SPLASH = "ООО Ротаргис"
ABOUT = "О программе"
CALCULATOR = "Балансировочный калькулятор в 3-х плоскостях"
MESSAGE = "Предупреждение !!!"

BLUE = (0, 0, 255)
GREY = (128, 128, 128)
LIME = (0, 255, 0)
SILVER = (192, 192, 192)

# The calculator's designed layout, shared with the window test.
LAYOUT_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data",
                           "calculator_layout.tsv")


def read_layout(path=LAYOUT_FILE):
    """The fixture's rows, one dict a control, in the fixture's order."""
    with open(path, encoding="utf-8") as source:
        lines = [line.rstrip("\n") for line in source if not line.startswith("#")]
    header = lines[0].split("\t")
    return [dict(zip(header, line.split("\t"))) for line in lines[1:] if line]


LAYOUT = read_layout()


def field_name(control):
    """The accessible name the calculator gives a field: EditV21 -> "Vo2, пуск 2"."""
    kind, plane, run = control[4], control[5], int(control[6]) + 1
    return f"{'Vo' if kind == 'V' else 'Fo'}{plane}, пуск {run}"


def result_names():
    """The result labels' accessible names, from the caption to the left of each value."""
    names = []
    for value in LAYOUT:
        if value["name"].startswith(("LabelM", "LabelF")):
            caption = next(c for c in LAYOUT if c["parent"] == value["parent"] and
                           c["top"] == value["top"] and
                           int(c["left"]) + int(c["width"]) == int(value["left"]))
            names.append(caption["text"].strip())
    return names


DEFAULT_FIELDS = {field_name(c["name"]): c["text"] for c in LAYOUT
                  if c["name"].startswith("Edit")}  # accessible name -> default text
RESULTS = result_names()
# What rotekar-calc prints for the default sheet with ',' (checked against it at run time).
DEFAULT_RESULTS = ["46,47", "126,58", "132,42", "53,39", "183,82", "23,24"]
# The reading pass: plane by plane, run by run, amplitude before phase.
WARNINGS = [f"Неверно задан {kind}{plane}, пуск {run}"
            for plane in (1, 2, 3) for run in (1, 2, 3, 4) for kind in ("Vo", "Fo")]


class Failure(Exception):
    pass


def log(text):
    print(f"[{time.monotonic() - START:6.1f}s] {text}", flush=True)


def wait_for(what, probe, timeout=TIMEOUT, interval=0.1):
    """Polls probe() until it gives a true value; fails after timeout seconds."""
    deadline = time.monotonic() + timeout
    last = None
    while True:
        try:
            last = probe()
        except Exception as error:  # the tree may change under the reader
            last = error
        if last and not isinstance(last, Exception):
            return last
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what} (last seen: {last!r})")
        time.sleep(interval)


def run(*args, **kwargs):
    return subprocess.run(args, check=True, capture_output=True, text=True, **kwargs).stdout


# --- outer level: the X server -----------------------------------------------------------

def start_xvfb():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
         "-nolisten", "tcp", "-noreset"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + TIMEOUT
    while not number.endswith(b"\n"):
        if time.monotonic() > deadline or xvfb.poll() is not None:
            raise Failure("Xvfb did not start")
        chunk = os.read(read_end, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    return xvfb, ":" + number.decode().strip()


def stop(process, name):
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        log(f"{name} did not stop; killing it")
        process.kill()
        process.wait()


def outer(argv, script=os.path.abspath(__file__), total_timeout=TOTAL_TIMEOUT):
    """Runs `script --inner argv` on a fresh X server inside its own D-Bus session."""
    xvfb, display = start_xvfb()
    log(f"Xvfb on {display}")
    session = None
    try:
        env = dict(os.environ, DISPLAY=display)
        env.pop("WAYLAND_DISPLAY", None)
        # Its own process group: whatever the session leaves behind goes with it.
        session = subprocess.Popen(
            ["dbus-run-session", "--", sys.executable, script, "--inner", *argv], env=env,
            start_new_session=True)
        try:
            return session.wait(timeout=total_timeout)
        except subprocess.TimeoutExpired:
            log(f"the scenario took more than {total_timeout} s")
            return 1
    finally:
        if session is not None:
            for sig in (signal.SIGTERM, signal.SIGKILL):
                try:
                    os.killpg(session.pid, sig)
                except ProcessLookupError:
                    break
                time.sleep(0.5)
            session.wait()
        stop(xvfb, "Xvfb")


# --- inner level: inside the D-Bus session --------------------------------------------------

class Screen:
    def __init__(self, folder):
        self.folder = folder

    def shot(self, name):
        path = os.path.join(self.folder, name + ".png")
        run("import", "-window", "root", path)
        from PIL import Image
        with Image.open(path) as image:
            self.image = image.convert("RGB")
        return path

    def pixel(self, x, y):
        return self.image.getpixel((x, y))


def windows_of(pid, name=None):
    """The program's mapped top-level windows, optionally only those with this title."""
    args = ["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", "."]
    found = subprocess.run(args, capture_output=True, text=True).stdout.split()
    # Titles are compared here: xdotool's patterns do not match Cyrillic reliably.
    return [int(w) for w in found if name is None or window_name(w) == name]


def window_name(window):
    result = subprocess.run(["xdotool", "getwindowname", str(window)], capture_output=True,
                            text=True)
    return result.stdout.strip()


def client_geometry(window):
    info = run("xwininfo", "-id", str(window))
    values = {}
    for line in info.splitlines():
        line = line.strip()
        for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
            if line.startswith(key + ":"):
                values[key] = int(line.split(":")[1])
    return (values["Absolute upper-left X"], values["Absolute upper-left Y"], values["Width"],
            values["Height"])


def active_window():
    result = subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True)
    return int(result.stdout.strip()) if result.returncode == 0 and result.stdout.strip() else 0


class Program:
    def __init__(self, process):
        self.process = process
        self.pid = process.pid
        self.app = None

    def visible_titles(self):
        return sorted(window_name(w) for w in windows_of(self.pid))

    def window(self, title):
        found = windows_of(self.pid, title)
        return found[0] if found else None

    def wait_window(self, title, active=True):
        """Waits until the window with this title is mapped and, by default, has the focus."""
        seen = {}

        def probe():
            window = self.window(title)
            seen.update(window=window, active=active_window(), titles=self.visible_titles())
            return window if window and (not active or seen["active"] == window) else None
        try:
            return wait_for(f"the window '{title}'", probe)
        except Failure as failure:
            raise Failure(f"{failure}; seen {seen}")

    def wait_gone(self, title):
        wait_for(f"the window '{title}' to close", lambda: self.window(title) is None)

    def key(self, key, expect_title):
        """Presses a key in the window with this title (which must have the focus)."""
        self.wait_window(expect_title)
        log(f"key {key} in '{expect_title}'")
        run("xdotool", "key", key)

    # Texts, through the accessibility bus.
    def application(self):
        import pyatspi
        if self.app is None:
            def find():
                desktop = pyatspi.Registry.getDesktop(0)
                for i in range(desktop.childCount):
                    app = desktop.getChildAtIndex(i)
                    if app is not None and app.name == "rotekar":
                        return app
                return None
            self.app = wait_for("the program on the accessibility bus", find)
        self.app.clear_cache()
        return self.app

    def texts(self, title):
        """(name, description, text) of every object inside the top-level window `title`."""
        import pyatspi
        app = self.application()
        frames = [app.getChildAtIndex(i) for i in range(app.childCount)]
        frames = [f for f in frames if f is not None and f.name == title and
                  f.getState().contains(pyatspi.STATE_SHOWING)]
        if not frames:
            return None
        found = []

        def walk(node, depth):
            if node is None or depth > 30:
                return
            text = None
            try:
                iface = node.queryText()
                text = iface.getText(0, iface.characterCount)
            except NotImplementedError:
                pass
            found.append((node.name or "", node.description or "", text))
            for i in range(node.childCount):
                walk(node.getChildAtIndex(i), depth + 1)

        walk(frames[0], 0)
        return found

    def extents(self, title):
        """{name: (x, y, width, height)} on the screen of the named objects inside the
        top-level window `title`."""
        import pyatspi
        app = self.application()
        frames = [app.getChildAtIndex(i) for i in range(app.childCount)]
        frames = [f for f in frames if f is not None and f.name == title]
        found = {}

        def walk(node, depth):
            if node is None or depth > 30:
                return
            if node.name:
                try:
                    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                    found.setdefault(node.name, (box.x, box.y, box.width, box.height))
                except NotImplementedError:
                    pass
            for i in range(node.childCount):
                walk(node.getChildAtIndex(i), depth + 1)

        if frames:
            walk(frames[0], 0)
        return found

    def fields(self):
        """The calculator's 24 field texts and six result texts by accessible name."""
        items = self.texts(CALCULATOR) or []
        fields = {name: text for name, _, text in items if name in DEFAULT_FIELDS}
        results = {}
        for name, description, text in items:
            if name in RESULTS:
                results[name] = description or text or ""
        return fields, results

    def wait_calculator(self, what, fields_expected, results_expected):
        def probe():
            fields, results = self.fields()
            self.last = (fields, results)
            return fields == fields_expected and [results.get(r) for r in RESULTS] == \
                results_expected
        try:
            wait_for(what, probe)
        except Failure:
            raise Failure(f"{what}: calculator shows {self.last}")

    def message_text(self):
        items = self.texts(MESSAGE) or []
        return [name for name, _, _ in items if name.startswith("Неверно")]


def check_colours(screen, name, points):
    """Takes screenshots until every (what, x, y, colour) point shows its colour (a window
    just mapped may not be painted yet); keeps the last one as `name`.png."""
    seen = {}

    def probe():
        screen.shot(name)
        seen.clear()
        for what, x, y, colour in points:
            seen[what] = (x, y, screen.pixel(x, y), colour)
        return all(pixel == colour for _, _, pixel, colour in seen.values())
    try:
        wait_for(f"the colours of {name}", probe, interval=0.3)
    except Failure:
        raise Failure(f"{name}: pixels seen (x, y, seen, expected): {seen}")
    log(f"screenshot {name}.png: " +
        ", ".join(f"{what} at ({x}, {y}) = {pixel}" for what, (x, y, pixel, _) in seen.items()))


def check_layout(program, calculator):
    """The fields, result values, buttons and boxes stand where the layout fixture puts them
    (positions in the client area; inside a box, from the box's corner)."""
    cx, cy, _, _ = client_geometry(calculator)
    tops = {c["name"]: c for c in LAYOUT if c["parent"] == "Form1"}
    values = [c["name"] for c in LAYOUT if c["name"].startswith(("LabelM", "LabelF"))]
    expected = {}
    for control in LAYOUT:
        name = control["name"]
        x, y = int(control["left"]), int(control["top"])
        if control["parent"] != "Form1":
            x += int(tops[control["parent"]]["left"])
            y += int(tops[control["parent"]]["top"])
        if name.startswith("Edit"):
            key = field_name(name)
        elif name in values:
            key = RESULTS[values.index(name)]
        elif control["parent"] == "Form1":
            key = control["text"]  # buttons and boxes go by their captions
        else:
            continue
        expected[key] = (cx + x, cy + y, int(control["width"]), int(control["height"]))
    seen = {}

    def probe():
        seen.clear()
        seen.update(program.extents(CALCULATOR))
        return all(seen.get(key) == box for key, box in expected.items())
    try:
        wait_for("the calculator's layout", probe)
    except Failure:
        wrong = {key: (seen.get(key), box) for key, box in expected.items()
                 if seen.get(key) != box}
        raise Failure(f"controls not at their places (seen, expected): {wrong}")
    log(f"{len(expected)} controls of the calculator at their places")


def expected_results(calc, sheet):
    out = run(calc, "--decimal-symbol", ",", sheet)
    texts = [line.split("\t")[-1] for line in out.splitlines()]  # "М1, %<tab>46,47"
    names = [line.split("\t")[0] for line in out.splitlines()]
    if names != RESULTS:
        raise Failure(f"rotekar-calc names the results {names}, expected {RESULTS}")
    if texts != DEFAULT_RESULTS:
        raise Failure(f"rotekar-calc gives {texts}, expected {DEFAULT_RESULTS}")
    return texts


def scenario(program, screen, results):
    pid = program.pid

    # The splash window, alone and centred.
    splash = program.wait_window(SPLASH)
    titles = wait_for("the splash window alone", lambda: program.visible_titles() == [SPLASH])
    x, y, w, h = client_geometry(splash)
    log(f"splash client area {w}x{h} at {x},{y}")
    if (w, h) != (584, 495):
        raise Failure(f"splash client area is {w}x{h}")
    if abs(x + w / 2 - 512) > 20 or abs(y + h / 2 - 384) > 30:
        raise Failure(f"splash window not centred: client area at {x},{y}")
    check_colours(screen, "1-splash", [("bottom band", x + 20, y + 470, BLUE),
                                       ("content area", x + 20, y + 250, BLUE)])
    splash_texts = [name for name, _, _ in program.texts(SPLASH) or []]
    for text in ("Балансировочный калькулятор", "трёхплоскостной", "F9 - Продолжить", "2013"):
        if text not in splash_texts:
            raise Failure(f"splash window does not show '{text}': {splash_texts}")
    del titles

    # F1: the about window over the splash window; F10 back.
    program.key("F1", SPLASH)
    about = program.wait_window(ABOUT)
    ax, ay, aw, ah = client_geometry(about)
    check_colours(screen, "2-about-over-splash", [("about window", ax + 10, ay + ah - 10, BLUE)])
    program.key("F10", ABOUT)
    program.wait_gone(ABOUT)
    program.wait_window(SPLASH)

    # F9: the calculator with the default texts, over the splash window.
    program.key("F9", SPLASH)
    calculator = program.wait_window(CALCULATOR)
    if SPLASH not in program.visible_titles():
        raise Failure("the splash window did not stay beneath the calculator")
    program.wait_calculator("the default texts", DEFAULT_FIELDS, ["н.д."] * 6)
    check_layout(program, calculator)
    cx, cy, cw, ch = client_geometry(calculator)
    check_colours(screen, "3-calculator", [("ground", cx + 3, cy + ch - 3, GREY),
                                           ("run box inside", cx + 258, cy + 58, LIME)])

    # F9: the six results, as rotekar-calc gives them.
    program.key("F9", CALCULATOR)
    program.wait_calculator("the results", DEFAULT_FIELDS, results)
    screen.shot("4-results")
    log(f"results: {results}")

    # F8: everything "н.д.".
    program.key("F8", CALCULATOR)
    cleared = {name: "н.д." for name in DEFAULT_FIELDS}
    program.wait_calculator("the cleared texts", cleared, ["н.д."] * 6)

    # F9: 24 warnings in the pass order, dismissed one by one.
    program.key("F9", CALCULATOR)
    for index, warning in enumerate(WARNINGS):
        message = program.wait_window(MESSAGE)
        wait_for(f"the message '{warning}'", lambda: program.message_text() == [warning])
        if index == 0:
            mx, my, mw, mh = client_geometry(message)
            check_colours(screen, "5-message", [("ground", mx + 3, my + mh - 3, SILVER)])
            # F1 from the message window: the about window over it, and back.
            program.key("F1", MESSAGE)
            program.wait_window(ABOUT)
            screen.shot("6-about-over-message")
            order = program.visible_titles()
            for title in (SPLASH, CALCULATOR, MESSAGE, ABOUT):
                if title not in order:
                    raise Failure(f"'{title}' not on screen with about over message: {order}")
            program.key("F10", ABOUT)
            program.wait_gone(ABOUT)
            program.wait_window(MESSAGE)
            wait_for("the first message again", lambda: program.message_text() == [warning])
        program.key("Return" if index % 2 == 0 else "Escape", MESSAGE)
        if index + 1 < len(WARNINGS):
            nxt = WARNINGS[index + 1]
            wait_for(f"the message '{nxt}'", lambda: program.message_text() == [nxt])
    program.wait_gone(MESSAGE)
    program.wait_calculator("the texts after the warnings", cleared, ["н.д."] * 6)
    log("24 warnings seen in order")

    # The other chain: calculator -> about -> message (no manual in the working folder);
    # F1 there finds the about window already open beneath and opens nothing.
    program.key("F1", CALCULATOR)
    program.wait_window(ABOUT)
    program.key("F1", ABOUT)
    program.wait_window(MESSAGE)
    missing = "Запрашиваемый документ не найден"
    wait_for("the missing-manual message", lambda: missing in
             [name for name, _, _ in program.texts(MESSAGE) or []])
    program.key("F1", MESSAGE)
    time.sleep(0.5)  # give a wrongly opened window the time to appear
    titles = program.visible_titles()
    if titles != sorted([SPLASH, CALCULATOR, ABOUT, MESSAGE]):
        raise Failure(f"windows on screen after F1 over about -> message: {titles}")
    screen.shot("7-message-over-about")
    program.key("Escape", MESSAGE)
    program.wait_gone(MESSAGE)
    program.key("F10", ABOUT)
    program.wait_gone(ABOUT)
    log("calculator -> about -> message and back")

    # F10: the program ends.
    program.key("F10", CALCULATOR)
    code = wait_for("the program to end", lambda: program.process.poll() is not None and
                    (program.process.returncode,))
    if code[0] != 0:
        raise Failure(f"the program ended with status {code[0]}")
    log(f"program {pid} ended with status 0")


def inner(argv):
    rotekar, calc, sheet, folder = argv
    os.makedirs(folder, exist_ok=True)
    results = expected_results(calc, sheet)
    return run_program(rotekar, folder,
                       lambda program, screen: scenario(program, screen, results))


def window_manager_running():
    """The root window names a window manager's check window, and that window exists (a
    window manager stopped before leaves the name behind)."""
    out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True,
                         text=True).stdout
    if "window id" not in out:
        return False
    check = out.split("#")[-1].strip()
    return subprocess.run(["xwininfo", "-id", check], capture_output=True).returncode == 0


def run_program(rotekar, folder, body, path_first=None, window_manager=True):
    """Starts openbox and the program (in folder/work, where no manual lies unless the caller
    put one there), runs body(program, screen), and stops both; 0 when body passed, 1 when it
    raised Failure. path_first: a folder searched before PATH for the programs that rotekar
    starts. window_manager=False: no openbox; the body does the window manager's part."""
    os.makedirs(folder, exist_ok=True)
    work = os.path.join(folder, "work")
    os.makedirs(work, exist_ok=True)
    env = dict(os.environ)
    for name in ("LC_ALL", "LC_NUMERIC", "LANGUAGE", "QT_QPA_PLATFORM"):
        env.pop(name, None)
    env.update(LANG="ru_RU.UTF-8", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", NO_AT_BRIDGE="0",
               XDG_RUNTIME_DIR=os.path.join(folder, "runtime"))
    if path_first:
        env["PATH"] = path_first + os.pathsep + env.get("PATH", "")
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
    os.chmod(env["XDG_RUNTIME_DIR"], 0o700)

    openbox = program_process = None
    logfile = open(os.path.join(folder, "rotekar.log"), "w")
    try:
        if window_manager:
            openbox = subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_for("the window manager", window_manager_running)
        # The accessibility bus must be up before the program looks for it.
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                        "/org/a11y/bus", "org.a11y.Bus.GetAddress"], check=True,
                       capture_output=True, timeout=TIMEOUT)
        os.environ.update(XDG_RUNTIME_DIR=env["XDG_RUNTIME_DIR"])
        program_process = subprocess.Popen([rotekar], cwd=work, env=env, stdout=logfile,
                                           stderr=subprocess.STDOUT)
        log(f"rotekar started, pid {program_process.pid}")
        body(Program(program_process), Screen(folder))
        log("passed")
        return 0
    except Failure as failure:
        log(f"FAILED: {failure}")
        if shutil.which("wmctrl"):
            managed = subprocess.run(["wmctrl", "-l", "-p"], capture_output=True, text=True)
            log(f"windows the window manager lists: {managed.stdout.strip() or managed.stderr}")
        try:
            Screen(folder).shot("failure")
        except Exception:
            pass
        return 1
    finally:
        stop(program_process, "rotekar")
        stop(openbox, "openbox")
        logfile.close()
        with open(os.path.join(folder, "rotekar.log")) as output:
            text = output.read().strip()
            if text:
                log("program output:\n" + text)


def main(inner_main=inner, script=os.path.abspath(__file__), total_timeout=TOTAL_TIMEOUT,
         tools=()):
    for tool in ("Xvfb", "xdotool", "xwininfo", "import", "openbox", "dbus-run-session",
                 *tools):
        if shutil.which(tool) is None:
            print(f"missing tool: {tool}", file=sys.stderr)
            return 1
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    if len(sys.argv) > 1 and sys.argv[1] == "--inner":
        return inner_main(sys.argv[2:])
    return outer(sys.argv[1:], script, total_timeout)


if __name__ == "__main__":
    sys.exit(main())
