// The main routine of divev: the screen, the window title, the credits box and the
// parameter list, then one run of the model and the end prompt.
#include "divev.h"
#include "migration_model.h"

using namespace con;

namespace divev {

// 15 layer shares of the exchange pool, then the chart's 17 row labels.
const char kParameterList[] =
    "0.93,0.007,0.007,0.007,0.007,0.007,0.006,0.006,0.005,0.005,0.004,0.004,0.002,0.002,"
    "0.001,\"Layer\",Ao,0-1,1-2,2-3,3-4,4-5,5-6,6-7,7-8,8-9,9-10,10-11,11-12,12-13,13-14,"
    "14-15,";
static_assert(sizeof(kParameterList) - 1 == 171, "the parameter list is 171 characters");

TextArray<17> layerLabels;

namespace {

// The credits box: 77 characters a line, 73 between the box characters.
const std::string kRule(73, '\xC4');
const std::string kCreditsBox[] = {
    " \xDA" + kRule + "\xBF ",
    " \xB3                      Tarvelin Dorvek Pelmarovich                        \xB3 ",
    " \xB3            Northvale University, Faculty of Radioecology                \xB3 ",
    " \xB3             Department of Forest Soils and Radionuclides                \xB3 ",
    " \xB3 Model of chernobyl Cs-137 vertical migration in a forest soil           \xB3 ",
    " \xB3             (size of particles less then 10 micrometers)                \xB3 ",
    " \xB3 Description: Northvale Forest Science Notes, 1996, vol. 3, pp. 112-125. \xB3 ",
    " \xB3                E-mail: author@example.org                               \xB3 ",
    " \xC0" + kRule + "\xD9 ",
};

}  // namespace

void MainRoutine() {
  ModelArray<15> poolReturnShare;
  layerLabels = TextArray<17>();

  SetScreenMode(9);
  SetColor(14, 1);
  ClearScreen();
  SetWindowTitle("Model of chernobyl Cs-137 dynamics in the coniferous forest (Tarvelin D.P., Belkarin KVT)");

  PrintEmptyLine();
  for (const std::string& line : kCreditsBox) PrintLine(line);

  for (int share = 1; share <= 15; ++share) ReadDataNumber(poolReturnShare(share));
  for (int label = 1; label <= 17; ++label) ReadDataString(layerLabels(label));

  RunMigrationModel(poolReturnShare);
  EndProgram();
}

}  // namespace divev
