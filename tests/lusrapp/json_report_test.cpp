// SPDX-License-Identifier: GPL-3.0-or-later
// lusrapp -o NAME.json: the report's figures as numbers, read back as JSON,
// against the PDF of the same run and against closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "lusrapp/independent_field.h"
#include "lusrapp/program.h"
#include "support/loop_text.h"
#include "support/report_text.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using report_text::After;
using Corners = std::vector<std::pair<double, double>>;

std::string PdfText(const std::string& name) {
  return report_text::Capture("pdftotext -layout '" + name + "' -");
}

// Grover's rectangle a x b of round wire of radius r, without the internal
// term: 0.4 (a ln(2a/r) + b ln(2b/r) + 2 d - a asinh(a/b) - b asinh(b/a) - 2 (a + b)) uH.
double RectangleInductance(double a, double b, double r) {
  const double d = std::hypot(a, b);
  return 0.4 * (a * std::log(2 * a / r) + b * std::log(2 * b / r) + 2 * d - a * std::asinh(a / b) -
                b * std::asinh(b / a) - 2 * (a + b));
}

class JsonReport : public ::testing::Test {
 protected:
  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return lusrapp::Run(args, out, err, nullptr, false);
  }
  void WriteLoop(const fs::path& name, const Corners& loop) {
    loop_text::WriteLoopFile(folder / name, {loop});
  }
  json Read(const std::string& name) {
    std::ifstream f(folder / name, std::ios::binary);
    return json::parse(f);
  }
  TempFolder folder{"lusrapp_json", TempFolder::Enter::Yes};
  std::ostringstream out, err;
};

// The rows' verdicts as words of the report; every failing row, and only
// such a row, with its remedy, as the PDF prints it.
void ExpectRows(const json& j, const std::string& pdf) {
  ASSERT_TRUE(j["toetsing"].is_array());
  ASSERT_FALSE(j["toetsing"].empty());
  const std::set<std::string> verdicts = {"voldoet", "voldoet niet", "niet berekend", "ter informatie"};
  for (const json& row : j["toetsing"]) {
    for (const char* key : {"criterium", "gevonden", "eis", "oordeel"})
      EXPECT_TRUE(row[key].is_string()) << key;
    EXPECT_TRUE(verdicts.count(row["oordeel"].get<std::string>())) << row.dump();
    ASSERT_TRUE(row.contains("remedie"));
    if (row["oordeel"] == "voldoet niet") {
      ASSERT_TRUE(row["remedie"].is_string()) << row.dump();
      EXPECT_NE(pdf.find("Oplossing: " + row["remedie"].get<std::string>().substr(0, 20)), std::string::npos)
          << row.dump();
    } else {
      EXPECT_TRUE(row["remedie"].is_null()) << row.dump();
    }
    EXPECT_NE(pdf.find(row["criterium"].get<std::string>().substr(0, 12)), std::string::npos) << row.dump();
  }
}

TEST_F(JsonReport, TheExampleLoopsFiguresAreTheReports) {
  fs::copy_file(fs::path(SOURCE_DIR) / "suite/VOORBxy.doc", "lusveld.lus");
  ASSERT_EQ(Run({"-q", "--staand", "0", "-o", "r.pdf", "-o", "r.json"}), 0) << err.str();
  const json j = Read("r.json");
  const std::string pdf = PdfText("r.pdf");

  ASSERT_TRUE(j["stroom_A"].is_number());
  EXPECT_NEAR(j["stroom_A"].get<double>(), After(pdf, R"(Stroom\s+)").value(), 0.0005);
  ASSERT_TRUE(j["weerstand_ohm"].is_number());
  EXPECT_NEAR(j["weerstand_ohm"].get<double>(), After(pdf, R"(Weerstand R\s+)").value(), 0.0005);
  const json& l = j["zelfinductie_uH"];
  ASSERT_TRUE(l["meerwdg"].is_number());
  ASSERT_TRUE(l["exact"].is_number());
  EXPECT_NEAR(l["exact"].get<double>(), After(pdf, R"(Zelfinductie L van de lus zoals gelegd\s+)").value(),
              0.05);
  EXPECT_NEAR(l["meerwdg"].get<double>(), After(pdf, R"(regel van MEERWDG:\s+)").value(), 0.05);
  ASSERT_EQ(j["wederzijds_uH"], json({{l["exact"]}}));

  const json& z = j["impedantie_ohm"];
  for (const char* f : {"100", "1000", "5000"}) ASSERT_TRUE(z[f].is_number()) << f;
  EXPECT_LT(z["100"].get<double>(), z["1000"].get<double>());
  EXPECT_LT(z["1000"].get<double>(), z["5000"].get<double>());
  // |Z| at 5 kHz from R and the L as laid, worked out here.
  const double r = j["weerstand_ohm"], lr = l["exact"];
  EXPECT_NEAR(z["5000"].get<double>(), std::hypot(r, 2 * M_PI * 5000 * lr * 1e-6), 1e-6);

  for (const char* db : {"-20", "-30"}) ASSERT_TRUE(j["overspraak_m"][db].is_number()) << db;
  EXPECT_LT(j["overspraak_m"]["-20"].get<double>(), j["overspraak_m"]["-30"].get<double>());
  EXPECT_NEAR(j["overspraak_m"]["-20"].get<double>(), After(pdf, R"(Overspraak buiten de lus\s+)").value(),
              0.005);
  EXPECT_EQ(j["buren"], json::array());
  EXPECT_TRUE(j["boven_max_dB"].is_null());
  EXPECT_TRUE(j["onder_max_dB"].is_null());
  ASSERT_TRUE(j["stoelpunten_buiten_band"].is_number_unsigned());
  ExpectRows(j, pdf);
}

