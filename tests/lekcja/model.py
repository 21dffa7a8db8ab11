# The lesson's searches worked out again in Python, straight from their
# rules, as the independent source of the tests' expected numbers: Python's
# floats are IEEE 754 doubles, and every formula below keeps the order of
# operations the rules give. tables.py prints what the C++ tests paste;
# csv_test.py compares the program's CSV with these rows bit for bit.
import math

R = 0.6180339887498949
assert R == (math.sqrt(5) - 1) / 2


def whole_power(x, n):
    """x^n for a whole n, by repeated squaring (x^-n is 1/x^n)."""
    m, result, base = abs(n), 1.0, x
    while True:
        if m & 1:
            result = result * base
        m >>= 1
        if not m:
            break
        base = base * base
    return 1.0 / result if n < 0 else result


def log_or_nan(x):
    if x > 0:
        return math.log(x)
    return -math.inf if x == 0 else math.nan


def div(p, q):
    if q == 0:
        return math.nan if p == 0 or math.isnan(p) else math.copysign(math.inf, p) * math.copysign(1, q)
    return p / q


def sqrt_or_nan(x):
    return math.sqrt(x) if x >= 0 else math.nan


def times(p, q):
    # Python's 0 * -inf is nan, as in C.
    return p * q


# The presets: f written out with the parser's order of operations.
PRESETS = {
    "demo": (lambda x: 130 * math.sin(x / -180), 230.0, 500.0, 10.0),
    "parabola": (lambda x: whole_power(x - 2, 2), 0.0, 5.0, 1e-3),
    "two-minima": (lambda x: (whole_power(x, 4) - 4 * whole_power(x, 2)) + x, -2.0, 3.0, 1e-6),
    "offset": (lambda x: whole_power(x - 2, 2) + 1, 0.0, 5.0, 1e-8),
    "flat": (lambda x: 5.0, 0.0, 1.0, 1e-3),
    "xlogx": (lambda x: times(x, log_or_nan(x)), 0.0, 2.0, 1e-6),
    "sqrt": (lambda x: sqrt_or_nan(x), -4.0, 1.0, 1e-3),
    "pole": (lambda x: div(1.0, x), -1.0, 2.0, 1e-6),
}
POLYNOMIAL = ["parabola", "two-minima", "offset", "flat", "pole"]


class Run:
    def __init__(self):
        self.rows = []      # dicts: k moved a b xL xR fL fR width ratio evaluations
        self.evaluations = 0
        self.ties = 0
        self.first_tie = 0
        self.stop = "ok"    # ok, stall (out-of-order or no-shrink), not-finite
        self.stop_x = self.stop_value = None
        self.best = None    # (x, f)

    def steps(self):
        return len(self.rows) - 1


def _evaluate(run, f, sign, x):
    v = f(x)
    run.evaluations += 1
    if not math.isfinite(v):
        run.stop, run.stop_x, run.stop_value = "not-finite", x, v
        return v, False
    if run.best is None or sign * v < sign * run.best[1]:
        run.best = (x, v)
    return v, True


def _row(k, moved, a, b, xL, xR, fL, fR, width, ratio):
    return dict(k=k, moved=moved, a=a, b=b, xL=xL, xR=xR, fL=fL, fR=fR, width=width, ratio=ratio,
                evaluations=None)


def _ordered(r):
    return r["a"] < r["xL"] < r["xR"] < r["b"]


