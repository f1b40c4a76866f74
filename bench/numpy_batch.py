#!/usr/bin/python3
"""A conventional numpy peer of `rotekar-calc --jsonl` without advice, for comparison only.

Reads JSON Lines requests {"fields": {...24 texts...}, "decimal_symbol": ","} from standard
input and answers each with the six result texts as rotekar-calc does:

    {"outcome":"results","results":{"LabelM1":"46,47",...,"LabelF3":"23,24"}}

V(r, d) = A·e^(i·φ) from the texts (the decimal symbol replaced by a point, float()),
T(d, i) = V(i+1, d) − V(1, d), W = T⁻¹·(−V(1)) for every sheet of the batch at once
(numpy.linalg.solve on an N × 3 × 3 stack), mass = 100·|W| and angle = 360° − arg W written
with "%.2f" and the decimal symbol. The sheets go through numpy in batches of 10,000 lines,
so that the memory stays bounded whatever the input's length. Every request must be a valid sheet with a solution: the
peer does none of rotekar-calc's checks, refusals or messages, which only flatters it.
"""
import json
import sys

import numpy as np

FIELDS = [f"Edit{kind}{plane}{run}" for plane in (1, 2, 3) for run in range(4)
          for kind in ("V", "F")]
LABELS = ["LabelM1", "LabelM2", "LabelM3", "LabelF1", "LabelF2", "LabelF3"]


BATCH = 10000


def answer(lines):
    values = np.empty((len(lines), len(FIELDS)))
    symbols = []
    for row, line in enumerate(lines):
        request = json.loads(line)
        symbol = request.get("decimal_symbol", ".")
        symbols.append(symbol)
        fields = request["fields"]
        values[row] = [float(fields[name].replace(symbol, ".")) for name in FIELDS]

    # [sheet, plane, run]
    amplitude = values[:, 0::2].reshape(-1, 3, 4)
    phase = np.radians(values[:, 1::2].reshape(-1, 3, 4))
    v = amplitude * np.exp(1j * phase)
    t = v[:, :, 1:] - v[:, :, :1]
    w = np.linalg.solve(t, -v[:, :, 0:1])[:, :, 0]
    mass = 100.0 * np.abs(w)
    angle = 360.0 - np.mod(np.degrees(np.angle(w)), 360.0)
    figures = np.concatenate([mass, angle], axis=1).tolist()

    out = []
    for symbol, row in zip(symbols, figures):
        texts = {label: f"{x:.2f}".replace(".", symbol) for label, x in zip(LABELS, row)}
        out.append(json.dumps({"outcome": "results", "results": texts}, ensure_ascii=False,
                              separators=(",", ":")))
    sys.stdout.write("\n".join(out) + "\n")


def main():
    batch = []
    for line in sys.stdin.buffer:
        batch.append(line)
        if len(batch) == BATCH:
            answer(batch)
            batch = []
    if batch:
        answer(batch)


if __name__ == "__main__":
    main()
