// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldreport/design/jsonreport.h"

#include <nlohmann/json.hpp>

#include "console/files/textfile.h"

namespace lusrapp {

namespace {

using nlohmann::json;

json Maybe(const std::optional<double>& x) { return x ? json(*x) : json(nullptr); }

// One loop's figure as a number, several loops' as a list in their order.
json PerLoop(const std::vector<std::optional<double>>& values) {
  // A reader of the JSON must expect both forms: one loop gives a bare number or null, while two
  // loops, or none, give a list. An uncomputed figure stays in the list as null, so positions keep
  // matching the loops.
  if (values.size() == 1) return Maybe(values.front());
  json list = json::array();
  for (const auto& v : values) list.push_back(Maybe(v));
  return list;
}

}  // namespace

// The last extension decides: "plan.json" matches, "plan.json.svg" does not, nor does a file named
// just ".json", which has no extension.
bool IsJsonName(const std::filesystem::path& name) {
  return con::SameIgnoringCase(name.extension().string(), ".json");
}

std::string RenderJson(const Report& report, const ReportFigures& f) {
  json j;
  j["stroom_A"] = f.current;
  j["weerstand_ohm"] = PerLoop(f.resistance);
  j["zelfinductie_uH"] = {{"meerwdg", PerLoop(f.suiteInductance)}, {"exact", PerLoop(f.exactInductance)}};
  j["wederzijds_uH"] = f.inductanceMatrix.empty() ? json(nullptr) : json(f.inductanceMatrix);

  // The cast to int makes 1000.0 the key "1000"; converting the double directly would add decimals
  // to the key.
  const auto frequencyKey = [](double hz) { return std::to_string(static_cast<int>(hz)); };
  std::vector<json> impedance;
  for (const auto& z : f.impedance) {
    json one;
    // Values and frequencies are paired by index, so z must follow the order of
    // kImpedanceFrequencies and be no longer than it.
    for (std::size_t k = 0; k < z.size(); ++k) one[frequencyKey(kImpedanceFrequencies[k])] = Maybe(z[k]);
    impedance.push_back(one);
  }
  // This follows the convention of PerLoop: one loop gives its object directly, otherwise a list.
  j["impedantie_ohm"] = impedance.size() == 1 ? impedance.front() : json(impedance);
  json amplifiers = json::array();
  for (const Drive& d : f.drives) {
    json a;
    a["soort"] = f.currentAmplifier ? "stroom" : "spanning";
    a["lussen"] = json::array();
    // Loops are counted from 0 inside the program and from 1 in the output.
    for (std::size_t l : d.loops) a["lussen"].push_back(l + 1);
    // A problem text turns the computed figures of this amplifier into null. The series resistance
    // is written regardless, and "probleem" then holds the text.
    const bool ok = d.problem.empty();
    auto figure = [&](double x) { return ok ? json(x) : json(nullptr); };
    a["weerstand_ohm"] = figure(d.resistance);
    a["serieweerstand_ohm"] = d.seriesResistance;
    a["zelfinductie_uH"] = figure(d.inductance);
    a["kwadratuur_uH"] = figure(d.quadrature);
    a["kantelfrequentie_Hz"] = figure(d.cornerFrequency);
    a["stroom_1k_A"] = figure(d.current400);
    a["spanning_1k_V"] = figure(d.voltage1k);
    a["stroom_5k_A"] = figure(d.current5k);
    a["spanning_5k_V"] = figure(d.voltage5k);
    a["vermogen_lus_W"] = figure(d.loopPower);
    a["vermogen_serieweerstand_W"] = figure(d.resistorPower);
    a["karakteristiek_dB"] = {{"100", figure(d.response.at100)}, {"5000", figure(d.response.at5k)}};
    a["probleem"] = ok ? json(nullptr) : json(d.problem);
    amplifiers.push_back(a);
  }
  j["versterkers"] = amplifiers;
  j["overspraak_m"] = {{"-20", Maybe(f.overspill[0])}, {"-30", Maybe(f.overspill[1])}};

  json neighbours = json::array();
  // The position x, y is written even when the level is null.
  for (const NeighbourFigure& n : f.neighbours)
    neighbours.push_back({{"naam", n.name}, {"max_dB", Maybe(n.dB)}, {"x", n.x}, {"y", n.y}});
  j["buren"] = neighbours;
  j["boven_max_dB"] = Maybe(f.aboveDb);
  j["onder_max_dB"] = Maybe(f.belowDb);
  j["stoelpunten_buiten_band"] = f.pointsOutsideBand;
  j["lusoppervlak_beoordeeld"] = f.wholeLoop;

  json rows = json::array();
  for (const VerdictRow& r : report.verdict)
    rows.push_back({{"criterium", r.criterion},
                    {"gevonden", r.value},
                    {"eis", r.requirement},
                    {"oordeel", std::string(StatusText(r.status))},
                    {"remedie", r.remedy.empty() ? json(nullptr) : json(r.remedy)}});
  j["toetsing"] = rows;
  // The library's default object sorts its keys, so the output order is alphabetical and not that
  // of the assignments above. It writes a number that is not finite as null.
  return j.dump(2) + "\n";
}

}  // namespace lusrapp
