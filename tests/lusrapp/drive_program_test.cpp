// SPDX-License-Identifier: GPL-3.0-or-later
// The drive as built through the whole program: the example hall with its
// series resistor, rating and measured metal loss; a quadrature pair; the
// design VERSTK left beside the loop. The figures against circuit arithmetic
// worked out here from the report's own R and L.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <regex>
#include <sstream>

#include "console/files/textfile.h"
#include "fieldengine/designlog.h"
#include "fieldreport/map/drawing.h"
#include "lusrapp/program.h"
#include "support/loop_text.h"
#include "support/report_text.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr double kPi = std::numbers::pi;
double W(double f) { return 2 * kPi * f; }

// The first Dutch number after a pattern in a text, "2,83" as 2.83.
double NumberAfter(const std::string& text, const std::string& pattern) {
  std::smatch m;
  const std::regex re(pattern + R"(\s*((−|-)?[0-9]+(,[0-9]+)?))");
  if (!std::regex_search(text, m, re)) return NAN;
  std::string n = m[1];
  if (n.rfind("−", 0) == 0) n = "-" + n.substr(std::string("−").size());
  for (char& c : n)
    if (c == ',') c = '.';
  return std::stod(n);
}

// The least R + Rs with |Z(5 kHz)| / |Z(1 kHz)| at the limit, a metal loss
// of lossDb at 5 kHz taking its part of the 3 dB.
double ResistanceFor(double L, double lossDb) {
  const double k = std::pow(10, (3 + lossDb) / 10);
  return std::sqrt((25 - k) * std::pow(W(1000) * L, 2) / (k - 1));
}

class DriveProgram : public ::testing::Test {
 protected:
  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return lusrapp::Run(args, out, err, nullptr, false);
  }
  json Report(std::vector<std::string> args) {
    args.insert(args.begin(), {"-q", "--staand", "0", "-o", "r.json"});
    EXPECT_EQ(Run(args), 0) << err.str();
    std::ifstream f(folder / "r.json", std::ios::binary);
    return json::parse(f);
  }
  static const json& Row(const json& j, const std::string& start) {
    for (const json& r : j["toetsing"])
      if (r["criterium"].get<std::string>().rfind(start, 0) == 0) return r;
    static const json none;
    return none;
  }
  void WriteLoop(const fs::path& name, const loop_text::Corners& loop) {
    loop_text::WriteLoopFile(folder / name, {loop});
  }
  TempFolder folder{"lusrapp_drive", TempFolder::Enter::Yes};
  std::ostringstream out, err;
};

TEST_F(DriveProgram, TheExampleHallWithItsResistorRatingAndMetalLoss) {
  fs::copy_file(fs::path(SOURCE_DIR) / "suite/VOORBxy.doc", "lusveld.lus");
  const json bare = Report({});
  const double I = bare["stroom_A"], R = bare["weerstand_ohm"];
  const double L = bare["zelfinductie_uH"]["exact"].get<double>() * 1e-6;
  const json& response = Row(bare, "Frequentiekarakteristiek");
  EXPECT_EQ(response["oordeel"], "voldoet niet");
  const double rs = NumberAfter(response["remedie"], "serieweerstand van");
  // The least resistor, written up to the next hundredth of an ohm.
  EXPECT_GE(rs, ResistanceFor(L, 0) - R) << response.dump();
  EXPECT_LE(rs, ResistanceFor(L, 0) - R + 0.015) << response.dump();
  // Without a rating the amplifier rows say what to give.
  EXPECT_EQ(Row(bare, "Versterker: stroom bij 1 kHz")["oordeel"], "niet berekend");

  // The resistor the remedy names, and an amplifier of 20 V and 6 A.
  const std::string rsText = std::to_string(rs);
  const json built = Report({"--serieweerstand", rsText, "--maxspanning", "20", "--maxstroom", "6"});
  const double Rs = std::stod(rsText);
  EXPECT_EQ(Row(built, "Frequentiekarakteristiek")["oordeel"], "voldoet") << built["toetsing"].dump(1);
  EXPECT_EQ(Row(built, "Versterker: stroom bij 1 kHz")["oordeel"], "voldoet");
  EXPECT_EQ(Row(built, "Versterker: spanning bij 5 kHz")["oordeel"], "voldoet");
  const json& a = built["versterkers"][0];
  EXPECT_NEAR(a["stroom_1k_A"].get<double>(), 4 * I, 1e-9);
  EXPECT_NEAR(a["spanning_1k_V"].get<double>(), 4 * I * std::hypot(R + Rs, W(1000) * L), 1e-6);
  EXPECT_NEAR(a["spanning_5k_V"].get<double>(), 0.707 * I * std::hypot(R + Rs, W(5000) * L), 1e-6);
  EXPECT_NEAR(a["vermogen_serieweerstand_W"].get<double>(), 16 * I * I * Rs, 1e-6);
  EXPECT_NEAR(built["impedantie_ohm"]["5000"].get<double>(), std::hypot(R + Rs, W(5000) * L), 1e-6);

  // An amplifier of 10 V cannot drive it at 1 kHz.
  const json weak = Report({"--serieweerstand", rsText, "--maxspanning", "10", "--maxstroom", "6"});
  const json& current = Row(weak, "Versterker: stroom bij 1 kHz");
  EXPECT_EQ(current["oordeel"], "voldoet niet");
  EXPECT_NEAR(NumberAfter(current["remedie"], "A eff. bij"), 4 * I * std::hypot(R + Rs, W(1000) * L), 0.051);

  // 2 dB measured loss at 5 kHz leaves the resistor 1 dB: a larger one.
  const json metal = Report({"--serieweerstand", rsText, "--metaalverlies", "5000:-2"});
  const json& r = Row(metal, "Frequentiekarakteristiek");
  EXPECT_EQ(r["oordeel"], "voldoet niet");
  EXPECT_NEAR(NumberAfter(r["gevonden"], ""),
              20 * std::log10(std::hypot(R + Rs, W(1000) * L) / std::hypot(R + Rs, W(5000) * L)) - 2, 0.051);
  const double larger = NumberAfter(r["remedie"], "serieweerstand van");
  EXPECT_GE(larger, ResistanceFor(L, -2) - R);
  EXPECT_LE(larger, ResistanceFor(L, -2) - R + 0.015);
  EXPECT_EQ(Row(metal, "Metaalverlies")["oordeel"], "ter informatie");

  // Too much current: the remedy is the current for a mean of 100 mA/m.
  const json loud = Report({"--stroom", "2"});
  const json& level = Row(loud, "Veldsterkte op luisterhoogte");
  EXPECT_EQ(level["oordeel"], "voldoet niet");
  const double mean = NumberAfter(level["gevonden"], "");
  EXPECT_NEAR(NumberAfter(level["remedie"], "een stroom van"), 2 * 100 / mean, 0.002 * 2 * 100 / mean);
}

