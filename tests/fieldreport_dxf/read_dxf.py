# SPDX-License-Identifier: GPL-3.0-or-later
# Reads a DXF with ezdxf, a reader independent of the one that wrote it, and
# says what it found, one item a line, fields apart by tabs:
#   version V / insunits N / audit ERRORS / layer NAME COLOUR /
#   polyline LAYER closed|open X Y X Y ... / point LAYER COLOUR X Y /
#   circle LAYER COLOUR X Y R / text LAYER X Y HEIGHT TEXT
# Usage: read_dxf.py FILE
import sys

import ezdxf


def main():
    doc = ezdxf.readfile(sys.argv[1])
    out = [f"version\t{doc.dxfversion}", f"insunits\t{doc.header.get('$INSUNITS', 0)}",
           f"audit\t{len(doc.audit().errors)}"]
    for layer in doc.layers:
        out.append(f"layer\t{layer.dxf.name}\t{layer.dxf.color}")
    for e in doc.modelspace():
        kind, layer = e.dxftype(), e.dxf.layer
        if kind == "LWPOLYLINE":
            xy = [repr(c) for p in e.get_points("xy") for c in p]
            out.append("\t".join(["polyline", layer, "closed" if e.closed else "open"] + xy))
        elif kind == "POINT":
            p = e.dxf.location
            out.append(f"point\t{layer}\t{e.dxf.color}\t{p.x!r}\t{p.y!r}")
        elif kind == "CIRCLE":
            p = e.dxf.center
            out.append(f"circle\t{layer}\t{e.dxf.color}\t{p.x!r}\t{p.y!r}\t{e.dxf.radius!r}")
        elif kind == "TEXT":
            p = e.dxf.insert
            text = ezdxf.decode_dxf_unicode(e.dxf.text)
            out.append(f"text\t{layer}\t{p.x!r}\t{p.y!r}\t{e.dxf.height!r}\t{text}")
        else:
            out.append(f"other\t{kind}\t{layer}")
    sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8"))


main()