def golden(f, a, b, eps, sign=1, reuse=True):
    """The golden-section search; without reuse both points are evaluated
    at every step, but the carried one still keeps its x."""
    run = Run()
    row = _row(0, "", a, b, b - (b - a) * R, (b - a) * R + a, None, None, b - a, None)
    run.rows.append(row)
    if not _ordered(row):
        run.stop = "stall-out-of-order"
    while run.stop == "ok" and row["width"] > eps:
        for fk, xk in (("fL", "xL"), ("fR", "xR")):
            if row[fk] is None:
                row[fk], ok = _evaluate(run, f, sign, row[xk])
                if not ok:
                    row["evaluations"] = run.evaluations
                    break
        if run.stop != "ok":
            break
        row["evaluations"] = run.evaluations
        k = row["k"] + 1
        if sign * row["fR"] > sign * row["fL"]:
            nb = row["xR"]
            new = _row(k, "b", row["a"], nb, nb - (nb - row["a"]) * R, row["xL"], None,
                       row["fL"] if reuse else None, nb - row["a"], None)
        else:
            if sign * row["fR"] == sign * row["fL"]:
                run.ties += 1
                run.first_tie = run.first_tie or k
            na = row["xL"]
            new = _row(k, "a", na, row["b"], row["xR"], (row["b"] - na) * R + na,
                       row["fR"] if reuse else None, None, row["b"] - na, None)
        new["ratio"] = new["width"] / row["width"]
        new["evaluations"] = run.evaluations
        run.rows.append(new)
        if not _ordered(new):
            run.stop = "stall-out-of-order"
        elif not new["width"] < row["width"]:
            run.stop = "stall-no-shrink"
        row = new
    if row["evaluations"] is None:
        row["evaluations"] = run.evaluations
    return run


def two_point(f, a, b, eps, points, sign=1):
    """A search whose two points both come anew from the interval."""
    run = Run()
    x1, x2 = points(a, b)
    row = _row(0, "", a, b, x1, x2, None, None, b - a, None)
    run.rows.append(row)
    if not _ordered(row):
        run.stop = "stall-out-of-order"
    while run.stop == "ok" and row["width"] > eps:
        for fk, xk in (("fL", "xL"), ("fR", "xR")):
            row[fk], ok = _evaluate(run, f, sign, row[xk])
            if not ok:
                break
        row["evaluations"] = run.evaluations
        if run.stop != "ok":
            break
        k = row["k"] + 1
        if sign * row["fR"] > sign * row["fL"]:
            na, nb, moved = row["a"], row["xR"], "b"
        else:
            if sign * row["fR"] == sign * row["fL"]:
                run.ties += 1
                run.first_tie = run.first_tie or k
            na, nb, moved = row["xL"], row["b"], "a"
        x1, x2 = points(na, nb)
        new = _row(k, moved, na, nb, x1, x2, None, None, nb - na, None)
        new["ratio"] = new["width"] / row["width"]
        new["evaluations"] = run.evaluations
        run.rows.append(new)
        if not _ordered(new):
            run.stop = "stall-out-of-order"
        elif not new["width"] < row["width"]:
            run.stop = "stall-no-shrink"
        row = new
    if row["evaluations"] is None:
        row["evaluations"] = run.evaluations
    return run


def thirds(a, b):
    return a + (b - a) / 3, b - (b - a) / 3


def halves(eps):
    delta = eps / 10
    return lambda a, b: ((a + b) / 2 - delta / 2, (a + b) / 2 + delta / 2)


def compared(f, a, b, eps, sign=1):
    return {
        "golden": golden(f, a, b, eps, sign),
        "golden-no-reuse": golden(f, a, b, eps, sign, reuse=False),
        "ternary": two_point(f, a, b, eps, thirds, sign),
        "dichotomous": two_point(f, a, b, eps, halves(eps), sign),
    }


def warnings(f, a, b, run, sign=1):
    """W1, W2, W3 and flat from f at 201 points, and the skipped count."""
    xs = [a + (b - a) * i / 200 for i in range(201)]
    finite = [(x, sign * f(x)) for x in xs if math.isfinite(f(x))]
    skipped = 201 - len(finite)
    merged = []
    for x, v in finite:
        if not merged or merged[-1][1] != v:
            merged.append((x, v))
    minima = sum(1 for i in range(1, len(merged) - 1)
                 if merged[i][1] < merged[i - 1][1] and merged[i][1] < merged[i + 1][1])
    out = []
    if minima >= 2:
        out.append("W1")
    if run.steps() > 0:
        h = (b - a) / 200
        end = run.rows[-1]
        lowest = min(finite, key=lambda p: p[1]) if finite else None  # the first of equal ones
        if lowest and (lowest[0] < end["a"] - h or lowest[0] > end["b"] + h):
            at = sign * f((end["a"] + end["b"]) / 2)
            if not math.isnan(at) and lowest[1] < at:
                out.append("W2")
        if end["a"] - a <= h or b - end["b"] <= h:
            out.append("W3")
        if run.ties == run.steps():
            out.append("flat")
    return out, skipped


