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
};

// Reads the arguments (without the program name). Arguments are taken as given: the data file
// is one whole argument, and "/R" or "/X" (any case) starts a switch when the argument holds no
// other '/', so that a path is never mistaken for one.
CommandLine ParseArguments(const QStringList& arguments);

// `ParseCommandLine`: puts the data file into the settings (a relative path is taken from
// `start_folder`) and the switches into the context.
void ParseCommandLine(Context& context, const CommandLine& command_line,
                      const QString& start_folder);

QString UsageText();

}  // namespace pendulix
