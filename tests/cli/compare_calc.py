#!/usr/bin/env python3
"""Two rotekar-calc binaries against each other in JSON Lines mode: the same requests, the
same answers byte for byte and the same exit status. For a change to how requests are read or
answers written that must leave every answer as it was.

    compare_calc.py REFERENCE CANDIDATE [--seed N] [--count N]

The requests are the job past the first correction (check run, rotor, fitted pieces, trim
requests with run_1 and a stored influence table, the job's texts) as the cli tests send them,
and seeded random variations of them: members present or absent, in any order or given twice,
values of the wrong type or shape, faults nested inside them, numbers at the edges of the
double range and whole numbers beyond 64 bits, texts that are not numbers.
"""

import argparse
import json
import random
import subprocess
import sys

# The default sheet (tests/data/default.sheet): a line per run, Vo1;Fo1;Vo2;Fo2;Vo3;Fo3.
SHEET = [
    ["7,2", "238", "13,5", "296", "3,5", "128"],
    ["4,9", "114", "9,2", "347", "2,7", "251"],
    ["4,0", "79", "12,0", "292", "6,3", "396"],
    ["8,2", "123", "9,7", "231", "9,5", "43"],
]
RUN_NAMES = ["Vo1", "Fo1", "Vo2", "Fo2", "Vo3", "Fo3"]


class Raw:
    """JSON text written as it is (a number spelled exactly, a repeated key)."""

    def __init__(self, text):
        self.text = text


class Pairs:
    """An object as a list of (key, value), so that a key may come twice."""

    def __init__(self, pairs):
        self.pairs = pairs


def dump(value):
    if isinstance(value, Raw):
        return value.text
    if isinstance(value, Pairs):
        return "{" + ",".join(json.dumps(k) + ":" + dump(v) for k, v in value.pairs) + "}"
    if isinstance(value, dict):
        return dump(Pairs(list(value.items())))
    if isinstance(value, list):
        return "[" + ",".join(dump(v) for v in value) + "]"
    return json.dumps(value, ensure_ascii=False)


def fields(sheet, symbol=","):
    out = {}
    for run in range(4):
        for column in range(6):
            sensor, kind = column // 2 + 1, "VF"[column % 2]
            out[f"Edit{kind}{sensor}{run}"] = sheet[run][column].replace(",", symbol)
    return out


def run_texts(values):
    return dict(zip(RUN_NAMES, values))


CHECK_RUN = run_texts(["1,1", "40", "0,9", "200", "0,5", "300"])
RUN_ONE = run_texts(SHEET[0])
ROTOR = {"mass_kg": 500, "speed_rpm": 1500, "grade_mm_s": 6.3, "radius_mm": [250, 250, 250]}
FITTED = [{"plane": 1, "grams": 12.5, "angle_degrees": 40},
          {"plane": 2, "grams": 3, "angle_degrees": 200.5},
          {"plane": 3, "grams": 0, "angle_degrees": -10}]
JOB = {"machine": "Дымосос ДН-15", "place": "цех 2", "notes": "after \"repair\""}

NUMBERS = ["0", "-0", "-0.0", "1", "3", "4", "-1", "1.0", "2.5", "1e308", "-1e308", "1.7976931348623157e308",
           "5e-324", "1e-400", "2.2250738585072014e-308", "123456789012345678901234567890",
           "-123456789012345678901234567890", "18446744073709551615", "9223372036854775807",
           "9223372036854775808", "-9223372036854775808", "-9223372036854775809", "1e400",
           "0.1", "1E2", "100000000000000000000", "3.0000000000000004", "2.9999999999999996"]
TEXTS = ["", " ", "abc", "1,1", "1.1", "-5", "1e5", "∞", "NaN", "0", "12,5 ", "٣", "1;2",
         "\u0000", "\"", "x" * 80, "é" * 40, "\ud7ff", "1,1,1"]
WRONG = [None, True, False, 0, 1.5, "text", [], {}, [1, 2, 3], {"a": 1}, Raw("1e308"), Raw("-0")]


def random_value(rng, depth=0):
    choice = rng.randrange(6)
    if choice == 0:
        return Raw(rng.choice(NUMBERS))
    if choice == 1:
        return rng.choice(TEXTS)
    if choice == 2 and depth < 1:
        return [random_value(rng, depth + 1) for _ in range(rng.randrange(5))]
    if choice == 3 and depth < 1:
        return {rng.choice(["a", "plane", "Vo1", "unit"]): random_value(rng, depth + 1)}
    return rng.choice(WRONG)


