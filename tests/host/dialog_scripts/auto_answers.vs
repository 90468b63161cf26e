// Armed dialogs take their current value by themselves: the calendar and date-time pickers on
// their start day, the folder browser on its start folder, the colour picker on its start
// colour. An open dialog with no file named takes no answer and is cancelled instead.
int main() {
  auto_answer_dialogs(100);
  uint[] none, first, last, when;
  assert(get_calender("answered calendar", 1, none, none, first, last) == 1, "calendar");
  assert(first.length() == 3 && first[0] >= 2024, "calendar day");
  assert(get_datetime("answered datetime", "S", none, none, when) == 1, "date-time");
  assert(when.length() == 6 && when[0] >= 2024, "date-time value");

  const string start = get_args()[0];
  string folder;
  assert(select_folder("answered folder", folder, start, 0) == 1, "folder browser");
  assert(folder == start, "folder: " + folder + " for " + start);
  assert(get_color("answered colour", 0x123456) == 0x123456, "colour");

  string in_folder, file_name;
  const int opened = select_file("no file named", in_folder, start, file_name, "", "All;*.*", 0);
  assert(opened == 0, "an open dialog with no name is cancelled");
  print("every dialog answered");
  return 0;
}
