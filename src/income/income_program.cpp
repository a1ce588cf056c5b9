#include "income/income_program.h"

#include "income/income_editor.h"
#include "income/income_pages.h"

namespace tallowmere {

void draw_income_legend(Console& console) {
  console.set_colour(15, 0);
  console.clear();
  console.set_colour(0, 15);
  console.locate(25, 1);
  console.print(quit_legend);
  console.locate(25, 74);
  console.print(help_legend);
  console.set_colour(11, 0);
}

void run_income_program(Console& console, std::string_view case_path) {
  draw_income_legend(console);
  run_income_editor(console, case_path);
}

}  // namespace tallowmere
