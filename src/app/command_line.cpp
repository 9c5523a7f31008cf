/*
 * Turns the arguments into a CommandLine and then applies that to the context. ParseArguments only
 * records what was asked for and touches nothing else, so commands that merely print can use its
 * result without a context. ParseCommandLine then copies the switches and the data file into the
 * context. An argument that fits no branch is passed over without a message.
 */
#include "app/command_line.h"

#include <QDir>
#include <QRegularExpression>

#include "desktop/error_numbers.h"
#include "store/store_texts.h"

namespace pendulix {
namespace {

// The count of slashes tells a switch from a path: "/r3" passes, while "/run/a.dat" starts with
// the same two characters but holds a second '/'.
bool IsSwitch(const QString& argument, QChar letter) {
  return argument.size() >= 2 && argument.at(0) == QLatin1Char('/') &&
         argument.at(1).toUpper() == letter && argument.count(QLatin1Char('/')) == 1;
}

// The switch's text runs from just after its two characters up to the first space.
QString SwitchText(const QString& argument) {
  QString rest = argument.mid(2);
  qsizetype space = rest.indexOf(QLatin1Char(' '));
  return space < 0 ? rest : rest.left(space);
}

// Blanks around the number and a sign are allowed, and the count of digits has no limit, so a
// match may still be too large for an integer type. Empty text does not match.
bool IsWholeNumber(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^\\s*[-+]?\\d+\\s*$"));
  return number.match(text).hasMatch();
}

}  // namespace

CommandLine ParseArguments(const QStringList& arguments) {
  CommandLine cl;
  bool have_r = false;
  bool have_x = false;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& arg = arguments[i];
    if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
      cl.help = true;
    } else if (arg == QLatin1String("--list")) {
      cl.list = true;
    } else if (arg == QLatin1String("--all")) {
      cl.list_all = true;
    } else if (arg == QLatin1String("--json")) {
      cl.list_json = true;
    } else if (arg == QLatin1String("--pause")) {
      // Each request branch overwrites the one before, so the last of --run, --pause and --resume
      // wins.
      cl.request = CommandLine::Request::kPause;
    } else if (arg == QLatin1String("--resume")) {
      cl.request = CommandLine::Request::kResume;
    } else if (arg == QLatin1String("--run")) {
      cl.request = CommandLine::Request::kRun;
      // The next argument is N whatever it looks like, and stepping `i` past it keeps the loop
      // from reading it again as an option or data file.
      if (i + 1 < arguments.size()) cl.run_item = arguments[++i];
    } else if (arg.startsWith(QLatin1String("--run="))) {
      cl.request = CommandLine::Request::kRun;
      // 6 is the length of "--run=".
      cl.run_item = arg.mid(6);
    } else if (arg == QLatin1String("--version")) {
      cl.version = true;
    } else if (!have_r && IsSwitch(arg, QLatin1Char('R'))) {
      have_r = true;
      cl.startup.list_present = true;
      for (const QString& piece : SwitchText(arg).split(QLatin1Char(','))) {
        // Pieces that are not whole numbers drop out and the rest keep their order: "/R1,,x,3"
        // leaves "1" and "3".
        if (IsWholeNumber(piece)) cl.startup.list.append(piece.trimmed());
      }
    } else if (!have_x && IsSwitch(arg, QLatin1Char('X'))) {
      have_x = true;
      cl.startup.exit_requested = true;
      QString text = SwitchText(arg);
      // A bare "/X" still requests the exit and leaves the delay at its default.
      if (IsWholeNumber(text)) {
        bool ok = false;
        // `ok` turns false for a number beyond 64 bits, so that case joins those outside the
        // 16-bit range below: "/X40000" sets the overflow flag and leaves the delay alone.
        qlonglong n = text.trimmed().toLongLong(&ok);
        // The delay is a 16-bit number of seconds.
        if (ok && n >= -32768 && n <= 32767) {
          cl.startup.exit_delay = static_cast<int>(n);
        } else {
          cl.exit_delay_overflow = true;
        }
      }
    } else if (cl.data_file.isEmpty() && arg.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive)) {
      cl.data_file = arg;
    }
  }
  return cl;
}

// With the start folder "/home/u", "../b.dat" becomes "/home/b.dat". The result is absolute only
// if `start_folder` is.
QString DataFileOfArgument(const QString& argument, const QString& start_folder) {
  // Only a leading '/' makes a path absolute here: Qt also takes ":x.dat" for one (a resource
  // path), which would open a file the user never named.
  return QDir::cleanPath(argument.startsWith(QLatin1Char('/'))
                             ? argument
                             : start_folder + QLatin1Char('/') + argument);
}

void ParseCommandLine(Context& context, const CommandLine& cl, const QString& start_folder) {
  context.startup = cl.startup;
  if (cl.exit_delay_overflow) {
    context.ReportError(kErrorOverflow, texts::kPlaceMain);
  }
  // Without a data file argument the settings keep the path and name they already hold.
  if (cl.data_file.isEmpty()) return;
  context.command_line_data_file = cl.data_file;
  const QString path = DataFileOfArgument(cl.data_file, start_folder);
  qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  // The folder keeps its trailing '/', so path and name join again without a separator:
  // "/home/u/a.dat" splits into "/home/u/" and "a.dat".
  context.settings.data_file_path = path.left(slash + 1);
  context.settings.data_file_name = path.mid(slash + 1);
}

QString UsageText() {
  return QStringLiteral(
      "Usage: pendulix [FILE.dat] [/Rn[,n...]] [/Xseconds]\n"
      "       pendulix --list [FILE.dat] [--all] [--json]\n"
      "       pendulix --run N | --pause | --resume\n"
      "\n"
      "  FILE.dat     the event data file to open (this time only; the settings keep theirs)\n"
      "  /Rn,n,...    run these items at start-up (item 1 is the first row of the file)\n"
      "  /Xseconds    end after that many seconds, without saving anything\n"
      "  --list       print the items that will run, soonest first, and end; needs no display\n"
      "  --all        with --list: the items that never run too\n"
      "  --json       with --list: a JSON array instead of the table\n"
      "  --run N      run item N of the running Pendulix now (N as the list's # shows it)\n"
      "  --pause      pause the running Pendulix's scheduling\n"
      "  --resume     resume it\n"
      "  --help       show this text\n"
      "  --version    show the version\n"
      "\n"
      "Pendulix keeps its settings, log and default data file in\n"
      "$XDG_DATA_HOME/pendulix/ (~/.local/share/pendulix/ by default).\n");
}

}  // namespace pendulix
