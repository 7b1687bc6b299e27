// The first two screens: the credits and the production characteristics, then the
// entrance conditions and the number of years. No cursor is positioned anywhere: each
// text lands where the previous one ended.
#include <string>

#include "forest_model.h"

namespace sylvanor {

using namespace con;

void ShowStartScreens() {
  const std::string boxRule(73, '\xC4');

  ClearScreen();
  SetScreenMode(9);
  SetColor(14, 1);
  SetWindowTitle(" Model of  C-14 dynamics in the deciduous forest (Tarvelin D.P., Belkarin KVT)");
  PrintEmptyLine();
  PrintLine(" \xDA" + boxRule + "\xBF ");
  PrintLine(" \xB3                      Tarvelin Dorvek Pelmarovich                        \xB3 ");
  PrintLine(" \xB3           Northvale University, Faculty of Radioecology                 \xB3 ");
  PrintLine(" \xB3             Department of Forest Soils and Radionuclides                \xB3 ");
  PrintLine(" \xB3         Model of  C-14 dynamics in the deciduous forest                 \xB3 ");
  PrintLine(" \xB3                E-mail: author@example.org                               \xB3 ");
  PrintLine(" \xC0" + boxRule + "\xD9 ");
  PrintEmptyLine();
}

void AskProductionCharacteristics(DialogueValues& dialogue, ParameterTable& parameterTable) {
  // The table is fixed text: it shows the built-in characteristics, whatever is typed below.
  PrintLine("            PRODUCTION CHARACTERISTICS");
  PrintLine("                  (g C-12/sq.m)");
  PrintLine("  Component:              Stock:          Annual increment:");
  PrintEmptyLine();
  PrintLine(" Leaves                    204                  204");
  PrintLine(" Trunk, branches         20340                   83");
  PrintLine(" Roots                    4280                   45");
  PrintEmptyLine();
  PrintLine(" Do you want to use another production characteristics of the forest?");
  AskNumber("                1 - yes      2 - no      ", dialogue.otherProductionAnswer, 1);

  if (dialogue.otherProductionAnswer == 1) {
    PrintLine("  Component:              Stock:          Annual increment:");
    // The leaves take one value: their stock is also their annual increment.
    AskNumber(" Leaves                   ", dialogue.enteredLeafStock, 0);
    PrintUsing("################", dialogue.enteredLeafStock, 1);
    AskNumber(" Trunk, branches         ", dialogue.enteredWoodStock, 0);
    AskNumber("                ", dialogue.enteredWoodIncrement, 1);
    AskNumber(" Roots                    ", dialogue.enteredRootStock, 0);
    AskNumber("                ", dialogue.enteredRootIncrement, 1);

    // What grows on trunk and roots in a year also turns over in a year.
    dialogue.enteredWoodTurnover = dialogue.enteredWoodIncrement;
    dialogue.enteredRootTurnover = dialogue.enteredRootIncrement;

    parameterTable.leafStock = dialogue.enteredLeafStock;
    parameterTable.woodIncrement = dialogue.enteredWoodIncrement;
    parameterTable.woodTurnover = dialogue.enteredWoodTurnover;
    parameterTable.woodStock = dialogue.enteredWoodStock;
    parameterTable.rootIncrement = dialogue.enteredRootIncrement;
    parameterTable.rootTurnover = dialogue.enteredRootTurnover;
    parameterTable.rootStock = dialogue.enteredRootStock;
  }
}

void AskEntranceConditions(DialogueValues& dialogue, ParameterTable& parameterTable) {
  ClearScreen();
  PrintLine(" What C-14 entrance conditions do you want to simulate?");
  PrintLine(" 1 - constant C-14 concentration in the atmosphere");
  PrintLine(" 2 - linear dependence of C-14 concentration on time (C = Co + a*t)");
  PrintEmptyLine();
  AskNumber(" Your choise?  ", dialogue.entranceMode, 1);

  if (dialogue.entranceMode == 1) {
    AskNumber(" Input C-14 concentration in the atmosphere in Bq/g C-12 (1-1000): ",
              parameterTable.atmosphericConcentration, 1);
  }
  if (dialogue.entranceMode == 2) {
    AskNumber(" Input initial C-14 concentration (Co) in Bq/g C-12  - ", dialogue.initialConcentration, 1);
    AskNumber(" Input increase coefficient (a) - ", dialogue.increaseCoefficient, 1);
  }
  AskNumber(" For how much years do you need prognosis?  ", dialogue.prognosisYears, 1);
}

}  // namespace sylvanor
