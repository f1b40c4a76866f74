#!/usr/bin/python3
"""The manual's screenshot script still works against the program as it is now.

    screenshots_test.py ROTEKAR DOCS_FOLDER OUTPUT_FOLDER

Runs docs/manual/screenshots.py into OUTPUT_FOLDER and compares the pictures it makes with
those committed in DOCS_FOLDER/images: the same names and the same sizes of what the program
draws. The pictures hold the windows' client areas, whose sizes the program fixes; only the
warning keeps the window manager's frame (openbox under Xvfb, as make_manual.sh takes it).
That frame's title bar follows the fonts and theme of the machine, so each side records the
frame it took in frames.json and the sizes are compared without it. (The pixels are not
compared: anti-aliasing follows the machine's font configuration.) Only the PNG pictures are
screenshots; the drawings placement.svg and sensors.svg beside them come from
placement_drawing.py and sensor_drawing.py.
"""

import json
import os
import subprocess
import sys

from PIL import Image


FRAMES = "frames.json"


def client_sizes(folder):
    """Each picture's size without the frame recorded for it."""
    frames = {}
    if os.path.exists(os.path.join(folder, FRAMES)):
        with open(os.path.join(folder, FRAMES), encoding="utf-8") as listing:
            frames = json.load(listing)
    found = {}
    for name in sorted(os.listdir(folder)):
        if name.endswith(".png"):
            left, right, top, bottom = frames.get(name, (0, 0, 0, 0))
            with Image.open(os.path.join(folder, name)) as image:
                found[name] = (image.width - left - right, image.height - top - bottom)
    return found


def main():
    rotekar, docs, output = (os.path.abspath(a) for a in sys.argv[1:4])
    os.makedirs(output, exist_ok=True)
    for name in os.listdir(output):
        os.remove(os.path.join(output, name))
    script = os.path.join(docs, "manual", "screenshots.py")
    done = subprocess.run([sys.executable, script, rotekar, output])
    if done.returncode != 0:
        print(f"FAILED: screenshots.py ended with status {done.returncode}")
        return 1
    made = client_sizes(output)
    committed = client_sizes(os.path.join(docs, "images"))
    print(f"made, without the window manager's frame: {made}")
    if made != committed:
        print(f"FAILED: committed pictures differ in name or size: {committed}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
