"""The numpy side of the checks that recompute rotekar-calc's figures, once: a reading as a
complex number and the relative error a reading may carry. The checks import it, so that no
two of them can come to define these differently.
"""

import functools

import numpy as np


def polar(amplitude, degrees):
    """A reading A at phase φ degrees as A·e^(iφ); texts with a point are read as numbers."""
    return float(amplitude) * np.exp(1j * np.radians(float(degrees)))


@functools.lru_cache(maxsize=None)
def reading_error(accuracy, repeatability=(0.0, 0.0), steps=401):
    """The relative error ε of one reading: the farthest |true − read| / |read| with the true
    value within the instrument's accuracy (A %, B degrees) and a run's repeatability, which
    combine as factors multiply and shifts add (at most 180°): true = read·f,
    f = (1 + a)·e^(ib), |a| ≤ A, |b| ≤ B, on a grid holding the corners; infinite from
    A = 100 %. The reading within the accuracy of the true value, read = true·f, gives the same
    bounds: 1 / f = (1 + a')·e^(−ib) / (1 − A²) with |a'| ≤ A, one common factor that the
    bounds (homogeneous of degree 0 in the readings) do not see."""
    amplitude = ((1 + accuracy[0] / 100) * (1 + repeatability[0] / 100) - 1) * 100
    phase = min(accuracy[1] + repeatability[1], 180)
    if amplitude >= 100:
        return float("inf")
    a = np.linspace(-amplitude / 100, amplitude / 100, steps)[:, None]
    b = np.radians(np.linspace(-phase, phase, steps))[None, :]
    f = (1 + a) * np.exp(1j * b)
    big_a = amplitude / 100
    mapped = (1 / f) * (1 - big_a * big_a)
    assert np.all(np.abs(np.abs(mapped) - 1) <= big_a + 1e-12)
    return float(np.abs(f - 1).max())
