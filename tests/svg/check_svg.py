#!/usr/bin/env python3
"""The picture files read back: an XML parser reads each one, librsvg's
rsvg-convert turns it into pixels, and the red curve's pixels must lie on f
at several x, the blue vertex mark at S, mapped through the grid lines and
their tick labels. Also the files' names per pass, a pass that cannot be
drawn, and a folder that cannot be written.

Usage: check_svg.py PATH_TO_PARABEL
"""

import json

import os
import re
import struct
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET
import zlib
from fractions import Fraction

SVG = "{http://www.w3.org/2000/svg}"
F = Fraction
FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)
        print("FAILED: " + what)


def run(program, args, stdin):
    return subprocess.run([program] + args, input=stdin.encode(), capture_output=True, timeout=60)


def read_png(path):
    """Width, height and rows of (r, g, b, a) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, idat, width, height, channels = 8, b"", 0, 0, 4
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, (depth, colour, interlace)
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = channels * width
    n = channels
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - n] if i >= n else 0
            up = previous[i]
            corner = previous[i - n] if i >= n else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + predictor) & 255
        rows.append([tuple(line[n * x:n * x + n]) + ((255,) if n == 3 else ()) for x in range(width)])
        previous = line
    return width, height, rows


def is_curve(pixel):
    r, g, b, a = pixel
    return a > 100 and r > 140 and g < 90 and b < 90


def is_vertex(pixel):
    r, g, b, a = pixel
    return a > 100 and b > 140 and r < 60 and g < 120


SUPERSCRIPTS = str.maketrans("⁰¹²³⁴⁵⁶⁷⁸⁹⁻", "0123456789-")


def number(text):
    """A label's value: "-1,5", "0.5e10", "1,5·10⁸"."""
    text = text.replace("−", "-").replace(",", ".")
    if "·10" in text:
        mantissa, power = text.split("·10")
        return Fraction(mantissa) * Fraction(10) ** int(power.translate(SUPERSCRIPTS))
    return Fraction(text)


def mapping(root, kind):
    """The pixel position of a value along one axis, fitted through the grid
    lines at the ticks and the values their labels name."""
    offset = Fraction(0)
    name = "x" if kind == "x" else "y"
    for text in root.iter(SVG + "text"):
        for part in (text.text or "").split("   "):
            if part.startswith(name + " = ") and part.endswith(" + …"):
                offset = number(part[4:-4])
    lines = [e for e in root.iter(SVG + "line") if e.get("class") == "grid-" + kind]
    labels = [e for e in root.iter(SVG + "text") if e.get("class") == "tick-" + kind]
    coordinate = "x1" if kind == "x" else "y1"
    at = {line.get(coordinate): line for line in lines}
    # A label names the grid line it belongs to; a label left out for lack
    # of room leaves its line unnamed.
    check(all(label.get("data-grid") in at for label in labels), "every %s label on a grid line" % kind)
    assert len(labels) >= 2, (kind, len(lines), len(labels))
    pairs = [(offset + number(label.text), float(label.get("data-grid"))) for label in labels]
    (v0, p0), (v1, p1) = pairs[0], pairs[-1]
    scale = (p1 - p0) / float(v1 - v0)
    for v, p in pairs:  # every grid line where its label says
        check(abs(p0 + float(v - v0) * scale - p) < 0.02, "grid line %s %s at %s" % (kind, v, p))
    # The range of the grid, labelled or not.
    ends = [v0 + Fraction((float(line.get(coordinate)) - p0) / scale) for line in lines]
    grid = [min(ends), max(ends)]
    return lambda v: p0 + float(Fraction(v) - v0) * scale, (grid[0], grid[1])


def render(root, path, png, dpi=96):
    """Renders the file at dpi and returns the PNG's width, height, rows and
    its pixels per viewBox unit."""
    subprocess.run(["rsvg-convert", "-d", str(dpi), "-p", str(dpi), path, "-o", png], check=True)
    width, height, rows = read_png(png)
    view = [float(v) for v in root.get("viewBox").split()]
    return width, height, rows, width / view[2]


