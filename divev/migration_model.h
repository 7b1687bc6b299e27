// The routines of divev and the state of one model run, named as the model names them.
// Every quantity is a model quantity (con::Single): stored in single precision, worked in
// double.
#pragma once

#include <string>

#include "console/console.h"

namespace divev {

using con::Single;

// Row labels of the chart, read from the parameter list at start (index 0 unused).
extern con::TextArray<17> layerLabels;

// The 26-April records, rows 0 to modelYears (nearest whole number, ties to even), made
// once the number of years is known. A size that cannot be had ends the program with the
// critical allocation error.
struct YearRecords {
  explicit YearRecords(Single modelYears)
      : profilePercent(modelYears, 16), litterOnDate(modelYears), soilOnDate(modelYears), totalOnDate(modelYears) {}
  con::DynamicModelArray2D profilePercent;  // (year index, 1 litter / 2-16 layers 1-15)
  con::DynamicModelArray litterOnDate;
  con::DynamicModelArray soilOnDate;
  con::DynamicModelArray totalOnDate;
};

// The state of RunMigrationModel. Everything starts at 0 (texts empty); the layer arrays
// use the indices 1 to 15 (fluxes 1 to 16), element 0 is never used.
struct MigrationState {
  // The dialogue.
  std::string soilName1;
  std::string soilName2;
  Single soilType;        // 1: automorphic; any other value: hydromorphic
  Single depositDensity;  // the fallout of 26 April 1986 per unit area
  std::string unitLabel;
  Single prognosisYears;

  // Parameters, fractions per day.
  Single decayConstant;
  Single litterTransferRate;
  Single convectionRate;
  Single sorptionRate;
  Single releaseRate;
  Single diffusionCoefficient;
  Single releaseDepthStart;
  Single releaseDepthFull;
  Single mobileLossRate;

  // Stocks.
  Single canopyStock;
  Single litterStock;
  con::ModelArray<15> mobileStock;
  con::ModelArray<15> boundStock;

  // Daily values.
  Single canopyDeposit;
  Single canopyWashoff;
  con::ModelArray<16> convectiveFlux;
  con::ModelArray<16> diffusiveFlux;
  con::ModelArray<15> releaseFlux;
  con::ModelArray<15> layerTotal;
  Single soilTotal;

  Single cumulativeOutflow;

  // Time: year index 1 is 1986; days 1 to 365, day 116 is 26 April.
  Single yearIndex;
  Single dayOfYear;

  // Results: modelYears = prognosisYears + 1 years are simulated; the last 26-April
  // record, for the chart.
  Single modelYears;
  con::ModelArray<16> finalProfile;
  Single maxPercent;
};

// One whole run: dialogue, model, table and totals, chart.
void RunMigrationModel(con::ModelArray<15>& poolReturnShare);
void AskUnitsAndDensity(Single& depositDensity, std::string& unitLabel);

// The model run: the per-year records, "Please wait", the parameter set of the soil type,
// and every day from 1 January 1986 to 31 December of the last simulated year.
void RunDailyModel(MigrationState& m, YearRecords& records);
void SetUpModelRun(MigrationState& m);
void ShowYearLine(Single yearIndex);
void ShowDayLine(Single dayOfYear);
void DailyStep(MigrationState& m);
Single DepthFactor(Single a, Single b, Single x);
void RecordProfile(MigrationState& m, YearRecords& records);

// The results: date screen, table pages, totals.
void ShowResults(const MigrationState& m, YearRecords& records);
void PrintTableHeader();
void WaitForEnter();

void DrawDistributionChart(const con::ModelArray<16>& finalProfile, Single modelYears, Single maxPercent);

}  // namespace divev
