// The first two screens: the credits and the production characteristics, then the
// entrance conditions and the number of years. No cursor is positioned anywhere: each
// text lands where the previous one ended.
#include <string>

#include "forest_model.h"
#include "print_forms.h"

namespace sylvanor {

using namespace con;

// Leaves the screen uncleared at the end. AskProductionCharacteristics does not clear it either,
// so its table follows below the box.
void ShowStartScreens() {
  // With a corner and a blank on each side, the 73 line characters make a row of 77. The texts
  // between the side bars must also fill 73 characters, or the right edge shifts.
  const std::string boxRule(73, '\xC4');

  ClearScreen();
  END_STATEMENT();
  SetScreenMode(9);
  END_STATEMENT();
  SetColor(14, 1);
  END_STATEMENT();
  SetWindowTitle(" Model of  C-14 dynamics in the deciduous forest (Tarvelin D.P., Belkarin KVT)");
  END_STATEMENT();
  PrintEmptyLine();
  END_STATEMENT();
  PrintPlainLine(" \xDA" + boxRule + "\xBF ");
  END_STATEMENT();
  // The blank after \xB3 also ends the hex escape. A text starting right there with a digit or a
  // letter from A to F would be read as part of it.
  PrintPlainLine(" \xB3                      Tarvelin Dorvek Pelmarovich                        \xB3 ");
  END_STATEMENT();
  PrintPlainLine(" \xB3           Northvale University, Faculty of Radioecology                 \xB3 ");
  END_STATEMENT();
  PrintPlainLine(" \xB3             Department of Forest Soils and Radionuclides                \xB3 ");
  END_STATEMENT();
  PrintPlainLine(" \xB3         Model of  C-14 dynamics in the deciduous forest                 \xB3 ");
  END_STATEMENT();
  PrintPlainLine(" \xB3                E-mail: author@example.org                               \xB3 ");
  END_STATEMENT();
  PrintPlainLine(" \xC0" + boxRule + "\xD9 ");
  END_STATEMENT();
  PrintEmptyLine();
  END_STATEMENT();
}

// Takes the answers into dialogue and copies them to parameterTable only when other
// characteristics are wanted. RunForestModel calls it after SetUpParameters and before the yearly
// run, which gets the same table.
void AskProductionCharacteristics(DialogueValues& dialogue, ModelArray& parameterTable) {
  // The table is fixed text: it shows the built-in characteristics, whatever is typed below.
  PrintPlainLine("            PRODUCTION CHARACTERISTICS");
  END_STATEMENT();
  PrintPlainLine("                  (g C-12/sq.m)");
  END_STATEMENT();
  PrintPlainLine("  Component:              Stock:          Annual increment:");
  END_STATEMENT();
  PrintEmptyLine();
  END_STATEMENT();
  PrintPlainLine(" Leaves                    204                  204");
  END_STATEMENT();
  PrintPlainLine(" Trunk, branches         20340                   83");
  END_STATEMENT();
  PrintPlainLine(" Roots                    4280                   45");
  END_STATEMENT();
  PrintEmptyLine();
  END_STATEMENT();
  PrintPlainLine(" Do you want to use another production characteristics of the forest?");
  END_STATEMENT();
  PrintPrompt("                1 - yes      2 - no      ", dialogue.otherProductionAnswer, 1);
  END_STATEMENT();

  // Only an answer of exactly 1 opens the inputs. With 2, 0 or 1.5 the table keeps the values it
  // came with.
  if (dialogue.otherProductionAnswer == 1) {
    PrintPlainLine("  Component:              Stock:          Annual increment:");
    END_STATEMENT();
    // The leaves take one value: their stock is also their annual increment.
    PrintPrompt(" Leaves                   ", dialogue.enteredLeafStock, 0);
    END_STATEMENT();
    // The leaf field left the row open, so the typed stock is repeated here as the increment,
    // right-aligned in 16 places, and the row is ended. For 204 that is 13 blanks and the number.
    PrintNumberRow("################", dialogue.enteredLeafStock);
    END_STATEMENT();
    // The 0 keeps the cursor on the row, so the increment is asked beside the stock; the 1 in the
    // next prompt ends the row.
    PrintPrompt(" Trunk, branches         ", dialogue.enteredWoodStock, 0);
    END_STATEMENT();
    PrintPrompt("                ", dialogue.enteredWoodIncrement, 1);
    END_STATEMENT();
    PrintPrompt(" Roots                    ", dialogue.enteredRootStock, 0);
    END_STATEMENT();
    PrintPrompt("                ", dialogue.enteredRootIncrement, 1);
    END_STATEMENT();

    // What grows on trunk and roots in a year also turns over in a year.
    dialogue.enteredWoodTurnover = dialogue.enteredWoodIncrement;
    END_STATEMENT();
    dialogue.enteredRootTurnover = dialogue.enteredRootIncrement;
    END_STATEMENT();

    // Five typed numbers fill seven table entries, since each increment also serves as turnover. A
    // wood stock of 20000 with an increment of 80 gives kWoodStock 20000 and both kWoodIncrement
    // and kWoodTurnover 80.
    parameterTable[kLeafStock] = dialogue.enteredLeafStock;
    END_STATEMENT();
    parameterTable[kWoodIncrement] = dialogue.enteredWoodIncrement;
    END_STATEMENT();
    parameterTable[kWoodTurnover] = dialogue.enteredWoodTurnover;
    END_STATEMENT();
    parameterTable[kWoodStock] = dialogue.enteredWoodStock;
    END_STATEMENT();
    parameterTable[kRootIncrement] = dialogue.enteredRootIncrement;
    END_STATEMENT();
    parameterTable[kRootTurnover] = dialogue.enteredRootTurnover;
    END_STATEMENT();
    parameterTable[kRootStock] = dialogue.enteredRootStock;
    END_STATEMENT();
  }
  END_STATEMENT();
}

// The mode decides where the answers go: the constant concentration into parameterTable, the two
// numbers of the linear form into dialogue. Any other mode skips both questions and goes on to the
// years.
void AskEntranceConditions(DialogueValues& dialogue, ModelArray& parameterTable) {
  ClearScreen();
  END_STATEMENT();
  PrintPlainLine(" What C-14 entrance conditions do you want to simulate?");
  END_STATEMENT();
  PrintPlainLine(" 1 - constant C-14 concentration in the atmosphere");
  END_STATEMENT();
  PrintPlainLine(" 2 - linear dependence of C-14 concentration on time (C = Co + a*t)");
  END_STATEMENT();
  PrintEmptyLine();
  END_STATEMENT();
  PrintPrompt(" Your choise?  ", dialogue.entranceMode, 1);
  END_STATEMENT();

  // The field writes straight into the table entry, with no copy kept in dialogue.
  if (dialogue.entranceMode == 1) {
    PrintPrompt(" Input C-14 concentration in the atmosphere in Bq/g C-12 (1-1000): ",
                parameterTable[kAtmosphericConcentration], 1);
    END_STATEMENT();
  }
  END_STATEMENT();
  // The table's concentration entry is left alone here. By the formula on the screen, Co = 10 and
  // a = 2 mean a concentration of 16 at t = 3.
  if (dialogue.entranceMode == 2) {
    PrintPrompt(" Input initial C-14 concentration (Co) in Bq/g C-12  - ", dialogue.initialConcentration, 1);
    END_STATEMENT();
    PrintPrompt(" Input increase coefficient (a) - ", dialogue.increaseCoefficient, 1);
    END_STATEMENT();
  }
  END_STATEMENT();
  // Asked whatever the mode was. The target is a float, so a fraction of a year can be entered
  // too.
  PrintPrompt(" For how much years do you need prognosis?  ", dialogue.prognosisYears, 1);
  END_STATEMENT();
}

}  // namespace sylvanor