def check_picture(path, a, b, c, vertex, title, png):
    root = ET.parse(path).getroot()
    check(root.tag == SVG + "svg", path + ": root is svg")
    check(root.find(SVG + "title").text == title, path + ": title " + repr(root.find(SVG + "title").text))
    paths = [e for e in root.iter(SVG + "path") if e.get("class") == "curve"]
    check(len(paths) == 1 and paths[0].get("d").count("Q") == 1, path + ": one Bézier segment")
    to_x, (x0, x1) = mapping(root, "x")
    to_y, (y0, y1) = mapping(root, "y")
    width, height, rows, scale = render(root, path, png)
    to_x0, to_y0 = to_x, to_y
    to_x = lambda v: to_x0(v) * scale
    to_y = lambda v: to_y0(v) * scale
    f = lambda x: (a * x + b) * x + c
    seen = 0
    # Places across the grid; a picture with equal units clips a steep curve,
    # so that only a few of them lie inside its frame.
    for k in range(1, 48):
        x = x0 + (x1 - x0) * Fraction(k, 48)
        y = f(x)
        if not (y0 <= y <= y1):
            continue
        px, py = to_x(x), to_y(y)
        marks = [(float(e.get("cx")) * scale, float(e.get("cy")) * scale) for e in root.iter(SVG + "circle")]
        marks += [((float(e.get("x")) + 4.5) * scale, (float(e.get("y")) + 4.5) * scale)
                  for e in root.iter(SVG + "rect") if e.get("class") == "vertex"]
        if any(abs(px - mx) < 7 and abs(py - my) < 7 for mx, my in marks):
            continue  # the mark covers the curve there
        near = [rows[j][i] for j in range(int(py) - 3, int(py) + 4) for i in range(int(px) - 1, int(px) + 2)
                if 0 <= j < height and 0 <= i < width]
        check(any(is_curve(p) for p in near), "%s: curve at x = %s (%.1f, %.1f)" % (path, float(x), px, py))
        seen += 1
    check(seen >= 4, path + ": curve checked at %d places" % seen)
    red = sum(1 for row in rows for p in row if is_curve(p))
    check(0 < red < 0.05 * width * height, path + ": %d curve pixels of %d" % (red, width * height))
    if vertex is not None:
        blue = [(i, j) for j in range(height) for i in range(width) if is_vertex(rows[j][i])]
        check(len(blue) > 0, path + ": vertex mark drawn")
        if blue:
            cx = sum(i for i, _ in blue) / len(blue) + 0.5
            cy = sum(j for _, j in blue) / len(blue) + 0.5
            sx, sy = vertex
            check(abs(cx - to_x(sx)) < 1.5 and abs(cy - to_y(sy)) < 1.5,
                  "%s: vertex mark at (%.1f, %.1f), S at (%.1f, %.1f)" % (path, cx, cy, to_x(sx), to_y(sy)))
    return root


def bezier_points(d, pieces=20):
    """Points along the path "M x0 y0 Q cx cy x1 y1"."""
    parts = d.split()
    assert parts[0] == "M" and parts[3] == "Q", d
    x0, y0, cx, cy, x1, y1 = (float(v) for v in parts[1:3] + parts[4:8])
    for k in range(0, pieces + 1):
        t = k / pieces
        yield ((1 - t) ** 2 * x0 + 2 * t * (1 - t) * cx + t * t * x1,
               (1 - t) ** 2 * y0 + 2 * t * (1 - t) * cy + t * t * y1)


