# SPDX-License-Identifier: GPL-3.0-or-later
# The DXF drawings lusdxf's tests read, made by ezdxf (an independent writer)
# into the folder given: halls in several units, an arc-cornered hall, seats,
# noise on other layers, and bad drawings.
import math
import sys

import ezdxf

out = sys.argv[1]

# The inner face of the mm hall lies far from the origin, as on a site plan.
X0, Y0 = 152347250.0, 48210500.0  # mm


def new(units):
    doc = ezdxf.new("R2000")
    doc.header["$INSUNITS"] = units
    return doc, doc.modelspace()


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]  # counter-clockwise


# A 30 x 20 m hall in mm, its wall drawn with both faces 200 mm apart, seats
# on STOELEN (one a closed polyline, one a chain of lines), chairs as blocks,
# and noise elsewhere.
doc, msp = new(4)
for name in ("WANDEN", "STOELEN", "MEUBILAIR", "TEKST", "KOLOMMEN"):
    doc.layers.add(name)
inner = rect(X0, Y0, X0 + 30000, Y0 + 20000)
outer = list(reversed(rect(X0 - 200, Y0 - 200, X0 + 30200, Y0 + 20200)))
msp.add_lwpolyline(outer, close=True, dxfattribs={"layer": "WANDEN"})
msp.add_lwpolyline(inner, close=True, dxfattribs={"layer": "WANDEN"})
msp.add_lwpolyline(rect(X0 + 2000, Y0 + 2000, X0 + 14000, Y0 + 18000), close=True,
                   dxfattribs={"layer": "STOELEN"})
# The second block as four lines, one drawn backwards, ends 0.4 mm apart.
a, b, c, d = (X0 + 16000, Y0 + 2000), (X0 + 28000, Y0 + 2000), (X0 + 28000, Y0 + 18000), (X0 + 16000, Y0 + 18000)
msp.add_line(a, b, dxfattribs={"layer": "STOELEN"})
msp.add_line(c, (b[0], b[1] + 0.4), dxfattribs={"layer": "STOELEN"})
msp.add_line(c, d, dxfattribs={"layer": "STOELEN"})
msp.add_line(d, (a[0] + 0.3, a[1]), dxfattribs={"layer": "STOELEN"})
chair = doc.blocks.new(name="STOEL")
chair.add_lwpolyline(rect(0, 0, 450, 450), close=True)
for k in range(12):
    msp.add_blockref("STOEL", (X0 + 2500 + 600 * k, Y0 + 19000), dxfattribs={"layer": "STOELEN"})
msp.add_lwpolyline(rect(X0 + 14500, Y0 + 500, X0 + 15500, Y0 + 1500), close=True,
                   dxfattribs={"layer": "MEUBILAIR"})
# A stage on MEUBILAIR as a line and a half circle: a chain of LINE and ARC.
msp.add_line((X0 + 20000, Y0 + 500), (X0 + 24000, Y0 + 500), dxfattribs={"layer": "MEUBILAIR"})
msp.add_arc((X0 + 22000, Y0 + 500), 2000, 0, 180, dxfattribs={"layer": "MEUBILAIR"})
msp.add_text("Grote zaal", dxfattribs={"layer": "TEKST", "height": 500}).set_placement((X0 + 1000, Y0 + 1000))
for k in range(3):
    msp.add_circle((X0 + 5000 + 10000 * k, Y0 + 10000), 300, dxfattribs={"layer": "KOLOMMEN"})
doc.saveas(f"{out}/zaal_mm.dxf")

# A 20 x 12 m hall in metres with corners rounded to a radius of 2 m by
# bulges (a quarter circle each), drawn clockwise, with a pillar inside.
doc, msp = new(6)
doc.layers.add("ZAAL")
q = math.tan(math.radians(90) / 4)
R = 2.0
pts = [(0, R, 0), (0, 12 - R, -q), (R, 12, 0), (20 - R, 12, -q), (20, 12 - R, 0), (20, R, -q),
       (20 - R, 0, 0), (R, 0, -q), (0, R, 0)]
# Corners as x, y, start width, end width, bulge: the first corner repeats
# at the end instead of the closed flag, as some programs write it.
msp.add_lwpolyline([(x, y, 0, 0, bu) for (x, y, bu) in pts], format="xyseb",
                   dxfattribs={"layer": "ZAAL"})
# A pillar on the same layer is no face of the wall.
msp.add_circle((10, 6), 0.3, dxfattribs={"layer": "ZAAL"})
doc.saveas(f"{out}/boog.dxf")

# The same 30 x 20 m hall in cm, in inches (400 x 300 in) and without a unit.
for name, units, w, h in (("zaal_cm", 5, 3000, 2000), ("zaal_inch", 1, 400, 300), ("zaal_zonder", 0, 30, 20)):
    doc, msp = new(units)
    doc.layers.add("ZAAL")
    corners = rect(10 * w, 5 * h, 11 * w, 6 * h)
    if units == 5:  # the older POLYLINE with its VERTEX entities
        msp.add_polyline2d(corners, close=True, dxfattribs={"layer": "ZAAL"})
    else:
        msp.add_lwpolyline(corners, close=True, dxfattribs={"layer": "ZAAL"})
    doc.saveas(f"{out}/{name}.dxf")

# Bad drawings.
doc, msp = new(4)
doc.saveas(f"{out}/binair.dxf", fmt="bin")

doc, msp = new(4)
doc.layers.add("WANDEN")
msp.add_lwpolyline(rect(0, 0, 30000, 20000)[:3], close=False, dxfattribs={"layer": "WANDEN"})
msp.add_lwpolyline(rect(0, 0, 1000, 1000), close=True, dxfattribs={"layer": "MEUBILAIR"})
doc.saveas(f"{out}/open.dxf")

doc, msp = new(4)
msp.add_lwpolyline([(0, 0), (30000, 20000), (30000, 0), (0, 20000)], close=True, dxfattribs={"layer": "ZAAL"})
doc.saveas(f"{out}/vlinder.dxf")

# A round hall of 2100 corners: more rows than a loop file holds.
doc, msp = new(4)
msp.add_lwpolyline([(10000 * math.cos(2 * math.pi * k / 2100), 10000 * math.sin(2 * math.pi * k / 2100))
                    for k in range(2100)], close=True, dxfattribs={"layer": "ZAAL"})
doc.saveas(f"{out}/rond.dxf")

with open(f"{out}/tekst.dxf", "w") as f:
    f.write("Dit is een brief, geen tekening.\n")