def mutate_object(rng, obj, known_keys):
    """A dict (or list of pairs) with a fault or an oddity inside, or unchanged."""
    pairs = list(obj.items())
    for _ in range(rng.randrange(1, 4)):
        action = rng.randrange(8)
        if action == 0 and pairs:  # drop a member
            pairs.pop(rng.randrange(len(pairs)))
        elif action == 1:  # an unknown key
            pairs.insert(rng.randrange(len(pairs) + 1),
                         (rng.choice(["zz", "Vo4", "mass", "A", "\u00e9", "x" * 70, "", "Plane"]),
                          random_value(rng)))
        elif action == 2 and pairs:  # a value of another type or at an edge
            i = rng.randrange(len(pairs))
            pairs[i] = (pairs[i][0], random_value(rng))
        elif action == 3 and pairs:  # a key given twice, either value last
            i = rng.randrange(len(pairs))
            other = random_value(rng) if rng.random() < 0.5 else pairs[i][1]
            pairs.insert(rng.randrange(len(pairs) + 1), (pairs[i][0], other))
        elif action == 4:  # a known key added again with any value
            pairs.append((rng.choice(known_keys), random_value(rng)))
        elif action == 5 and pairs:  # a nested array/object changed inside
            i = rng.randrange(len(pairs))
            value = pairs[i][1]
            if isinstance(value, list) and value:
                value = list(value)
                j = rng.randrange(len(value))
                value[j] = random_value(rng) if rng.random() < 0.7 else Raw(rng.choice(NUMBERS))
                if rng.random() < 0.3:
                    value.append(Raw(rng.choice(NUMBERS)))
                pairs[i] = (pairs[i][0], value)
            elif isinstance(value, str):
                pairs[i] = (pairs[i][0], rng.choice(TEXTS))
            elif isinstance(value, (int, float)):
                pairs[i] = (pairs[i][0], Raw(rng.choice(NUMBERS)))
        rng.shuffle(pairs) if rng.random() < 0.3 else None
    return Pairs(pairs)


def mutate(rng, name, value):
    r = rng.random()
    if r < 0.7:
        return value
    if r < 0.76:
        return random_value(rng)
    if name == "fitted":
        pieces = list(value)
        for _ in range(rng.randrange(1, 3)):
            action = rng.randrange(4)
            if action == 0 and pieces:
                pieces.pop(rng.randrange(len(pieces)))
            elif action == 1:
                pieces.append(random_value(rng))
            elif pieces:
                i = rng.randrange(len(pieces))
                if isinstance(pieces[i], dict):
                    pieces[i] = mutate_object(rng, pieces[i], ["plane", "grams", "angle_degrees"])
        return pieces
    if isinstance(value, dict):
        known = {"rotor": ["mass_kg", "speed_rpm", "grade_mm_s", "radius_mm", "plane_shares"],
                 "influence_table": ["unit", "trial_mass", "amplitude", "phase_degrees"],
                 "job": ["machine", "place", "customer", "technician", "date", "notes"]}
        obj = dict(value)
        if name == "rotor" and rng.random() < 0.3:
            obj["plane_shares"] = rng.choice([[1, 2, 3], [0, 0, 0], [1, -1, 1], [1, 2], Raw("[1e308,1e308,1e308]")])
        if name == "influence_table" and rng.random() < 0.2:
            obj["unit"] = rng.choice(["gram", "percent_of_trial_weight", "Gram", 1])
        return mutate_object(rng, obj, known.get(name, RUN_NAMES))
    return random_value(rng)


def base_requests(table_gram, table_percent):
    full = {"fields": fields(SHEET), "decimal_symbol": ",", "trial_mass": 20,
            "check_run": CHECK_RUN, "rotor": ROTOR, "fitted": FITTED, "job": JOB}
    yield full
    yield {k: v for k, v in full.items() if k not in ("rotor", "fitted")}
    yield {k: v for k, v in full.items() if k != "trial_mass" and k not in ("rotor", "fitted")}
    yield {**full, "check_run": run_texts(["1,1", "40", "-0,9", "200", "x", "300"])}
    yield {**full, "fields": fields([["0"] * 6] * 4)}  # no correction: the check is not judged
    yield {**full, "fields": fields(SHEET, "."), "decimal_symbol": "."}
    yield {"fields": fields(SHEET), "decimal_symbol": ",", "advice": True, "trial_mass": [10, 20, 30]}
    for table in (table_gram, table_percent):
        trim = {"run_1": RUN_ONE, "influence_table": table, "decimal_symbol": ","}
        yield trim
        yield {**trim, "check_run": CHECK_RUN}
        yield {**trim, "check_run": CHECK_RUN, "rotor": ROTOR, "fitted": FITTED, "job": JOB}
        yield {**trim, "run_1": run_texts(["7,2", "238", "-13,5", "296", "3,5", "a"])}
        yield {**trim, "fields": fields(SHEET)}
    yield {"run_1": RUN_ONE, "decimal_symbol": ","}
    yield {"influence_table": table_gram, "fields": fields(SHEET), "decimal_symbol": ","}


def figure(rng, low, high):
    return Raw(repr(rng.uniform(low, high))) if rng.random() < 0.7 else rng.randint(int(low), int(high))