// Two 10 x 10 m squares 1 cm apart in quadrature, each on its own amplifier:
// the first sees R - wM, the second R + wM.
TEST_F(DriveProgram, AQuadraturePairSeesTheMutualAsResistance) {
  WriteLoop("lusveld.lus", {{0, 0}, {0, 10}, {10, 10}, {10, 0}});
  WriteLoop("b.lus", {{10.01, 0}, {10.01, 10}, {20.01, 10}, {20.01, 0}});
  const json j = Report({"--stroom", "2", "--kwadratisch", "b.lus"});
  ASSERT_EQ(j["versterkers"].size(), 2u);
  const double M = j["wederzijds_uH"][0][1].get<double>() * 1e-6;
  EXPECT_NEAR(M, -10.5e-6, 0.1e-6);
  for (int k = 0; k < 2; ++k) {
    const double R = j["weerstand_ohm"][k], L = j["zelfinductie_uH"]["exact"][k].get<double>() * 1e-6;
    const double real = R + (k == 0 ? -1 : 1) * W(1000) * M;
    EXPECT_NEAR(j["impedantie_ohm"][k]["1000"].get<double>(), std::hypot(real, W(1000) * L), 1e-6) << k;
    EXPECT_NEAR(j["versterkers"][k]["kwadratuur_uH"].get<double>(), (k == 0 ? -1 : 1) * M * 1e6, 1e-9) << k;
  }
  EXPECT_EQ(Run({"-q", "--kwadratisch", "b.lus", "--aansluiting", "serie", "-o", "s.json"}), 1);
  EXPECT_EQ(
      err.str(),
      "lusrapp: --aansluiting serie: lussen in kwadratuur (--kwadratisch) hebben elk een eigen versterker\n");
  EXPECT_FALSE(fs::exists(folder / "s.json"));
  // The two halves of a figure-of-eight in series, turning opposite ways:
  // their coupling adds, 2 L + 2 |M| (Grover's square of side 10 m each).
  const double a = std::sqrt(1.5 / kPi) * 1e-3;
  const double square = 0.4 * (20 * std::log(20 / a) - 20 * std::asinh(1.0) + 2 * std::hypot(10, 10) - 40);
  const json eight = Report({"--stroom", "2", "--min", "b.lus"});
  EXPECT_NEAR(eight["versterkers"][0]["zelfinductie_uH"].get<double>(), 2 * square + 2 * 10.5, 0.2);
  // Added in phase on one amplifier: L1 + L2 + 2M.
  const json s = Report({"--stroom", "2", "--plus", "b.lus"});
  ASSERT_EQ(s["versterkers"].size(), 1u);
  const json& e = s["zelfinductie_uH"]["exact"];
  EXPECT_NEAR(s["versterkers"][0]["zelfinductie_uH"].get<double>(),
              e[0].get<double>() + e[1].get<double>() + 2 * s["wederzijds_uH"][0][1].get<double>(), 1e-9);
}

