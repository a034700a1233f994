// SPDX-License-Identifier: GPL-3.0-or-later
// A DXF as Debian's ezdxf reads it (read_dxf.py beside this file, run by
// Debian's own python3, which holds the package): what the tests compare
// with where the drawing must lie.
#pragma once
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace dxftest {

struct XY {
  double x = 0, y = 0;
};
struct Polyline {
  std::string layer;
  bool closed = false;
  std::vector<XY> points;
};
struct Mark {  // a POINT (r 0) or a CIRCLE
  std::string layer;
  int colour = 0;
  XY at;
  double r = 0;
};
struct Text {
  std::string layer;
  XY at;
  double height = 0;
  std::string text;
};
struct ReadBack {
  int status = -1;     // of the reader; 0 when it read the file
  std::string output;  // all it said, for the failure message
  std::string version;
  int insunits = -1;
  int auditErrors = -1;
  std::map<std::string, int> layers;  // name: colour
  std::vector<Polyline> polylines;
  std::vector<Mark> points, circles;
  std::vector<Text> texts;
  std::vector<std::string> others;  // entities of any other kind

  std::vector<const Polyline*> On(const std::string& layer) const {
    std::vector<const Polyline*> found;
    for (const Polyline& p : polylines)
      if (p.layer == layer) found.push_back(&p);
    return found;
  }
};

inline std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> f;
  std::string item;
  std::istringstream in(line);
  while (std::getline(in, item, '\t')) f.push_back(item);
  return f;
}

inline ReadBack ReadWithEzdxf(const std::string& file) {
  ReadBack r;
  const std::string command = std::string("/usr/bin/python3 ") + SOURCE_DIR +
                              "/tests/fieldreport_dxf/read_dxf.py '" + file + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.output.append(buffer, n);
  r.status = pclose(pipe);
  std::istringstream lines(r.output);
  std::string line;
  while (std::getline(lines, line)) {
    const std::vector<std::string> f = Fields(line);
    if (f.empty()) continue;
    if (f[0] == "version" && f.size() == 2) r.version = f[1];
    if (f[0] == "insunits" && f.size() == 2) r.insunits = std::stoi(f[1]);
    if (f[0] == "audit" && f.size() == 2) r.auditErrors = std::stoi(f[1]);
    if (f[0] == "layer" && f.size() == 3) r.layers[f[1]] = std::stoi(f[2]);
    if (f[0] == "polyline" && f.size() >= 3) {
      Polyline p{f[1], f[2] == "closed", {}};
      for (std::size_t k = 3; k + 1 < f.size(); k += 2)
        p.points.push_back({std::stod(f[k]), std::stod(f[k + 1])});
      r.polylines.push_back(p);
    }
    if ((f[0] == "point" && f.size() == 5) || (f[0] == "circle" && f.size() == 6)) {
      Mark m{f[1], std::stoi(f[2]), {std::stod(f[3]), std::stod(f[4])}, f.size() == 6 ? std::stod(f[5]) : 0};
      (f[0] == "point" ? r.points : r.circles).push_back(m);
    }
    if (f[0] == "text" && f.size() >= 5)
      r.texts.push_back(
          {f[1], {std::stod(f[2]), std::stod(f[3])}, std::stod(f[4]), f.size() > 5 ? f[5] : ""});
    if (f[0] == "other" && f.size() >= 2) r.others.push_back(f[1]);
  }
  return r;
}

}  // namespace dxftest
