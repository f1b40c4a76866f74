"""The simulated rotor of the manual's checks: a rotor with known unbalance and influence
coefficients, what an instrument shows on it, and rotekar-calc's answer for its readings.

Each plane holds an unbalance, a complex number m exp(i s theta), with m in grams, theta the
position on the rotor's angle scale and s = +1 when that scale runs in the sense in which the
phase grows, -1 when it runs against it. The vibration read in plane d is sum over k of
C(d, k) U(k); the instrument shows its modulus and its argument in degrees. Run 1 reads the
rotor as it is; runs 2-4 with the trial weight added in plane 1, 2, 3.
"""

import cmath
import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from oracle import polar  # noqa: E402  (the path is set just above)

CAPTIONS = ["М1, %", "М2, %", "М3, %", "F1,град.", "F2,град.", "F3,град."]


class Job:
    """A rotor with known unbalance and influence coefficients, and how it is measured."""

    def __init__(self, name, coefficients, unbalance, trial_grams, trial_positions, sense,
                 decimal_symbol=",", signed_phase=False):
        self.name = name
        self.C = [[polar(*c) for c in row] for row in coefficients]  # units per gram
        self.unbalance = [polar(m, sense * theta) for m, theta in unbalance]
        self.trial_grams = trial_grams
        self.trial_positions = trial_positions  # degrees on the rotor's scale, per plane
        self.sense = sense
        self.decimal_symbol = decimal_symbol
        self.signed_phase = signed_phase  # the instrument shows -180...180 degrees

    def weight(self, grams, theta):
        return polar(grams, self.sense * theta)

    def vibration(self, unbalance):
        return [sum(self.C[d][k] * unbalance[k] for k in range(3)) for d in range(3)]

    def runs(self):
        yield self.vibration(self.unbalance)
        for plane in range(3):
            u = list(self.unbalance)
            u[plane] += self.weight(self.trial_grams, self.trial_positions[plane])
            yield self.vibration(u)

    def shown_phase(self, v):
        """The phase as the instrument shows it."""
        degrees = math.degrees(cmath.phase(v))  # -180...180
        return degrees if self.signed_phase else degrees % 360.0

    def number(self, value, decimals):
        return f"{value:.{decimals}f}".replace(".", self.decimal_symbol)

    def sheet(self, typed_phase):
        lines = []
        for run in self.runs():
            texts = []
            for v in run:
                texts += [self.number(abs(v), 3), self.number(typed_phase(self.shown_phase(v)), 2)]
            lines.append(";".join(texts))
        return "\n".join(lines) + "\n"


# The rotor's scale numbered in the sense of rotation, angle a. A weight at a passes a fixed
# sensor a/360 of a turn before the once-per-turn mark's point does, so the vibration it
# causes peaks that much earlier: a lag behind the mark shrinks as a grows, a lead grows with
# it. In the model's terms the phase of a lag instrument grows against the scale (sense -1),
# that of a lead instrument along it (+1).
SENSE_OF_INSTRUMENT = {"lag": -1, "lead": +1}


class RotationJob(Job):
    """A job on a rotor whose scale is numbered in the sense of rotation, measured by an
    instrument that shows the phase as a lag or a lead."""

    def __init__(self, name, coefficients, unbalance, trial_grams, trial_positions,
                 instrument, **kwargs):
        super().__init__(name, coefficients, unbalance, trial_grams, trial_positions,
                         SENSE_OF_INSTRUMENT[instrument], **kwargs)
        self.instrument = instrument

    def with_rotation(self):
        """The manual's words: F with rotation for a lag, against it for a lead."""
        return self.instrument == "lag"


def as_typed(phase):
    return phase


def manual_phase(phase):
    """What the manual says to type for a phase shown as -180...180: add 360 to a negative."""
    return phase + 360.0 if phase < 0 else phase


class Failure(Exception):
    pass


def calculate(calc, job, sheet):
    done = subprocess.run([calc, "--decimal-symbol", job.decimal_symbol], input=sheet,
                          capture_output=True, text=True)
    return done.returncode, done.stdout.splitlines()


def results(calc, job, sheet):
    status, lines = calculate(calc, job, sheet)
    if status != 0:
        raise Failure(f"rotekar-calc refused the sheet (status {status}): {lines}\n{sheet}")
    pairs = [line.split("\t") for line in lines]
    if [p[0] for p in pairs] != CAPTIONS:
        raise Failure(f"unexpected output: {lines}")
    values = [float(p[1].replace(job.decimal_symbol, ".")) for p in pairs]
    return values[:3], values[3:]