// VERSTK's design beside the loop is taken when it belongs to the loop and
// its current; an option goes before it; otherwise the report says why not.
TEST_F(DriveProgram, TheDesignVerstkLeftIsTakenWhenItBelongs) {
  fs::copy_file(fs::path(SOURCE_DIR) / "suite/VOORBxy.doc", "lusveld.lus");
  lusrapp::LoopDrawing d;
  std::string error;
  ASSERT_TRUE(lusrapp::ReadDrawing("lusveld.lus", d, error)) << error;
  lusveld::AmplifierDesign design{.logChecksum = d.checksum,
                                  .current = 1.5f,
                                  .perimeter = 64,
                                  .kind = lusveld::kDesignVoltageAmplifier,
                                  .windings = 2,
                                  .wire = 2.5f,
                                  .correction = 1.25f,
                                  .transformer = 0,
                                  .corner = 3500,
                                  .voltage = 30,
                                  .turnCurrent = 4.2f,
                                  .inductance = 410,
                                  .ratedVoltage = 13,
                                  .ratedCurrent = 3.25f,
                                  .reserve = 100};
  auto write = [&] { con::WriteFileAtomic("verstk.log", lusveld::DesignLogText(design)); };
  write();
  const json taken = Report({"--stroom", "1.5"});
  const json& a = taken["versterkers"][0];
  EXPECT_NEAR(a["serieweerstand_ohm"].get<double>(), 1.25, 1e-6);
  EXPECT_NEAR(a["weerstand_ohm"].get<double>(), 2 * 0.01717 * 64 / 2.5, 1e-6);
  EXPECT_NEAR(a["stroom_1k_A"].get<double>(), 4 * 1.5 / 2, 1e-9);  // per winding
  const json& current = Row(taken, "Versterker: stroom bij 1 kHz");
  EXPECT_NE(current["eis"].get<std::string>().find("3,25 A eff."), std::string::npos) << current.dump();
  EXPECT_NE(current["eis"].get<std::string>().find("13,0 V eff."), std::string::npos) << current.dump();
  // The PDF names where the drive came from and VERSTK's L beside the exact one.
  ASSERT_EQ(Run({"-q", "--stroom", "1.5", "--staand", "0", "-o", "r.pdf"}), 0) << err.str();
  const std::string pdf = report_text::Capture("pdftotext -layout r.pdf -");
  EXPECT_NE(pdf.find("uit verstk.log: spanningsversterker, 2 windingen"), std::string::npos) << pdf;
  EXPECT_NE(pdf.find("VERSTK 410,0 µH)"), std::string::npos);
  // The value column wraps: its words joined again.
  const std::string joined = std::regex_replace(pdf, std::regex(R"(\s+)"), " ");
  EXPECT_NE(joined.find("VERSTK vraagt 30,0 V eff. en 4,20 A eff. (met 100 % reserve)"), std::string::npos);

  // An option goes before it.
  EXPECT_NEAR(Report({"--stroom", "1.5", "--serieweerstand", "0"})["versterkers"][0]["serieweerstand_ohm"]
                  .get<double>(),
              0, 1e-12);
  // Another current, another loop, or no loop: not taken, and said.
  for (const auto& [args, why] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"--stroom", "1.6"}, "is ontworpen voor 1,500 A"}}) {
    ASSERT_EQ(Run({"-q", "--staand", "0", "-o", "n.pdf", args[0], args[1]}), 0) << err.str();
    const std::string text = report_text::Capture("pdftotext -layout n.pdf -");
    EXPECT_NE(text.find(why), std::string::npos) << text;
  }
  struct Refused {
    float checksum, windings, wire;
    const char* why;
  };
  for (const Refused& k : {Refused{d.checksum + 1, 2, 2.5f, "hoort niet bij deze lus"},
                           Refused{0, 2, 2.5f, "hoort niet bij deze lus"},
                           Refused{d.checksum, 2, 50, "buiten wat een lus kan zijn"},
                           Refused{d.checksum, 2.5f, 2.5f, "buiten wat een lus kan zijn"},
                           Refused{d.checksum, -2, 2.5f, "twee parallelle draden"}}) {
    SCOPED_TRACE(k.why);
    design.logChecksum = k.checksum;
    design.windings = k.windings;
    design.wire = k.wire;
    write();
    const json other = Report({"--stroom", "1.5"});
    EXPECT_NEAR(other["versterkers"][0]["serieweerstand_ohm"].get<double>(), 0, 1e-12);
    EXPECT_NEAR(other["versterkers"][0]["weerstand_ohm"].get<double>(), 0.01717 * 64 / 1.5, 1e-6);
    ASSERT_EQ(Run({"-q", "--stroom", "1.5", "--staand", "0", "-o", "n.pdf"}), 0) << err.str();
    EXPECT_NE(report_text::Capture("pdftotext -layout n.pdf -").find(k.why), std::string::npos);
  }
}

}  // namespace
