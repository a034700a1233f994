# SPDX-License-Identifier: GPL-3.0-or-later
# The architect's drawing through the suite: a hall drawn in millimetres far
# from the origin by an independent writer (ezdxf) goes through lusdxf
# naar-lus, lusplan and lusdxf naar-dxf; the independent reader then finds
# the chosen loop on its own layer inside the hall where the architect drew
# it, in metres, and the layouts LUSVELD can load.
source "$(dirname "$0")/lib.sh" "$1"
py=/usr/bin/python3
[ -x "$py" ] && "$py" -c 'import ezdxf' 2>/dev/null || { echo "FAIL: python3-ezdxf is missing: run tools/deps.sh"; exit 1; }
work=$(e2e_workdir)
cd "$work" || exit 1

"$py" - <<'PY' || fail "ezdxf could not write the hall"
import ezdxf
X0, Y0 = 155000000.0, 463000000.0  # mm, a site plan's coordinates
doc = ezdxf.new("R2000")
doc.header["$INSUNITS"] = 4
msp = doc.modelspace()
for name in ("WANDEN", "STOELEN", "MEUBILAIR"):
    doc.layers.add(name)
def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
msp.add_lwpolyline(rect(X0 - 250, Y0 - 250, X0 + 24250, Y0 + 16250), close=True, dxfattribs={"layer": "WANDEN"})
msp.add_lwpolyline(rect(X0, Y0, X0 + 24000, Y0 + 16000), close=True, dxfattribs={"layer": "WANDEN"})
msp.add_lwpolyline(rect(X0 + 2000, Y0 + 2000, X0 + 22000, Y0 + 14000), close=True, dxfattribs={"layer": "STOELEN"})
msp.add_circle((X0 + 12000, Y0 + 8000), 400, dxfattribs={"layer": "MEUBILAIR"})
doc.saveas("tekening.dxf")
PY

"$BIN_DIR/lusdxf" naar-lus tekening.dxf --laag-zaal WANDEN --laag-stoelen STOELEN -o zaal.lus >out1.txt 2>&1 ||
  { cat out1.txt; fail "naar-lus failed"; }
[ -f zaal.lus ] && [ -f zaal.lus.dxf ] || fail "naar-lus wrote no zaal.lus with its shift"
"$BIN_DIR/lusplan" -q --soort omtrek,acht,fase zaal.lus -o plan.pdf -o indeling.dxf >out2.txt 2>&1 ||
  { cat out2.txt; fail "lusplan failed"; }
for f in zaal-omtrek.lus zaal-acht.lus zaal-fase-a.lus zaal-fase-b.lus zaal-acht.lus.dxf indeling.dxf; do
  [ -f "$f" ] || fail "lusplan wrote no $f"
done
"$BIN_DIR/lusdxf" naar-dxf zaal-fase-a.lus --kwadratisch zaal-fase-b.lus -o fase.dxf >out3.txt 2>&1 ||
  { cat out3.txt; fail "naar-dxf failed"; }

# Both drawings: metres, the loop on LUS_A within the hall's inner face (its
# wire at least 0.5 m from the walls), the drawing's own coordinates.
"$py" - <<'PY' || fail "the drawings do not overlay the plan"
import sys, ezdxf
X0, Y0 = 155000.0, 463000.0  # m
for name, layers in (("indeling.dxf", ("LUS_A",)), ("fase.dxf", ("LUS_A", "LUS_B"))):
    doc = ezdxf.readfile(name)
    assert doc.dxfversion == "AC1015", (name, doc.dxfversion)
    assert doc.header["$INSUNITS"] == 6, (name, doc.header["$INSUNITS"])
    for layer in layers:
        assert layer in doc.layers, (name, layer)
        wires = [e for e in doc.modelspace() if e.dxftype() == "LWPOLYLINE" and e.dxf.layer == layer]
        assert wires and all(w.closed for w in wires), (name, layer, len(wires))
        pts = [p for w in wires for p in w.get_points("xy")]
        xs = [p[0] for p in pts]; ys = [p[1] for p in pts]
        ok = min(xs) >= X0 + 0.5 - 1e-3 and max(xs) <= X0 + 24 - 0.5 + 1e-3 and \
             min(ys) >= Y0 + 0.5 - 1e-3 and max(ys) <= Y0 + 16 - 0.5 + 1e-3
        assert ok, (name, layer, min(xs), max(xs), min(ys), max(ys))
print("ok")
PY
echo "ok"
