// The routines of divev and the state of one model run. Names follow the model's own
// notation; every quantity is a float (see model_math.h for how expressions are worked).
#pragma once

#include <array>
#include <string>

#include "console/console.h"

namespace divev {

// Row labels of the chart, read from the parameter list at start (index 0 unused).
extern std::array<std::string, 18> layerLabels;

// The state of RunMigrationModel that the daily step works on. Everything starts at 0;
// the layer arrays use the indices 1 to 15 (fluxes 1 to 16), element 0 is never used.
struct MigrationState {
  // Input from the dialogue: the fallout of 26 April 1986 per unit area.
  float depositDensity = 0;

  // Parameters, fractions per day.
  float decayConstant = 0;
  float litterTransferRate = 0;
  float convectionRate = 0;
  float sorptionRate = 0;
  float releaseRate = 0;
  float diffusionCoefficient = 0;
  float releaseDepthStart = 0;
  float releaseDepthFull = 0;
  float mobileLossRate = 0;

  // Stocks.
  float canopyStock = 0;
  float litterStock = 0;
  con::ModelArray mobileStock{15};
  con::ModelArray boundStock{15};

  // Daily values.
  float canopyDeposit = 0;
  float canopyWashoff = 0;
  con::ModelArray convectiveFlux{16};
  con::ModelArray diffusiveFlux{16};
  con::ModelArray releaseFlux{15};
  con::ModelArray layerTotal{15};
  float soilTotal = 0;

  float cumulativeOutflow = 0;

  // Time: year index 1 is 1986; days 1 to 365, day 116 is 26 April.
  float yearIndex = 0;
  float dayOfYear = 0;
  // The layer number handed to DepthFactor.
  float layerNumber = 0;

  // The last 26-April record, for the chart.
  con::ModelArray finalProfile{16};
  float maxPercent = 0;
  float entry = 0;  // entry counter of the record
};

// The 26-April records, rows 0 to modelYears (nearest whole number, ties to even). A size
// that cannot be had ends the program with the critical allocation error.
struct YearRecords {
  explicit YearRecords(float& modelYears)
      : profilePercent(modelYears, 16),
        litterOnDate(modelYears),
        soilOnDate(modelYears),
        totalOnDate(modelYears) {}
  con::ModelArray2D profilePercent;  // (year index, 1 litter / 2-16 layers 1-15)
  con::ModelArray litterOnDate;
  con::ModelArray soilOnDate;
  con::ModelArray totalOnDate;
};

// One whole run: dialogue, model, table and totals, chart.
void RunMigrationModel(con::ModelArray& poolReturnShare);
void AskUnitsAndDensity(float& depositDensity, std::string& unitLabel);

// The model: parameters by soil type, the progress display, the daily step and the record.
void SetUpModelRun(MigrationState& model, float& soilType);
void ShowYearLine(float& yearIndex);
void ShowDayLine(float& dayOfYear);
void DailyStep(MigrationState& model);
float DepthFactor(float& a, float& b, float& x);
void RecordProfile(MigrationState& model, YearRecords& records);

// The results: date screen, table pages, totals.
void ShowResults(float& prognosisYears, float& modelYears, con::ModelArray2D& profilePercent,
                 float& litterStock, float& soilTotal, float& cumulativeOutflow,
                 std::string& unitLabel);
void PrintTableHeader();
void WaitForEnter();

void DrawDistributionChart(con::ModelArray& finalProfile, float& modelYears, float& maxPercent);

}  // namespace divev