def text_figure(rng, low, high):
    return f"{rng.uniform(low, high):.{rng.randrange(4)}f}".replace(".", ",")


def valid_variation(rng, bases):
    """A request that stays well formed, with other figures: the answers' numbers vary."""
    request = dict(rng.choice(bases))
    for name in ("check_run", "run_1"):
        if name in request:
            request[name] = run_texts([text_figure(rng, 0.05, 20) if i % 2 == 0 else
                                       text_figure(rng, -360, 720) for i in range(6)])
    if "rotor" in request:
        request["rotor"] = {"mass_kg": figure(rng, 1, 5000), "speed_rpm": figure(rng, 100, 30000),
                            "grade_mm_s": figure(rng, 0.1, 40),
                            "radius_mm": [figure(rng, 10, 900) for _ in range(3)]}
        if rng.random() < 0.5:
            request["rotor"]["plane_shares"] = [figure(rng, 0, 5) for _ in range(2)] + [1]
    if "fitted" in request:
        request["fitted"] = [{"plane": rng.randint(1, 3), "grams": figure(rng, 0, 60),
                              "angle_degrees": figure(rng, -720, 720)}
                             for _ in range(rng.randrange(5))]
    if "influence_table" in request:
        table = dict(request["influence_table"])
        table["amplitude"] = [a * rng.uniform(0.5, 2) for a in table["amplitude"]]
        table["phase_degrees"] = [p + rng.uniform(-90, 90) for p in table["phase_degrees"]]
        request["influence_table"] = table
    pairs = list(request.items())
    rng.shuffle(pairs)
    return dump(Pairs(pairs))


def variation(rng, bases):
    if rng.random() < 0.3:
        return valid_variation(rng, bases)
    request = dict(rng.choice(bases))
    members = ["fields", "decimal_symbol", "trial_mass", "advice", "check_run", "rotor", "fitted",
               "run_1", "influence_table", "job"]
    pairs = []
    for name in members:
        if name in request:
            if rng.random() < 0.1:
                continue
            value = request[name]
            if name in ("check_run", "rotor", "fitted", "run_1", "influence_table", "job"):
                value = mutate(rng, name, value)
            pairs.append((name, value))
        elif rng.random() < 0.05:
            pairs.append((name, dict(rng.choice(bases)).get(name, random_value(rng))))
    rng.shuffle(pairs)
    if pairs and rng.random() < 0.05:
        pairs.append(rng.choice(pairs))
    return dump(Pairs(pairs))


def run(binary, args, lines):
    text = "".join(line + "\n" for line in lines).encode()
    done = subprocess.run([binary, "--jsonl", *args], input=text, capture_output=True, timeout=300)
    return done.returncode, done.stdout, done.stderr


def stored_tables(binary):
    tables = []
    for trial_mass in (20, None):
        request = {"fields": fields(SHEET), "decimal_symbol": ",", "advice": True}
        if trial_mass:
            request["trial_mass"] = trial_mass
        _, out, _ = run(binary, [], [dump(request)])
        tables.append(json.loads(out)["advice"]["influence_table"])
    return tables


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("reference")
    parser.add_argument("candidate")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--count", type=int, default=3000)
    options = parser.parse_args()
    rng = random.Random(options.seed)

    bases = list(base_requests(*stored_tables(options.reference)))
    lines = [dump(b) for b in bases] + [variation(rng, bases) for _ in range(options.count)]
    batches, start = [], 0
    while start < len(lines):  # batches of many sizes, so that the exit status is compared often
        size = rng.choice([1, 1, 2, 5, 20, 100])
        batches.append(lines[start:start + size])
        start += size
    argument_sets = [[], ["--trial-mass", "20"], ["--decimal-symbol", "."], ["--positions", "8"]]
    failures, answers, kinds, messages = 0, 0, {}, set()
    for batch in batches:
        args = rng.choice(argument_sets)
        ref = run(options.reference, args, batch)
        got = run(options.candidate, args, batch)
        answers += len(batch)
        for answer in ref[1].splitlines():
            outcome = json.loads(answer)
            kind = outcome["outcome"]
            if kind == "results" and "check" in outcome:
                kind += "+check:" + outcome["check"]["outcome"]
            kinds[kind] = kinds.get(kind, 0) + 1
            if kind == "input_error":
                messages.add(outcome["message"])
        if ref != got:
            failures += 1
            if failures <= 5:
                print(f"differs for {args}: exit {ref[0]} against {got[0]}", file=sys.stderr)
                for line, a, b in zip(batch, ref[1].splitlines(), got[1].splitlines()):
                    if a != b:
                        print(f"  request {line[:400]}\n  reference {a[:400]!r}\n"
                              f"  candidate {b[:400]!r}", file=sys.stderr)
                        break
    print(f"{answers} requests in {len(batches)} batches, {failures} batches differ; answers: "
          + ", ".join(f"{k} {v}" for k, v in sorted(kinds.items()))
          + f"; {len(messages)} different input_error messages")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
