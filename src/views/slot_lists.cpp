/*
 * Shows three plan slots side by side on one row and moves a highlight between them until one is
 * taken or Esc is pressed. The operation picks a constant set of texts, which also says whether an
 * empty slot may be taken. choose_slot builds a SlotList, draws it and then reads keys; drawing
 * has to come first, because a move repaints just the two labels it affects. The object is gone
 * when the choice is returned, but its picture stays until clear_slot_list, and the status word on
 * row 25 is written separately.
 */
#include "views/slot_lists.h"

#include <array>

#include "fields/key_reader.h"
#include "suite/colours.h"
#include "suite/key_codes.h"

namespace tallowmere {
namespace {

constexpr int instruction_row = 21;
constexpr int enter_row = 22;
constexpr int label_row = 23;
constexpr int legend_row = 24;
constexpr int status_row = 25;
constexpr int enter_column = 31;
constexpr int legend_column = 18;
constexpr int status_column = 33;
constexpr int deleting_column = 32;
// The prefix has 13 characters, the digit one and each state word 8, which makes 22. A state word
// of another length would upset the blanking in draw and the label columns.
constexpr int label_length = 22;
constexpr int plan_slot_count = slot_list_slots;
// Element 0 is a filler, so a slot number is used directly as index. Labels of 22 characters end
// at columns 22, 51 and 80, with seven blanks between them.
constexpr std::array<int, plan_slot_count + 1> label_columns{0, 1, 30, 59};

constexpr char right_arrow = 26;
constexpr char left_arrow = 27;

// The texts of one operation's slot list.
struct SlotListTexts {
  std::string_view used_word;  // state word of a slot in use
  int instruction_column;
  std::string_view instruction;
  std::string_view legend;
  // When false, Enter on an empty slot is ignored and the list goes on waiting.
  bool accept_empty;  // Enter accepted on an empty slot
};

constexpr SlotListTexts load_texts{state_avail, 12, " ARROW KEYS SELECT THE PLAN YOU WISH TO LOAD.",
                                   "PLANS AVAILABLE FOR LOADING END WITH  'AVAIL'.", false};
constexpr SlotListTexts erase_texts{state_avail, 11, " ARROW KEYS SELECT THE PLAN YOU WISH TO DELETE.",
                                    "PLANS AVAILABLE FOR DELETING END WITH 'AVAIL'.", false};
constexpr SlotListTexts store_texts{state_filed, 13, " ARROW KEYS SELECT THE LOCATION TO SAVE TO.",
                                    "PLANS THAT HAVE BEEN STORED END WITH  'FILED'.", true};
constexpr SlotListTexts choose_texts{state_used, 12, " ARROW KEYS SELECT THE PLAN YOU WISH TO LOAD.",
                                     "AVAIL MEANS CURRENTLY USED EMPTY MEANS UNUSED.", true};

// Gives a reference to a constant that lives as long as the program, which is why SlotList may
// keep it as a reference member.
const SlotListTexts& texts_of(SlotOperation operation) {
  switch (operation) {
    case SlotOperation::load: return load_texts;
    case SlotOperation::erase: return erase_texts;
    case SlotOperation::store: return store_texts;
    case SlotOperation::choose: break;
  }
  return choose_texts;
}

class SlotList {
 public:
  // The current plan is skipped only when erasing; for the other operations skipped_ is 0, which
  // matches no slot.
  SlotList(Console& console, SlotOperation operation, const SlotsInUse& in_use, int current_plan)
      : console_(console), texts_(texts_of(operation)), skipped_(operation == SlotOperation::erase ? current_plan : 0) {
    for (int slot = 1; slot <= plan_slot_count; ++slot) {
      in_use_[slot] = in_use[static_cast<std::size_t>(slot)];
      // Adding to '0' gives a single digit, enough for slots 1 to 3. Slot 2 in use when loading
      // becomes " PLAN NUMBER 2  AVAIL ".
      labels_[slot] = std::string(slot_label_prefix) + static_cast<char>('0' + slot) +
                      std::string(in_use_[slot] ? texts_.used_word : state_empty);
    }
    // The highlight must not start on the skipped slot, so erasing with plan 1 current starts on
    // slot 2.
    highlighted_ = skipped_ == 1 ? 2 : 1;
  }

