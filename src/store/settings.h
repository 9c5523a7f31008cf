#pragma once

#include <QString>

namespace pendulix {

// The in-memory copy of the settings file, read once at start-up and written back on save and
// at exit. Defaults are those of a missing file.
struct Settings {
  QString window_style;
  QString data_file_path;
  QString data_file_name;
  QString error_message;
  QString edit_font_name;
  QString edit_font_size;
  QString pwd_message1;
  QString pwd_message2;
  int key_translate = 0;
  int keep_log = 0;
  QString stop_help;
  int check_freq = 250;
  int yield_to_others = 0;
  int event_sort = 3;
};

}  // namespace pendulix
