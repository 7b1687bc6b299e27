// RunMigrationModel: one whole run of divev, from the soil-type menu to the chart.
#include "migration_model.h"

#include "model_math.h"
#include "print_forms.h"

using namespace con;

namespace divev {

// poolReturnShare: the layer shares of the exchange pool. The pool takes up nothing
// (its uptake rate is 0), so no result depends on it and the pathway is not modelled.
void RunMigrationModel(ModelArray& /*poolReturnShare*/) {
  MigrationState model;
  std::string soilName1;
  std::string soilName2;
  std::string unitLabel;
  float soilType = 0;
  float prognosisYears = 0;
  float modelYears = 0;

  // The soil-type menu, under the credits box.
  PrintLine(" Choose type of soil:"); END_STATEMENT();
  PrintEmptyLine(); END_STATEMENT();
  soilName1 = "automorphic (soddy podzolic) under mixed forest"; END_STATEMENT();
  soilName2 = "hydromorphic (peaty gley podzol) under black alder forest"; END_STATEMENT();
  PrintText(" 1 - "); AdvancePrintZone(); PrintLine(soilName1); END_STATEMENT();
  PrintText(" 2 - "); AdvancePrintZone(); PrintLine(soilName2); END_STATEMENT();
  PrintEmptyLine(); END_STATEMENT();
  AskNumber("? ", soilType); END_STATEMENT();
  PrintEmptyLine(); END_STATEMENT();

  AskUnitsAndDensity(model.depositDensity, unitLabel); END_STATEMENT();

  // The years screen.
  ClearScreen(); END_STATEMENT();
  LocateCursor(10, 2); END_STATEMENT();
  AskNumber("For how much years after the fallout beginning do you need prognosis?  ", prognosisYears); END_STATEMENT();

  // The model run.
  modelYears = D(prognosisYears) + 1; END_STATEMENT();
  YearRecords records(modelYears); END_STATEMENT();
  ClearScreen(); END_STATEMENT();
  LocateCursor(15, 30); END_STATEMENT();
  PrintLine("Please wait"); END_STATEMENT();
  SetUpModelRun(model, soilType); END_STATEMENT();

  for (model.yearIndex = 1; model.yearIndex <= modelYears;) {
    ShowYearLine(model.yearIndex); END_STATEMENT();
    for (model.dayOfYear = 1; model.dayOfYear <= 365; model.dayOfYear = F(D(model.dayOfYear) + 1)) {
      ShowDayLine(model.dayOfYear); END_STATEMENT();
      DailyStep(model); END_STATEMENT();
      if (model.dayOfYear == 116 && model.yearIndex > 1) {
        RecordProfile(model, records); END_STATEMENT();
      }
    }
    if (!AdvanceCounter(model.yearIndex)) break;
  }

  ShowResults(prognosisYears, modelYears, records.profilePercent, model.litterStock,
              model.soilTotal, model.cumulativeOutflow, unitLabel); END_STATEMENT();

  DrawDistributionChart(model.finalProfile, modelYears, model.maxPercent); END_STATEMENT();
  PrintEmptyLine(); END_STATEMENT();
}

// The unit of the density (a label only: nothing is converted) and the density itself.
void AskUnitsAndDensity(float& depositDensity, std::string& unitLabel) {
  float unitChoice = 0;
  std::string densityPrompt;

  AskNumber(" What unit of radioactivity measure do you prefer? 1 - Bq   2 - Ci  ", unitChoice); END_STATEMENT();
  PrintEmptyLine(); END_STATEMENT();
  PrintLine(" Initial Cs-137 contamination density on the border of 30-km zone"); END_STATEMENT();
  PrintLine(" of Chernobyl NPP was 6 Ci/sq.km. or 200 kBq/sq.m."); END_STATEMENT();
  PrintEmptyLine(); END_STATEMENT();
  densityPrompt = " Input initial Cs-137 contamination density of the territory "; END_STATEMENT();
  if (unitChoice == 2) {
    unitLabel = "Ci/sq.km "; END_STATEMENT();
  } else {
    unitLabel = "kBq/sq.m "; END_STATEMENT();
  }
  PrintLine(densityPrompt + " (" + unitLabel + "):  "); END_STATEMENT();
  AskNumber("? ", depositDensity); END_STATEMENT();
}

}  // namespace divev
