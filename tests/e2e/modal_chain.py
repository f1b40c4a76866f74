#!/usr/bin/python3
"""The chain of modal windows against the window manager: the real program under Xvfb and
openbox, handled the way a user handles windows (minimise, lower, close, Alt+F4, Alt+Tab,
activation through the task list) and checked after each action for a usable window on top.

    modal_chain.py ROTEKAR ARTEFACT_FOLDER [SEED [EVENTS]]

Three runs, each with a fresh program: the two known ways of losing the chain (minimising
the calculator over the splash window; minimising the about window over a warning after a
click on the calculator), then a random run of window-manager actions and the program's
own keys from the given seed. "Usable" means: the top of the chain is mapped, stands above
every window beneath it, and has (or, after one activation of any of the program's windows
through the task list, takes) the focus; keys pressed then act in it.
"""

import os
import random
import subprocess
import sys
import time

import window_sequence as ws
from window_sequence import ABOUT, CALCULATOR, MESSAGE, SPLASH, Failure, log, wait_for

SETTLE = 0.4  # seconds for the window manager and the program to act on a request
DEFAULT_SEED = 7
DEFAULT_EVENTS = 40


def program_clients(pid):
    """The program's windows the window manager lists (as a task list shows them, minimised
    ones included): {title: window id}."""
    out = subprocess.run(["wmctrl", "-l", "-p"], capture_output=True, text=True).stdout
    found = {}
    for line in out.splitlines():
        parts = line.split(None, 3)
        if len(parts) >= 3 and parts[2] == str(pid):
            window = int(parts[0], 16)
            found[ws.window_name(window)] = window
    return found


def viewable(window):
    info = subprocess.run(["xwininfo", "-id", str(window)], capture_output=True, text=True)
    return "IsViewable" in info.stdout


def stacking():
    """The managed windows from the bottom to the top."""
    out = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"], capture_output=True,
                         text=True).stdout
    if "#" not in out:
        return []
    return [int(w.strip(), 16) for w in out.split("#", 1)[1].split(",") if w.strip()]


class Chain:
    """The program's windows as a model: the chain of modal windows, the splash at the
    bottom."""

    def __init__(self, program, rng=None):
        self.program = program
        self.titles = [SPLASH]
        self.rng = rng or random.Random(0)
        self.activations = 0

    @property
    def top(self):
        return self.titles[-1]

    def state(self):
        clients = program_clients(self.program.pid)
        active = ws.active_window()
        names = {w: t for t, w in clients.items()}
        order = [names[w] for w in stacking() if w in names]
        return (f"chain {self.titles}; active '{names.get(active, active)}'; "
                f"stacking bottom->top {order}; viewable "
                f"{[t for t, w in clients.items() if viewable(w)]}")

    def on_top(self):
        """True when the top of the chain is mapped, has the focus and stands above the
        windows beneath it."""
        clients = program_clients(self.program.pid)
        top = clients.get(self.top)
        if top is None or not viewable(top) or ws.active_window() != top:
            return False
        order = stacking()
        shown = [clients.get(t) for t in self.titles]
        if any(w is None or w not in order for w in shown):
            return False
        return all(order.index(low) < order.index(high) for low, high in zip(shown, shown[1:])
                   if viewable(low))

    def check_usable(self, what):
        """After `what`: the top of the chain is usable, at once or after the user activates
        one of the program's windows through the task list."""
        time.sleep(SETTLE)
        if self.on_top():
            return
        clients = program_clients(self.program.pid)
        if not clients:
            raise Failure(f"after {what}: the program has no window left ({self.state()})")
        title = self.rng.choice(sorted(clients))
        log(f"after {what}: activating '{title}' through the task list ({self.state()})")
        subprocess.run(["xdotool", "windowactivate", str(clients[title])],
                       capture_output=True)
        self.activations += 1
        try:
            wait_for(f"'{self.top}' usable on top after {what}", self.on_top, timeout=10)
        except Failure as failure:
            raise Failure(f"{failure}: {self.state()}")

    def key(self, key, opens=None, closes=False):
        """Presses a key in the top of the chain; it opens the window `opens` over it, or
        closes the top."""
        log(f"key {key} in '{self.top}'")
        ws.run("xdotool", "key", key)
        if opens:
            self.titles.append(opens)
        elif closes:
            self.titles.pop()
        wait_for(f"'{self.top}' on top after {key}", self.on_top)

    def window(self, title):
        return program_clients(self.program.pid).get(title)


def minimise(window):
    ws.run("xdotool", "windowminimize", str(window))


def to_calculator(chain):
    chain.program.wait_window(SPLASH)
    wait_for("the splash window on top", chain.on_top)
    chain.key("F9", opens=CALCULATOR)


def reproduction_a(program, screen):
    """Minimising the calculator must not leave the splash window alone and dead."""
    chain = Chain(program)
    to_calculator(chain)
    minimise(ws.active_window())
    log("minimised the active window (the calculator)")
    chain.check_usable("minimising the calculator")
    screen.shot("a-after-minimise")
    chain.key("F1", opens=ABOUT)
    chain.key("F10", closes=True)
    log("key F10 in the calculator: the program ends")
    ws.run("xdotool", "key", "F10")
    end_of_program(program)


