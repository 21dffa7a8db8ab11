# Prints the expected numbers of the C++ tests from model.py, in C++'s own
# syntax, for pasting into their tables: python3 tests/lekcja/tables.py
import math
import sys

sys.path.insert(0, __file__.rsplit("/", 1)[0])
from model import *  # noqa: E402,F403


def lit(v):
    if v is None:
        return "none"
    if math.isnan(v):
        return "nan"
    if math.isinf(v):
        return "inf" if v > 0 else "-inf"
    return repr(v)


def stop_of(run):
    return {"ok": "StopReason::ok", "not-finite": "StopReason::not_finite"}.get(run.stop, "StopReason::stall")


print("// presets: name, steps, evaluations, final a, final b, ties, first tie, stop, warnings, skipped, "
      "best x, best f, estimate")
for name, (f, a, b, eps) in PRESETS.items():
    run = golden(f, a, b, eps)
    w, skipped = warnings(f, a, b, run)
    end = run.rows[-1]
    best = run.best or (None, None)
    print('{"%s", %d, %d, %s, %s, %d, %d, %s, "%s", %d, %s, %s, %s},' % (
        name, run.steps(), run.evaluations, lit(end["a"]), lit(end["b"]), run.ties, run.first_tie, stop_of(run),
        ", ".join(w), skipped, lit(best[0]), lit(best[1]), lit((end["a"] + end["b"]) / 2)))

print("\n// rows 0 and last: preset, k, moved, a, b, xL, xR, fL, fR, width, ratio, evaluations")
for name, (f, a, b, eps) in PRESETS.items():
    run = golden(f, a, b, eps)
    for r in (run.rows[0], run.rows[-1]) if run.steps() else (run.rows[0],):
        print('{"%s", %d, \'%s\', %s, %s, %s, %s, %s, %s, %s, %s, %d},' % (
            name, r["k"], r["moved"] or "\\0", lit(r["a"]), lit(r["b"]), lit(r["xL"]), lit(r["xR"]),
            lit(r["fL"]), lit(r["fR"]), lit(r["width"]), lit(r["ratio"]), r["evaluations"]))

print("\n// compared: preset, method, steps, evaluations, final a, final b, stop")
for name, (f, a, b, eps) in PRESETS.items():
    for method, run in compared(f, a, b, eps).items():
        end = run.rows[-1]
        print('{"%s", Method::%s, %d, %d, %s, %s, %s},' % (
            name, method.replace("-no-reuse", "_without_reuse"), run.steps(), run.evaluations,
            lit(end["a"]), lit(end["b"]), stop_of(run)))

print("\n// theory: preset, formula steps, L*r^n, Fibonacci N, its width")
for name, (f, a, b, eps) in PRESETS.items():
    run = golden(f, a, b, eps)
    n, w = fibonacci(a, b, eps)
    print('{"%s", %d, %s, %d, %s},' % (name, formula_steps(a, b, eps), lit((b - a) * whole_power(R, run.steps())),
                                        n, lit(w)))

print("\n// the formula's boundary: eps = r^10 on [0, 1]")
eps = R ** 10
for text, f in (("x", lambda x: x), ("-x", lambda x: -x), ("(x-1)^2", lambda x: whole_power(x - 1, 2))):
    run = golden(f, 0.0, 1.0, eps)
    print(text, "eps", lit(eps), "loop", run.steps(), "formula", formula_steps(0.0, 1.0, eps),
          "width", lit(run.rows[-1]["width"]))

print("\n// stalls")
cases = [
    ("(x-2)^2 on [0, 5], eps 1e-20", lambda x: whole_power(x - 2, 2), 0.0, 5.0, 1e-20),
    ("5 on [0, 1], eps 1e-300", lambda x: 5.0, 0.0, 1.0, 1e-300),
    ("x on [1, 1 + 2^-52], eps 1e-300", lambda x: x, 1.0, 1.0 + 2.0 ** -52, 1e-300),
    ("-x on [1e16, 1e16 + 8], eps 1", lambda x: -x, 1e16, 1e16 + 8, 1.0),
]
for text, f, a, b, eps in cases:
    for method, run in compared(f, a, b, eps).items():
        end = run.rows[-1]
        print(text, method, run.stop, "steps", run.steps(), "evaluations", run.evaluations, "ties", run.ties,
              "first", run.first_tie, "[%s, %s]" % (lit(end["a"]), lit(end["b"])))
