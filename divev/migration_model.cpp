// RunMigrationModel: one whole run of divev, from the soil-type menu to the chart.
#include "migration_model.h"

using namespace con;

namespace divev {

// poolReturnShare: the layer shares of the exchange pool. The pool takes up nothing
// (its uptake rate is 0), so no result depends on it and the pathway is not modelled.
void RunMigrationModel(ModelArray<15>& /*poolReturnShare*/) {
  MigrationState m;

  // The soil-type menu, under the credits box.
  PrintLine(" Choose type of soil:");
  PrintEmptyLine();
  m.soilName1 = "automorphic (soddy podzolic) under mixed forest";
  m.soilName2 = "hydromorphic (peaty gley podzol) under black alder forest";
  Statement([&] {
    PrintText(" 1 - ");
    AdvancePrintZone();
    PrintLine(m.soilName1);
  });
  Statement([&] {
    PrintText(" 2 - ");
    AdvancePrintZone();
    PrintLine(m.soilName2);
  });
  PrintEmptyLine();
  AskNumber("? ", m.soilType, 1);
  PrintEmptyLine();

  AskUnitsAndDensity(m.depositDensity, m.unitLabel);

  // The years screen.
  ClearScreen();
  LocateCursor(10, 2);
  AskNumber("For how much years after the fallout beginning do you need prognosis?  ", m.prognosisYears, 1);

  m.modelYears = m.prognosisYears + 1;
  YearRecords records(m.modelYears);
  RunDailyModel(m, records);

  ShowResults(m, records);
  DrawDistributionChart(m.finalProfile, m.modelYears, m.maxPercent);
  PrintEmptyLine();
}

// The unit of the density (a label only: nothing is converted) and the density itself.
void AskUnitsAndDensity(Single& depositDensity, std::string& unitLabel) {
  Single unitChoice = 0;
  std::string densityPrompt;

  AskNumber(" What unit of radioactivity measure do you prefer? 1 - Bq   2 - Ci  ", unitChoice, 1);
  PrintEmptyLine();
  PrintLine(" Initial Cs-137 contamination density on the border of 30-km zone");
  PrintLine(" of Chernobyl NPP was 6 Ci/sq.km. or 200 kBq/sq.m.");
  PrintEmptyLine();
  densityPrompt = " Input initial Cs-137 contamination density of the territory ";
  if (unitChoice == 2) {
    unitLabel = "Ci/sq.km ";
  } else {
    unitLabel = "kBq/sq.m ";
  }
  PrintLine(densityPrompt + " (" + unitLabel + "):  ");
  AskNumber("? ", depositDensity, 1);
}

}  // namespace divev