def reproduction_b(program, screen):
    """Minimising the about window over a warning, after a click on the calculator, must
    leave the warning usable."""
    chain = Chain(program)
    to_calculator(chain)
    chain.key("F8")
    chain.key("F9", opens=MESSAGE)  # the first of 24 warnings
    chain.key("F1", opens=ABOUT)
    x, y, w, h = ws.client_geometry(chain.window(CALCULATOR))
    log("click on the calculator's free corner")
    ws.run("xdotool", "mousemove", str(x + 20), str(y + h - 20), "click", "1")
    chain.check_usable("a click on the calculator")
    minimise(chain.window(ABOUT))
    log("minimised the about window")
    chain.check_usable("minimising the about window")
    screen.shot("b-after-minimise")
    chain.key("F10", closes=True)  # the about window
    wait_for("the first warning", lambda: program.message_text() == [ws.WARNINGS[0]])
    chain.key("Escape")  # the next warning takes its place
    wait_for("the second warning", lambda: program.message_text() == [ws.WARNINGS[1]])


def random_run(seed, events):
    def body(program, screen):
        rng = random.Random(seed)
        chain = Chain(program, rng)
        to_calculator(chain)
        for event in range(events):
            clients = program_clients(program.pid)
            # The program's keys as often as the window manager's actions, so that the
            # chain grows and shrinks under them.
            action = rng.choice(["minimise", "activate", "lower", "close", "alt+F4",
                                 "alt+Tab", "key", "key", "key", "key", "key", "key"])
            title = rng.choice(sorted(clients))
            log(f"event {event}: {action} ('{title}' if it takes a window)")
            if action == "minimise":
                minimise(clients[title])
            elif action == "activate":
                subprocess.run(["xdotool", "windowactivate", str(clients[title])],
                               capture_output=True)
            elif action == "lower":
                subprocess.run(["xdotool", "windowlower", str(clients[title])],
                               capture_output=True)
            elif action == "close":
                # Closing the calculator ends the program, and the splash window leads into
                # the calculator: keep to the windows above them, or to windows beneath the
                # top, which must not close.
                if title == chain.top and title in (SPLASH, CALCULATOR):
                    continue
                ws.run("wmctrl", "-i", "-c", hex(clients[title]))
                if title == chain.top:
                    chain.titles.pop()
            elif action == "alt+F4":
                chain.check_usable(f"event {event}")
                if chain.top in (SPLASH, CALCULATOR):
                    continue
                ws.run("xdotool", "key", "alt+F4")
                chain.titles.pop()
            elif action == "alt+Tab":
                ws.run("xdotool", "key", "alt+Tab")  # Alt's release ends the switching
            elif action == "key":
                chain.check_usable(f"event {event}")
                program_key(chain, rng)
            chain.check_usable(f"event {event} ({action})")
        log(f"{events} events, {chain.activations} activations through the task list; "
            f"chain {chain.titles}")
        screen.shot("random-run-end")
    return body


def program_key(chain, rng):
    """One of the program's own keys in the top of the chain, as the model allows it."""
    top = chain.top
    if top == CALCULATOR:
        if rng.random() < 0.5:
            chain.key("F1", opens=ABOUT)
        else:
            chain.key("F9")  # results: no window
    elif top == ABOUT:
        if MESSAGE not in chain.titles and rng.random() < 0.5:
            chain.key("F1", opens=MESSAGE)  # no manual in the working folder
        else:
            chain.key("F10", closes=True)
    elif top == MESSAGE:
        if ABOUT not in chain.titles and rng.random() < 0.5:
            chain.key("F1", opens=ABOUT)
        else:
            chain.key(rng.choice(["Escape", "F10", "Insert"]), closes=True)


def end_of_program(program):
    code = wait_for("the program to end", lambda: program.process.poll() is not None and
                    (program.process.returncode,))
    if code[0] != 0:
        raise Failure(f"the program ended with status {code[0]}")


def inner(argv):
    rotekar, folder = argv[:2]
    seed = int(argv[2]) if len(argv) > 2 else DEFAULT_SEED
    events = int(argv[3]) if len(argv) > 3 else DEFAULT_EVENTS
    status = 0
    for name, body in (("reproduction A", reproduction_a), ("reproduction B", reproduction_b),
                       (f"random run, seed {seed}, {events} events", random_run(seed, events))):
        log(f"--- {name}")
        result = ws.run_program(rotekar, os.path.join(folder, name.split(",")[0]
                                                      .replace(" ", "-")), body)
        log(f"--- {name}: {'passed' if result == 0 else 'FAILED'}")
        status |= result
    return status


if __name__ == "__main__":
    sys.exit(ws.main(inner, os.path.abspath(__file__), total_timeout=400, tools=("wmctrl",)))