// Two rectangles side by side, joined: the matrix is 2 x 2, symmetric, each
// loop's own L on its diagonal as Grover's closed form gives it; a neighbour
// and the floor above as the PDF prints them.
TEST_F(JsonReport, TwoJoinedLoopsGiveTheirInductanceMatrix) {
  WriteLoop("lusveld.lus", {{0, 0}, {0, 6}, {10, 6}, {10, 0}});
  WriteLoop("b.lus", {{10.5, 0}, {10.5, 4}, {18.5, 4}, {18.5, 0}});
  ASSERT_EQ(Run({"-q", "--stroom", "2", "--staand", "0", "--plus", "b.lus", "--buur", "25,0,30,6,kantoor",
                 "--boven", "3", "-o", "r.pdf", "-o", "r.json"}),
            0)
      << err.str();
  const json j = Read("r.json");
  const std::string pdf = PdfText("r.pdf");
  EXPECT_EQ(j["stroom_A"], 2.0);
  const json& m = j["wederzijds_uH"];
  ASSERT_EQ(m.size(), 2u);
  ASSERT_EQ(m[0].size(), 2u);
  ASSERT_EQ(m[1].size(), 2u);
  EXPECT_EQ(m[0][1], m[1][0]);
  EXPECT_LT(m[0][1].get<double>(), 0);  // coplanar side by side, currents the same way round
  const json& exact = j["zelfinductie_uH"]["exact"];
  ASSERT_EQ(exact.size(), 2u);
  EXPECT_EQ(m[0][0], exact[0]);
  EXPECT_EQ(m[1][1], exact[1]);
  const double radius = std::sqrt(1.5 / M_PI) * 1e-3;  // the default 1.5 mm2
  EXPECT_NEAR(exact[0].get<double>(), RectangleInductance(10, 6, radius), 0.05);
  EXPECT_NEAR(exact[1].get<double>(), RectangleInductance(8, 4, radius), 0.05);
  EXPECT_NEAR(m[0][1].get<double>(), After(pdf, R"(Wederzijdse inductie M \([^)]*\)\s+)").value(), 0.05);
  ASSERT_EQ(j["weerstand_ohm"].size(), 2u);
  // In series on one amplifier: 2 R and L1 + L2 + 2 M, worked out here.
  const double R = j["weerstand_ohm"][0].get<double>() + j["weerstand_ohm"][1].get<double>();
  const double L = exact[0].get<double>() + exact[1].get<double>() + 2 * m[0][1].get<double>();
  ASSERT_TRUE(j["impedantie_ohm"]["1000"].is_number()) << j["impedantie_ohm"].dump();
  EXPECT_NEAR(j["impedantie_ohm"]["1000"].get<double>(), std::hypot(R, 2 * M_PI * 1000 * L * 1e-6), 1e-6);
  ASSERT_EQ(j["versterkers"].size(), 1u);
  EXPECT_EQ(j["versterkers"][0]["lussen"], json({1, 2}));

  ASSERT_EQ(j["buren"].size(), 1u);
  const json& n = j["buren"][0];
  EXPECT_EQ(n["naam"], "kantoor");
  ASSERT_TRUE(n["max_dB"].is_number());
  EXPECT_NEAR(n["max_dB"].get<double>(), After(pdf, R"(Buurruimte kantoor\s+)").value(), 0.05);
  EXPECT_NEAR(n["x"].get<double>(), 25, 1e-6);  // its near wall
  ASSERT_TRUE(j["boven_max_dB"].is_number());
  EXPECT_NEAR(j["boven_max_dB"].get<double>(), After(pdf, R"(Verdieping erboven \(3,00 m\)\s+)").value(),
              0.05);
  EXPECT_TRUE(j["onder_max_dB"].is_null());
  ExpectRows(j, pdf);
}

TEST_F(JsonReport, AnUnknownExtensionNamesJsonAndWritesNothing) {
  WriteLoop("lusveld.lus", {{0, 0}, {0, 6}, {10, 6}, {10, 0}});
  EXPECT_NE(Run({"-q", "--stroom", "1", "-o", "r.json", "-o", "r.txt"}), 0);
  EXPECT_NE(err.str().find(".json (cijfers)"), std::string::npos) << err.str();
  EXPECT_FALSE(fs::exists("r.json"));
}

}  // namespace
