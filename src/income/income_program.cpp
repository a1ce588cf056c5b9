#include "income/income_program.h"

#include "income/income_editor.h"
#include "income/income_pages.h"
#include "suite/colours.h"

namespace tallowmere {

void draw_income_legend(Console& console) {
  set_video(console, normal_video);
  console.clear();
  set_video(console, reverse_video);
  console.locate(25, 1);
  console.print(quit_legend);
  console.locate(25, 74);
  console.print(help_legend);
  set_video(console, label_video);
}

void run_income_program(Console& console, const Case& kase) {
  draw_income_legend(console);
  run_income_editor(console, kase.file(CaseFile::income));
}

}  // namespace tallowmere
