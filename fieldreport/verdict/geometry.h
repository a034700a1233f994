// SPDX-License-Identifier: GPL-3.0-or-later
// The plane geometry of a design report: loop outlines and seat areas as
// closed polygons, their size, and which grid points lie inside them.
// Pure functions: no I/O.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lusrapp {

struct Point {
  double x = 0;  // m
  double y = 0;  // m
};

// A closed polygon: it closes by itself from its last corner to its first;
// a first corner written again at the end is not a corner of its own.
using Polygon = std::vector<Point>;

struct Box {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // m
  double Width() const { return xMax - xMin; }
  double Height() const { return yMax - yMin; }
};

// The size of one loop outline.
struct OutlineFigures {
  Box box;               // bounding box
  double perimeter = 0;  // m, one winding
  double area = 0;       // m2, enclosed (shoelace, without sign)
  int corners = 0;
};

// The seat areas together.
struct SeatFigures {
  int count = 0;
  double area = 0;  // m2, the sum of their areas
};

// The corners that count: a closing repeat of the first corner is left out.
std::size_t CornerCount(const Polygon& p);
double Perimeter(const Polygon& p);
double Area(const Polygon& p);
// Positive when the corners run counter-clockwise (x right, y up).
double SignedArea(const Polygon& p);
// The box around every corner of every polygon; all zero when there is none.
Box BoundingBox(std::span<const Polygon> polygons);
OutlineFigures DescribeOutline(const Polygon& p);
SeatFigures DescribeSeats(std::span<const Polygon> seats);

// Whether some point has a non-zero winding number round p: false for wire
// that only runs back along itself (0,0 / 5,5 / 0,0), true for a
// figure-of-eight, whose signed area may be 0. Sides within a millionth of
// the coordinates' size of one line count as on it, so that single-precision
// corners of a straight line do not enclose their rounding.
bool EnclosesSomething(const Polygon& p);

// Whether the outline is one plain loop: no side touches, runs along or
// crosses another, but where neighbours share their corner. A figure-of-eight
// or an array, whose wire runs twice along its dividers, is not.
bool IsSimple(const Polygon& p);

// Inside by a non-zero winding number, whichever way the corners run (a point
// on a side may fall either way): the middle of a star and both halves of a
// figure-of-eight are inside.
bool Inside(const Polygon& p, Point q);
// The shortest distance from q to any side of any polygon.
double DistanceToOutlines(std::span<const Polygon> polygons, Point q);

// Where a grid of nx by ny points lies: point (i, j) at
// (x0 + i * step, y0 + j * step), stored at j * nx + i.
struct GridPlace {
  double x0 = 0;
  double y0 = 0;
  double step = 0;
  std::size_t nx = 0;
  std::size_t ny = 0;
  Point At(std::size_t i, std::size_t j) const { return {x0 + i * step, y0 + j * step}; }
};

// 1 for every grid point inside at least one of the polygons (by the winding
// number, as Inside), else 0; row by row along the crossings of the sides, so a polygon of
// thousands of corners costs little more than a rectangle.
std::vector<std::uint8_t> InsideMask(const GridPlace& grid, std::span<const Polygon> polygons);

}  // namespace lusrapp
