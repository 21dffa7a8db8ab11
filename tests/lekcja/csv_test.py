# Every preset's CSV, minimised and maximised, read back with Python's
# float() and compared bit for bit with the rows that model.py works out
# from the search's rules; every field's text is "%.17g" of that value,
# and the trace is the demonstration's format of the same rows.
# Usage: python3 csv_test.py path/to/lekcja
import math
import os
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import model  # noqa: E402

HEADER = "k,moved,a,b,xL,xR,f(xL),f(xR),width,ratio,evaluations"
NUMBERS = ["a", "b", "xL", "xR", "fL", "fR", "width", "ratio"]


def bits(v):
    return struct.pack("<d", v)


def same(text, want):
    """The field reads back as want, bit for bit (NaN as any NaN)."""
    if want is None:
        return text == ""
    got = float(text)
    if math.isnan(want):
        return math.isnan(got) and text == "nan"
    return bits(got) == bits(want) and text == "%.17g" % want


def check(program, name, maximise):
    f, a, b, eps = model.PRESETS[name]
    run = model.golden(f, a, b, eps, sign=-1 if maximise else 1)
    args = [program, "--preset", name, "--csv", "-", "--trace"] + (["--max"] if maximise else [])
    out = subprocess.run(args, check=True, capture_output=True).stdout.decode("ascii")
    assert "\r" not in out, "a CR in the output"
    lines = out.split("\n")
    problems = []
    if lines[0] != HEADER:
        problems.append("header %r" % lines[0])
    rows = lines[1:1 + len(run.rows)]
    for want, line in zip(run.rows, rows):
        fields = line.split(",")
        if len(fields) != 11:
            problems.append("row %d has %d fields: %s" % (want["k"], len(fields), line))
            continue
        if fields[0] != str(want["k"]) or fields[1] != want["moved"] or fields[10] != str(want["evaluations"]):
            problems.append("row %d: %s" % (want["k"], line))
        for column, key in enumerate(NUMBERS, start=2):
            if not same(fields[column], want[key]):
                problems.append("row %d %s: %r, expected %r" % (want["k"], key, fields[column], want[key]))
    # The trace follows the last row; a row too many or too few spoils it.
    trace = "\n".join(lines[1 + len(run.rows):])
    if trace != model.trace(run):
        problems.append("trace %r, expected %r" % (trace[:200], model.trace(run)[:200]))
    return problems


def main():
    program = sys.argv[1]
    failed = False
    for name in model.PRESETS:
        for maximise in (False, True):
            problems = check(program, name, maximise)
            for p in problems[:10]:
                print("%s%s: %s" % (name, " --max" if maximise else "", p))
            failed = failed or bool(problems)
    print("FAILED" if failed else "all presets read back bit for bit")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
