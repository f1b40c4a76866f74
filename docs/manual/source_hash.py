#!/usr/bin/python3
"""The SHA-256 of everything the user manual's PDF is made from: the text, the page layout,
the build scripts, the screenshots and the drawing. make_manual.sh writes it into the PDF's
keywords, and the documentation test compares it with the files, so a PDF that was not
rebuilt after a change is noticed.

    source_hash.py [DOCS_FOLDER]      prints the hash (default: the docs folder of this file)
"""

import hashlib
import os
import sys

KEYWORD = "rotekar-manual-source-sha256"
SOURCES = ["manual/Rotekar_manual.md", "manual/template.html", "manual/manual.css",
           "manual/make_manual.sh", "manual/placement_drawing.py", "manual/sensor_drawing.py"]


def source_files(docs):
    names = os.listdir(os.path.join(docs, "images"))
    pictures = (".png", ".svg")
    images = sorted(os.path.join("images", name) for name in names if name.endswith(pictures))
    return SOURCES + images


def source_hash(docs):
    digest = hashlib.sha256()
    for relative in source_files(docs):
        with open(os.path.join(docs, relative), "rb") as source:
            content = source.read()
        digest.update(relative.encode() + b"\0" + str(len(content)).encode() + b"\0" + content)
    return digest.hexdigest()


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..")
    print(source_hash(folder))