def formula_steps(a, b, eps):
    return max(0, math.ceil(math.log(eps / (b - a)) / math.log(R)))


def fibonacci(a, b, eps):
    before, fn, n = 1.0, 2.0, 2
    while fn < (b - a) / eps:
        before, fn, n = fn, before + fn, n + 1
    return n, (b - a) / fn


def g17(v):
    return "nan" if math.isnan(v) else "%.17g" % v


def csv(run):
    out = "k,moved,a,b,xL,xR,f(xL),f(xR),width,ratio,evaluations\n"
    opt = lambda v: "" if v is None else g17(v)
    for r in run.rows:
        out += ",".join([str(r["k"]), r["moved"], g17(r["a"]), g17(r["b"]), g17(r["xL"]), g17(r["xR"]),
                         opt(r["fL"]), opt(r["fR"]), g17(r["width"]), opt(r["ratio"]),
                         str(r["evaluations"])]) + "\n"
    return out


def trace(run):
    return "".join("a:%f\nxL:%f\nxR:%f\nb:%f\n\n" % (r["a"], r["xL"], r["xR"], r["b"]) for r in run.rows[1:])


MINIMISERS = {"demo": 282.7433388230814, "parabola": 2.0, "two-minima": -1.4729976011140302, "offset": 2.0,
              "xlogx": 0.36787944117144233, "sqrt": 0.0}


def report(name):
    f, a, b, eps = PRESETS[name]
    runs = compared(f, a, b, eps)
    run = runs["golden"]
    end = run.rows[-1]
    estimate = (end["a"] + end["b"]) / 2
    lines = [
        ("steps", str(run.steps())),
        ("evaluations", str(run.evaluations)),
        ("interval", g17(end["a"]) + " " + g17(end["b"])),
        ("width", g17(end["width"])),
        ("estimate", g17(estimate)),
        ("bound", g17(end["width"] / 2)),
        ("best", "x %s f %s" % (g17(run.best[0]), g17(run.best[1])) if run.best else "none"),
    ]
    if name in MINIMISERS:
        lines.append(("true-error", g17(abs(estimate - MINIMISERS[name]))))
    stop = run.stop
    if stop == "not-finite":
        stop = "not-finite: f(%s) = %s" % (g17(run.stop_x), g17(run.stop_value))
    elif stop == "stall-out-of-order":
        stop = "stall: xL and xR no longer lie strictly between a and b"
    found, skipped = warnings(f, a, b, run)
    notices = ["first-tie %d" % run.first_tie] if run.first_tie else []
    n, fib_width = fibonacci(a, b, eps)
    lines += [
        ("ties", str(run.ties)),
        ("stop", stop),
        ("notices", ", ".join(notices) or "none"),
        ("warnings", ", ".join(found) or "none"),
        ("samples-skipped", str(skipped)),
        ("formula-steps", str(formula_steps(a, b, eps))),
        ("formula-width", g17((b - a) * whole_power(R, run.steps()))),
        ("fibonacci", "N %d width %s" % (n, g17(fib_width))),
    ]
    for method, other in runs.items():
        e = other.rows[-1]
        lines.append(("compare " + method, "steps %d evaluations %d interval %s %s stop %s" % (
            other.steps(), other.evaluations, g17(e["a"]), g17(e["b"]),
            "stall" if other.stop.startswith("stall") else other.stop)))
    return "".join("%s: %s\n" % line for line in lines)
