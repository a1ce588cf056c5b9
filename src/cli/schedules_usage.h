// The --help text of `tallowmere schedules`, kept beside the others' in
// usage_texts.cpp's table.
#pragma once

#include <string_view>

namespace tallowmere {

// Kept by hand: nothing ties these field numbers, line names and JSON keys to the code that reads
// the record and writes the output, so a change there needs the same change here. Descriptions and
// amounts run in pairs, the description first: for I 8h, field 8 describes the amount in field 9,
// and so on to 18 and 19. A difference is items less stored total, so items of 3100 against a
// stored 3000 give 100, and a negative number means the stored total is the larger. '-' is offered
// for --json alone, as the command refuses it for --pdf. Each piece needs its own line end.
inline constexpr std::string_view schedules_usage =
    "Usage: tallowmere schedules [--case NAME] [--json FILE] [--pdf FILE [--a4]]\n"
    "Lays out the case's income and expenses record (NAME.INC, written by mardeli)\n"
    "as the lines of Schedule I (income, Official Form 106I) and Schedule J\n"
    "(expenses, Official Form 106J), each line with the record's fields it comes\n"
    "from. Without --json and --pdf the lines go to stdout.\n"
    "\n"
    "  I 7 take-home pay              field 3 (Debtor 1) / field 4 (Debtor 2)\n"
    "  I 8a business or profession    field 5\n"
    "  I 8c family support received   field 6\n"
    "  I 8e, 8g Social Security and pension or retirement, one amount: field 7\n"
    "  I 8h other monthly income      fields 9-19 odd (descriptions 8-18 even)\n"
    "  I 9, 10 per column; I 12 combined monthly income: the sum of the above\n"
    "  J 2 dependents                 relationship and age of fields 58-75 (the\n"
    "                                 debtor pays support) and 76-93 (receives it);\n"
    "                                 names are never shown\n"
    "  J 4 rent 20, 4b home insurance 39, 4c home maintenance 26, 6a 21 + 23,\n"
    "  6b 22, 6c 24, 6d 25, 7 food 27, 9 clothing 28 + 29, 11 medical 31,\n"
    "  12 transportation 32, 13 entertainment 30 + 33, 15a life insurance 38,\n"
    "  15c vehicle insurance 37, 15d other insurance 41 + 43 + 45, 16 taxes 34,\n"
    "  18 support paid 35, 19 others not at home 36, 21 other 47-57 odd\n"
    "  J 22 total monthly expenses; J 23a-23c monthly net income: I 12 less J 22\n"
    "Lines 8a to 8h are in Debtor 1's column (the record does not say whose they\n"
    "are). Amounts are whole dollars, as the record holds them. Where the record's\n"
    "total income (field 97) or total expenses (field 96) is not the sum of its\n"
    "items, the lines use the items and the output says by how much the total\n"
    "disagrees. The lines the record holds nothing for are listed as not recorded.\n"
    "A missing, empty or damaged record is refused with the reason (status 1).\n"
    "\n"
    "  --case NAME  a case of the data folder (default: the current case)\n"
    "  --json FILE  write the lines as JSON to FILE ('-': stdout):\n"
    "      {\"schedule_i\": {\"7\": {\"debtor1\": N, \"debtor2\": N}, \"8a\": N, \"8c\": N,\n"
    "                      \"8e_8g\": N, \"8h\": {\"amount\": N, \"items\": [ITEM]},\n"
    "                      \"9\": {\"debtor1\": N, \"debtor2\": N}, \"10\": {...}, \"12\": N},\n"
    "       \"schedule_j\": {\"2\": [{\"relationship\": T, \"age\": T, \"group\":\n"
    "                      \"support paid\" | \"support received\",\n"
    "                      \"lives_with_you\": \"not recorded\"}],\n"
    "                      \"4\": N, \"4b\": N, ..., \"15d\": {\"amount\": N, \"items\": [ITEM]},\n"
    "                      ..., \"21\": {\"amount\": N, \"items\": [ITEM]},\n"
    "                      \"22\": N, \"23a\": N, \"23b\": N, \"23c\": N},\n"
    "       \"not_recorded\": [\"I 2\", ..., \"J 24\"],\n"
    "       \"totals_disagree\": [{\"field\": 96 | 97, \"line\": \"J 22\" | \"I 12\",\n"
    "                      \"stored\": N, \"items\": N, \"difference\": N}]}\n"
    "      N: dollars (a whole number unless the record holds cents); ITEM:\n"
    "      {\"description\": T, \"amount\": N, \"field\": F, \"description_field\": F},\n"
    "      one for each slot holding an amount or a description; \"difference\" is\n"
    "      the items less the stored total\n"
    "  --pdf FILE   write the lines as PDF pages to FILE, a note under each line of\n"
    "               the fields it comes from (Letter; --a4 for A4)\n";

}  // namespace tallowmere
