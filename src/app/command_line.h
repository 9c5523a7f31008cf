#pragma once

#include <QString>
#include <QStringList>

#include "store/context.h"

namespace pendulix {

struct CommandLine {
  QString data_file;  // the first argument ending in ".dat", as given
  StartupRequest startup;
  bool help = false;
  bool version = false;
  // Set when /X's number does not fit; reported at start-up like any error.
  bool exit_delay_overflow = false;

  // --list, with --all and --json: print the next runs and end, without starting the program.
  bool list = false;
  bool list_all = false;
  bool list_json = false;
  // --run N, --pause and --resume ask the running program; nothing else starts.
  enum class Request { kNone, kRun, kPause, kResume };
  Request request = Request::kNone;
  QString run_item;  // N as given; empty when --run came without it
};

// Reads the arguments (without the program name). Arguments are taken as given: the data file
// is one whole argument, and "/R" or "/X" (any case) starts a switch when the argument holds no
// other '/', so that a path is never mistaken for one.
CommandLine ParseArguments(const QStringList& arguments);

// `ParseCommandLine`: puts the data file into the settings (a relative path is taken from
// `start_folder`) and the switches into the context.
void ParseCommandLine(Context& context, const CommandLine& command_line,
                      const QString& start_folder);

// The data file named on the command line as a clean absolute path.
QString DataFileOfArgument(const QString& argument, const QString& start_folder);

QString UsageText();

}  // namespace pendulix