def check_one_picture(program, work):
    """--ein-bild: every pass of the run in one file, each curve in its own
    line style and on its own function, a legend line each; the file is
    whole after each pass, so that a program stopped after two passes leaves
    a picture of two."""
    target = os.path.join(work, "vergleich.svg")
    entries = ["1\n0\n0\n", "2\n0\n0\n", "1/2\n0\n0\n"]
    functions = [(F(1), F(0), F(0)), (F(2), F(0), F(0)), (F(1, 2), F(0), F(0))]
    result = run(program, ["--ein-bild", "--svg=" + target], "n\n".join(entries) + "j\n")
    check(result.returncode == 0, "one picture: status 0, not %d" % result.returncode)
    check(sorted(n for n in os.listdir(work) if n.startswith("vergleich")) == ["vergleich.svg"],
          "one picture: one file")
    check(result.stderr == b"", "one picture: nothing on a standard error that is no terminal")
    root = ET.parse(target).getroot()
    curves = [e for e in root.iter(SVG + "path") if e.get("class") == "curve"]
    legend = [e.text for e in root.iter(SVG + "text") if e.get("class") == "legend"]
    check(legend == ["f₁(x) = x²", "f₂(x) = 2x²", "f₃(x) = 1/2·x²"], "one picture: legend %s" % legend)
    styles = {(e.get("stroke-dasharray"), e.get("stroke")) for e in curves}
    dashes = {e.get("stroke-dasharray") for e in curves}
    check(len(curves) == 3 and len(dashes) == 3 and len(styles) == 3,
          "one picture: three curves in three line styles, %s" % styles)
    samples = [e for e in root.iter(SVG + "line") if e.get("class") == "legend-line"]
    check([(e.get("stroke-dasharray"), e.get("stroke")) for e in samples] ==
          [(e.get("stroke-dasharray"), e.get("stroke")) for e in curves],
          "one picture: each legend line shows its curve's style")
    to_x, (x0, x1) = mapping(root, "x")
    to_y, (y0, y1) = mapping(root, "y")
    # Each function alone gets equal units over -2..2 and 4.5 units up from
    # just below its vertex; the frame holds those, at equal units too.
    check(x0 <= -2 and x1 >= 2 and y0 <= 0 and y1 >= 4, "one picture: frame holds all, %s..%s, %s..%s" % (x0, x1, y0, y1))
    scale_x = to_x(1) - to_x(0)
    scale_y = to_y(1) - to_y(0)
    check(abs(scale_x + scale_y) < 1e-3 * scale_x, "one picture: equal units, %s and %s" % (scale_x, scale_y))
    for (a, b, c), curve in zip(functions, curves):
        on = 0
        for px, py in bezier_points(curve.get("d")):
            x = (px - to_x(0)) / scale_x
            y = (py - to_y(0)) / scale_y
            if y0 <= y <= y1:
                on += 1
                check(abs(py - to_y(float(a) * x * x)) < 0.5,
                      "one picture: %s·x² at x = %.3f drawn at %.2f, not %.2f" % (a, x, py, to_y(float(a) * x * x)))
        check(on >= 5, "one picture: %s·x² checked at %d points" % (a, on))
    png = os.path.join(work, "vergleich.png")
    subprocess.run(["rsvg-convert", target, "-o", png], check=True)

    # Stopped after two passes, while it waits for the answer: the file holds two.
    stopped = os.path.join(work, "gestoppt.svg")
    process = subprocess.Popen([program, "--ein-bild", "--svg=" + stopped], stdin=subprocess.PIPE,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    process.stdin.write(("n\n".join(entries[:2])).encode())
    process.stdin.flush()
    seen = 0
    for _ in range(200):
        if os.path.exists(stopped):
            texts = open(stopped, encoding="utf-8").read()
            seen = texts.count('class="legend"') - 1  # the group and one text per function
            if seen >= 2:
                break
        time.sleep(0.05)
    process.kill()
    process.wait()
    root = ET.parse(stopped).getroot()  # whole: it parses
    curves = [e for e in root.iter(SVG + "path") if e.get("class") == "curve"]
    legend = [e.text for e in root.iter(SVG + "text") if e.get("class") == "legend"]
    check(len(curves) == 2 and legend == ["f₁(x) = x²", "f₂(x) = 2x²"],
          "stopped after two passes: %d curves, legend %s" % (len(curves), legend))
    check(not [n for n in os.listdir(work) if n.startswith(".gestoppt")], "stopped: no temporary file")

    # With operands: one pass, one curve, the ordinary picture.
    single = os.path.join(work, "einzeln.svg")
    result = run(program, ["--ein-bild", "--svg=" + single, "2", "3", "-1"], "")
    check(result.returncode == 0, "one picture, operands: status 0")
    check_picture(single, F(2), F(3), F(-1), (F(-3, 4), F(-17, 8)), "f(x) = 2x² + 3x - 1",
                  os.path.join(work, "einzeln.png"))


def check_said(program, work):
    """What was done is said: a parabola wholly outside the window gets a
    note in the picture, one that meets it none; a standard error that is a
    terminal hears of each file written, standard output never."""
    for c, outside in ((F(100), True), (F(5), False)):
        target = os.path.join(work, "aussen.svg")
        result = run(program, ["--fenster=-5..5,-4..6", "--svg=" + target, "1", "0", str(c)], "")
        check(result.returncode == 0, "outside: status 0")
        # In the frame where the axes leave room, else in the lines below it.
        notes = [e.text for e in ET.parse(target).getroot().iter(SVG + "text")
                 if e.get("class") in ("note", "below") and "Parabel" in e.text]
        check(notes == (["Die Parabel liegt außerhalb des Fensters."] if outside else []),
              "x² + %s in -5..5,-4..6: notes %s" % (c, notes))
    import pty
    leader, follower = pty.openpty()
    target = os.path.join(work, "terminal.svg")
    result = subprocess.run([program, "--svg=" + target], input=b"1\n0\n0\nn\n2\n0\n0\nj\n",
                            stdout=subprocess.PIPE, stderr=follower, timeout=60)
    os.close(follower)
    said = b""
    while True:
        try:
            chunk = os.read(leader, 4096)
        except OSError:
            break
        if not chunk:
            break
        said += chunk
    os.close(leader)
    lines = said.decode().replace("\r\n", "\n")
    expected = "parabel: Bilddatei „%s“ geschrieben.\nparabel: Bilddatei „%s“ geschrieben.\n" % (
        target, os.path.join(work, "terminal-2.svg"))
    check(lines == expected, "terminal: %r" % lines)
    check(b"geschrieben" not in result.stdout, "terminal: nothing of it on standard output")


def text_boxes(root, font):
    """Each text's box from the font's advance widths, ascent and descent,
    widened by 10 % of its width and height (5 % on each side)."""
    default = float(root.get("font-size"))
    boxes = []
    for e in root.iter(SVG + "text"):
        size = float(e.get("font-size", default))
        width = font.width(e.text, size)
        x, y = float(e.get("x")), float(e.get("y"))
        anchor = e.get("text-anchor", "start")
        left = x if anchor == "start" else x - width / 2 if anchor == "middle" else x - width
        top = y - font.ascent * size / font.units_per_em
        bottom = y - font.descent * size / font.units_per_em
        dx, dy = 0.05 * width, 0.05 * (bottom - top)
        halo = e.get("stroke") == "#ffffff" and e.get("paint-order") == "stroke"
        boxes.append((e.text, (left - dx, top - dy, left + width + dx, bottom + dy), halo))
    return boxes


def segment_meets(box, x0, y0, x1, y1):
    """Whether the segment meets the box (Liang-Barsky clipping)."""
    t0, t1 = 0.0, 1.0
    dx, dy = x1 - x0, y1 - y0
    for p, q in ((-dx, x0 - box[0]), (dx, box[2] - x0), (-dy, y0 - box[1]), (dy, box[3] - y0)):
        if p == 0:
            if q < 0:
                return False
        else:
            t = q / p
            if p < 0:
                t0 = max(t0, t)
            else:
                t1 = min(t1, t)
    return t0 <= t1


def drawn_lines(root, grid=True):
    """The grid (unless the text has a white halo that covers it), the axes,
    the tick marks, the frame's border, the legend's samples and the curves
    (as short pieces, within the frame, which clips them)."""
    segments = []
    for e in root.iter(SVG + "line"):
        if e.get("class") in ("axis-x", "axis-y", "tick-mark", "legend-line") or (
                grid and e.get("class") in ("grid-x", "grid-y")):
            segments.append(tuple(float(e.get(k)) for k in ("x1", "y1", "x2", "y2")))
    rect = [e for e in root.iter(SVG + "rect") if e.get("fill") == "none"][0]
    left, top = float(rect.get("x")), float(rect.get("y"))
    right, bottom = left + float(rect.get("width")), top + float(rect.get("height"))
    segments += [(left, top, right, top), (left, bottom, right, bottom), (left, top, left, bottom),
                 (right, top, right, bottom)]
    for e in root.iter(SVG + "path"):
        if e.get("class") != "curve":
            continue
        points = list(bezier_points(e.get("d"), 400))
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            inside = lambda x, y: left <= x <= right and top <= y <= bottom
            if inside(x0, y0) and inside(x1, y1):
                segments.append((x0, y0, x1, y1))
    return segments


def threshold(rows):
    """A copy at a hard threshold of 50 % grey: True for black."""
    return [[(0.299 * r + 0.587 * g + 0.114 * b) * a / 255 + (255 - a) < 128 for r, g, b, a in row]
            for row in rows]


def check_worksheet(program, work):
    """The pictures a teacher prints: no two texts overlap and no line runs
    through a text, measured with DejaVu Sans's own metrics; on a copy
    thresholded at 50 % grey the grid and axes stay and the vertex (filled)
    and the zeros (rings) differ in shape; steeper is drawn steeper; values
    with a decimal comma, = or ≈."""
    from font_metrics import Font
    font = Font()
    cases = [["1", "0", "0"], ["2", "0", "0"], ["1/2", "0", "0"], ["-1", "0", "4"], ["1", "0", "1"],
             ["1", "0", "-1000000"], ["0.001", "1", "0"], ["2", "3", "-1"], ["1", "-24690", "1000000000152399025"],
             ["3", "-2", "1/3"], ["1", "-2", "1"], ["-1/7", "3", "100"], ["5", "0", "-1/5"]]
    slopes = {}
    for k, coefficients in enumerate(cases):
        target = os.path.join(work, "blatt%d.svg" % k)
        result = run(program, ["--svg=" + target, "--"] + coefficients, "")
        name = " ".join(coefficients)
        check(result.returncode == 0, name + ": status 0")
        root = ET.parse(target).getroot()
        check(root.get("font-family") == "DejaVu Sans", name + ": the font named")
        check(root.get("width").endswith("cm") and root.get("height").endswith("cm"), name + ": a size in cm")
        boxes = text_boxes(root, font)
        for i in range(len(boxes)):
            for j in range(i + 1, len(boxes)):
                (ta, a, _), (tb, b, _) = boxes[i], boxes[j]
                check(not (a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]),
                      "%s: %r and %r overlap" % (name, ta, tb))
        for text, box, halo in boxes:
            crossing = [s for s in drawn_lines(root, grid=not halo) if segment_meets(box, *s)]
            check(not crossing, "%s: %r crossed by a line %s" % (name, text, crossing[:1]))
        texts = [e.text for e in root.iter(SVG + "text")]
        check(not any("." in t for t in texts if t.startswith("N")), name + ": zeros with a decimal comma")
        # A black-and-white copy.
        png = os.path.join(work, "blatt%d.png" % k)
        width, height, rows, scale = render(root, target, png, dpi=150)
        black = threshold(rows)
        def dark_near(x, y, reach=1):
            i, j = int(x * scale), int(y * scale)
            return any(black[b][a] for b in range(j - reach, j + reach + 1) for a in range(i - reach, i + reach + 1)
                       if 0 <= a < width and 0 <= b < height)
        grid = [e for e in root.iter(SVG + "line") if e.get("class") in ("grid-x", "grid-y")]
        axes = [e for e in root.iter(SVG + "line") if e.get("class") in ("axis-x", "axis-y")]
        for e in grid + axes:
            x1, y1, x2, y2 = (float(e.get(c)) for c in ("x1", "y1", "x2", "y2"))
            seen = sum(dark_near(x1 + (x2 - x1) * t / 20, y1 + (y2 - y1) * t / 20) for t in range(1, 20))
            check(seen >= 15, "%s: %s at %s kept on a grey copy at %d of 19 places" % (name, e.get("class"), x1, seen))
        for e in root.iter(SVG + "rect"):
            if e.get("class") == "vertex":
                cx, cy = float(e.get("x")) + 4.5, float(e.get("y")) + 4.5
                check(dark_near(cx, cy, 0) and dark_near(cx + 3, cy + 3, 0), name + ": vertex filled on a copy")
        for e in root.iter(SVG + "circle"):
            if e.get("class") == "zero":
                cx, cy, r = float(e.get("cx")), float(e.get("cy")), float(e.get("r"))
                ring = all(dark_near(cx + dx * r, cy + dy * r, 1) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                check(ring, name + ": zero's ring on a copy")
                if e.get("fill") != "none":
                    check(not dark_near(cx, cy, 0), name + ": zero hollow on a copy, unlike the vertex")
        if coefficients[1:] == ["0", "0"]:
            # The drawn slope from the vertex to x = 1, in pixels per pixel.
            to_x, _ = mapping(root, "x")
            to_y, _ = mapping(root, "y")
            slopes[coefficients[0]] = (to_y(0) - to_y(1)) / (to_x(1) - to_x(0)) * float(Fraction(coefficients[0]))
    check(slopes["2"] > slopes["1"] > slopes["1/2"], "steeper drawn steeper: %s" % slopes)
    # An exact vertex label of 30 characters stays exact.
    texts = [e.text for e in ET.parse(os.path.join(work, "blatt8.svg")).getroot().iter(SVG + "text")]
    check("S(12345 | 1000000000000000000)" in texts, "the exact label of 30 characters: %s" % texts)
    texts = [e.text for e in ET.parse(os.path.join(work, "blatt7.svg")).getroot().iter(SVG + "text")]
    check("N1 ≈ 0,281" in texts and "N2 ≈ -1,78" in texts, "2x² + 3x - 1: zeros %s" % texts)
    texts = [e.text for e in ET.parse(os.path.join(work, "blatt5.svg")).getroot().iter(SVG + "text")]
    check("N1 = 1000" in texts and "N2 = -1000" in texts, "x² - 10⁶: exact zeros %s" % texts)


def terminal_picture(program, coefficients):
    """The terminal picture of `parabel -g` on a pipe (72 columns, as with
    no COLUMNS): its x labels, its y labels, and whether the note on unequal
    units stands below it."""
    env = {k: v for k, v in os.environ.items() if k not in ("COLUMNS", "LINES")}
    result = subprocess.run([program, "-g", "--"] + coefficients, capture_output=True, timeout=60, env=env)
    lines = result.stdout.decode().split("Graph:\n", 1)[1].splitlines()
    braille = lambda ch: 0x2800 <= ord(ch) <= 0x28ff
    rows = [l for l in lines if any(braille(ch) for ch in l)]
    ys = [l[:next(i for i, ch in enumerate(l) if braille(ch))].strip() for l in rows]
    xs = lines[len(rows) + 1].split()
    return xs, [y for y in ys if y], any("verschieden geteilt" in l for l in lines)


GERMAN_NUMBER = re.compile(r"^-?[0-9]+(,[0-9]+)?(·10⁻?[⁰¹²³⁴⁵⁶⁷⁸⁹]+)?$")


def check_same_rule(program, work):
    """The SVG takes its frame and its decision on equal units from the same
    rule as the terminal's picture, fitted to its own shape: equal lengths in
    the SVG and no note; else the note "x- und y-Achse verschieden geteilt."
    and a scale for each axis. The SVG's picture is as wide as the pipe's
    and twice as high, so a function the pipe's picture must divide
    differently may get equal units there, never the other way round. Tick
    labels in the same German form, the same text for the same x value where
    both have equal units."""
    # (coefficients, equal units on a pipe, equal units in the SVG). Zeros at
    # ±2 and the vertex c above them: equal units on a pipe up to c = 2.25
    # (4 units across, 9/16 of that up), in the SVG up to c = 4.5 (9/8).
    table = [(["1", "0", "0"], True, True), (["2", "0", "0"], True, True), (["3", "0", "0"], True, True),
             (["1/2", "0", "0"], True, True), (["1", "0", "-1000000"], False, False),
             (["0.001", "1", "0"], True, True), (["2", "3", "-1"], True, True),
             (["-1", "0", "4"], False, True), (["-1/2", "0", "2"], True, True),
             (["-3/5", "0", "12/5"], False, True), (["-9/8", "0", "9/2"], False, True),
             (["-23/20", "0", "23/5"], False, False), (["1e-9", "-0.2", "1e7"], True, True),
             (["1", "-21", "110.5"], False, False), (["1", "0", "1e30"], False, False)]
    note = "x- und y-Achse verschieden geteilt."
    for k, (coefficients, pipe_equal, equal) in enumerate(table):
        name = " ".join(coefficients)
        xs, ys, unequal_note = terminal_picture(program, coefficients)
        check(unequal_note == (not pipe_equal), "%s: the terminal's picture %s" % (name, "unequal" if unequal_note else "equal"))
        target = os.path.join(work, "regel%d.svg" % k)
        check(run(program, ["--svg=" + target, "--"] + coefficients, "").returncode == 0, name + ": status 0")
        root = ET.parse(target).getroot()
        to_x, _ = mapping(root, "x")
        to_y, _ = mapping(root, "y")
        per_x, per_y = to_x(1) - to_x(0), to_y(0) - to_y(1)
        same = abs(per_x - per_y) < 1e-3 * per_x
        below = [e.text for e in root.iter(SVG + "text") if e.get("class") == "below"]
        check(same == equal, "%s: the SVG %s" % (name, "equal" if same else "unequal"))
        check((note in below) == (not same), "%s: the note on unequal units %s" % (name, below))
        scale = [t for t in below if t.startswith("Maßstab")]
        check(not scale or scale[0].endswith("(y)") == (not same), "%s: the scale %s" % (name, scale))
        # The tick labels: German numbers, written as the terminal writes them.
        labels = {}
        for e in root.iter(SVG + "text"):
            if e.get("class") in ("tick-x", "tick-y"):
                check(GERMAN_NUMBER.match(e.text) is not None, "%s: tick label %r in German" % (name, e.text))
                labels[(e.get("class"), number(e.text))] = e.text
        check(all(GERMAN_NUMBER.match(t) for t in xs + ys), "%s: terminal labels %s %s" % (name, xs, ys))
        if equal and pipe_equal:
            # The same x-range and the same unit, so the same x ticks: the
            # same text for each value both write. (The y-range is taller in
            # the SVG, and its labels may count in another power of ten.)
            common = [t for t in xs if ("tick-x", number(t)) in labels]
            check(len(common) >= 2 and all(labels[("tick-x", number(t))] == t for t in common),
                  "%s: x labels %s against the terminal's %s" % (name, labels, xs))


def main():
    program = sys.argv[1]
    work = tempfile.mkdtemp()
    target = os.path.join(work, "bild.svg")
    F = Fraction
    # (a, b, c, vertex, title) per pass; the fourth cannot be drawn.
    passes = [
        (F(2), F(3), F(-1), (F(-3, 4), F(-17, 8)), "f(x) = 2x² + 3x - 1"),
        (F(1, 2), F(0), F(0), (F(0), F(0)), "f(x) = 1/2·x²"),
        (F(-1), F(0), F(4), (F(0), F(4)), "f(x) = -x² + 4"),
        (F(1), F(246913578024679800000), F(15241578753237409861314473132020000000000),
         (F(-123456789012339900000), F(10000000000)),
         "f(x) = x² + 246913578024679800000x + 15241578753237409861314473132020000000000"),
        (F(1), F(-2), F("1.000001"), (F(1), F(1, 1000000)), "f(x) = x² - 2x + 1000001/1000000"),
    ]
    entries = ["2\n3\n-1\n", "1/2\n0\n0\n", "-1\n0\n4\n",
               "1\n246913578024679800000\n15241578753237409861314473132020000000000\n",
               "1\n-2\n1.000001\n", "1e-400\n0\n0\n"]
    stdin = "n\n".join(entries) + "j\n"
    open(os.path.join(work, "bild-2.svg"), "w").write("alt")  # replaced whole
    result = run(program, ["--svg=" + target], stdin)
    check(result.returncode == 0, "status 0, not %d: %s" % (result.returncode, result.stderr))
    out = result.stdout.decode()
    check("Bilddatei „%s“ nicht geschrieben: der Graph ist nicht darstellbar.\n" % os.path.join(work, "bild-6.svg") in out,
          "the pass that cannot be drawn says so")
    names = sorted(os.listdir(work))
    check(names == ["bild-2.svg", "bild-3.svg", "bild-4.svg", "bild-5.svg", "bild.svg"], "files: %s" % names)
    for k, (a, b, c, vertex, title) in enumerate(passes, start=1):
        name = "bild.svg" if k == 1 else "bild-%d.svg" % k
        check_picture(os.path.join(work, name), a, b, c, vertex, title,
                      os.path.join(work, "pass%d.png" % k))

    # A window: the curve clipped to it, the vertex outside shown nowhere.
    window = os.path.join(work, "fenster.svg")
    result = run(program, ["--fenster=-5..5,-4..6", "--svg=" + window], "1\n0\n-9\nj\n")
    check(result.returncode == 0, "window: status 0")
    root = check_picture(window, F(1), F(0), F(-9), None, "f(x) = x² - 9", os.path.join(work, "w.png"))
    check(any(e.get("clip-path") for e in root.iter(SVG + "path")), "window: clipped")
    _, _, rows, scale = render(root, window, os.path.join(work, "w.png"))
    rect = [e for e in root.iter(SVG + "rect") if e.get("fill") == "none"][0]
    left, top = float(rect.get("x")) * scale, float(rect.get("y")) * scale
    right, bottom = left + float(rect.get("width")) * scale, top + float(rect.get("height")) * scale
    outside = [(i, j) for j, row in enumerate(rows) for i, p in enumerate(row)
               if is_curve(p) and not (left - 2 <= i <= right + 2 and top - 2 <= j <= bottom + 2)]
    check(not outside, "window: no curve outside the frame, %d pixels" % len(outside))

    # With --json the files are written as usual, and the output stays one JSON
    # object per line: the note on a pass that cannot be drawn goes to
    # standard error.
    json_target = os.path.join(work, "json.svg")
    result = run(program, ["--json", "--svg=" + json_target], "2\n3\n-1\nn\n1e-400\n0\n0\nj\n")
    check(result.returncode == 0, "json: status 0, not %d" % result.returncode)
    lines = result.stdout.decode().splitlines()
    check(len(lines) == 2 and all(isinstance(json.loads(l), dict) for l in lines), "json: two objects")
    check(json.loads(lines[0])["vertex"] == {"x": "-3/4", "y": "-17/8"}, "json: the first pass")
    check(os.path.exists(json_target) and not os.path.exists(os.path.join(work, "json-2.svg")),
          "json: the file of the first pass only")
    check("json-2.svg" in result.stderr.decode(), "json: the note on standard error")
    check_picture(json_target, F(2), F(3), F(-1), (F(-3, 4), F(-17, 8)), "f(x) = 2x² + 3x - 1",
                  os.path.join(work, "json.png"))

    # A folder that does not exist: a German diagnostic, status 1, no file.
    missing = os.path.join(work, "fehlt", "bild.svg")
    result = run(program, ["--svg=" + missing], "2\n3\n-1\nj\n")
    check(result.returncode == 1, "unwritable: status 1, not %d" % result.returncode)
    check(result.stderr.decode() == "parabel: Die Bilddatei „%s“ lässt sich nicht schreiben: Der Ordner existiert nicht\n" % missing,
          "unwritable: diagnostic " + repr(result.stderr.decode()))
    # No temporary file stays behind.
    left_over = [n for n in os.listdir(work) if n.startswith(".")]
    check(not left_over, "temporary files left: %s" % left_over)

    check_one_picture(program, work)
    check_said(program, work)
    check_worksheet(program, work)
    check_same_rule(program, work)

    print("%d passed, %d failed" % (1 if not FAILURES else 0, 1 if FAILURES else 0))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