  void draw() {
    set_video(console_, reverse_video);
    for (int row = instruction_row; row <= legend_row; ++row) console_.blank(row, 1, 80);
    console_.locate(instruction_row, texts_.instruction_column);
    console_.print(std::string(using_the) + right_arrow + ' ' + left_arrow + std::string(texts_.instruction));
    console_.locate(enter_row, enter_column);
    console_.print(then_press_enter);
    console_.locate(legend_row, legend_column);
    console_.print(texts_.legend);
    // Both branches end in the same picture, with the highlighted label in reverse video and the
    // others in normal. They leave different video set, so code that prints afterwards has to set
    // its own.
    if (skipped_ == 0) {
      show_label(1);  // slot 1 starts highlighted
      set_video(console_, normal_video);
      console_.blank(status_row, 1, 80);
      // Blanks columns 23 to 80 only, since the label of slot 1 is already on the row.
      console_.blank(label_row, label_length + 1, 80 - label_length);
      show_label(2);
      show_label(3);
    } else {
      set_video(console_, normal_video);
      console_.blank(status_row, 1, 80);
      console_.blank(label_row, 1, 80);
      // The skipped slot is drawn as well; it can be seen but not reached.
      for (int slot = 1; slot <= plan_slot_count; ++slot)
        if (slot != highlighted_) show_label(slot);
      set_video(console_, reverse_video);
      show_label(highlighted_);
    }
  }

  // Waits for a choice: the slot, or cancelled on Esc.
  SlotChoice choose() {
    for (;;) {
      // Only key::down takes a slot, so Enter depends on read_command_key reporting it under that
      // code.
      switch (read_command_key(console_)) {
        case key::right: move(+1); break;
        case key::left: move(-1); break;
        case key::down:
          if (texts_.accept_empty || in_use_[highlighted_]) return {highlighted_, false};
          break;
        // Slot 0 is not a plan, so the caller tests `cancelled` before using the number.
        case key::esc: return {0, true};
        default: break;
      }
    }
  }

 private:
  void show_label(int slot) {
    console_.locate(label_row, label_columns[slot]);
    console_.print(labels_[slot]);
  }

  // Wraps at both ends. Adding the count first keeps the left side of % from being negative: from
  // slot 1 to the left, (1 - 1 - 1 + 3) % 3 + 1 is 3, and from slot 3 to the right it is 1.
  static int step(int slot, int direction) { return (slot - 1 + direction + plan_slot_count) % plan_slot_count + 1; }

  void move(int direction) {
    set_video(console_, normal_video);
    // The old label has to be repainted before highlighted_ changes, or two labels would stay in
    // reverse video.
    show_label(highlighted_);
    highlighted_ = step(highlighted_, direction);
    // One further step is enough, as at most one slot is skipped. With slot 2 skipped, moving
    // right from 1 lands on 2 and goes on to 3.
    if (highlighted_ == skipped_) highlighted_ = step(highlighted_, direction);
    set_video(console_, reverse_video);
    show_label(highlighted_);
  }

  Console& console_;
  const SlotListTexts& texts_;
  int skipped_;  // the slot the highlight never rests on (0: none)
  int highlighted_ = 1;
  std::array<bool, plan_slot_count + 1> in_use_{};
  std::array<std::string, plan_slot_count + 1> labels_;
};

// Writes over the row without blanking it first; draw has already cleared row 25.
void show_status(Console& console, int column, std::string_view text) {
  set_video(console, normal_video);
  console.locate(status_row, column);
  console.print(text);
}

}  // namespace

SlotChoice choose_slot(Console& console, SlotOperation operation, const SlotsInUse& in_use, int current_plan) {
  SlotList list(console, operation, in_use, current_plan);
  list.draw();
  return list.choose();
}

// The delete text is 18 characters long and the other two 16, so it starts one column earlier and
// all three are centred on 80 columns.
void show_slot_status(Console& console, SlotOperation operation) {
  switch (operation) {
    case SlotOperation::load: show_status(console, status_column, loading_a_plan); break;
    case SlotOperation::store: show_status(console, status_column, storing_a_plan); break;
    case SlotOperation::erase: show_status(console, deleting_column, deleting_a_plan); break;
    case SlotOperation::choose: break;
  }
}

// Leaves row 25 alone, so a status word shown there survives.
void clear_slot_list(Console& console) {
  set_video(console, reverse_video);
  for (int row = instruction_row; row <= legend_row; ++row) console.blank(row, 1, 80);
  set_video(console, normal_video);
}

}  // namespace tallowmere
