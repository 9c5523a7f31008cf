#include "store/settings_file.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>
#include <span>

#include "store/atomic_file.h"
#include "store/file_errors.h"
#include "store/file_read.h"
#include "store/ini_file.h"
#include "store/store_texts.h"
#include "store/text_codec.h"

namespace pendulix {
namespace {

const QString kSection = QStringLiteral("pendulix");
// The read buffer of the profile functions holds 127 characters and the terminator.
constexpr int kMaxValueLength = 127;
// Fourteen keys and whatever the user keeps beside them: a settings file past this is no
// settings file of ours, and is not read any further.
constexpr qint64 kLongestSettingsFile = 16 << 20;

// The number at the start of `text` (an optional sign and digits; spaces before it allowed);
// 0 when there is none. nullopt when it does not fit 32 bits.
std::optional<int> LeadingNumber(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text.at(i).isSpace()) ++i;
  bool negative = false;
  if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
    negative = text.at(i) == QLatin1Char('-');
    ++i;
  }
  qint64 value = 0;
  for (; i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128; ++i) {
    value = value * 10 + (text.at(i).unicode() - '0');
    if (value > qint64(1) << 31) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return static_cast<int>(value);
}

// kTrueFalse is read as on for "True" in any case and written "True" or "False".
enum class Kind { kText, kNumber, kFlag, kTrueFalse };

struct Key {
  const char* name;
  Kind kind;
  const char* fallback;  // what a missing key reads as
  QString Settings::*text = nullptr;
  int Settings::*number = nullptr;
  bool written = true;
  // Written only once it holds a value, so that a file never switched by it stays as it was.
  bool written_empty = true;
};

// In the order in which they are read and written. A plain array: no destructor to run before
// a late save.
std::span<const Key> Keys() {
  static constexpr Key keys[] = {
      {"WindowStyle", Kind::kText, "", &Settings::window_style},
      {"DataFilePath", Kind::kText, "", &Settings::data_file_path},
      {"DataFileName", Kind::kText, "", &Settings::data_file_name},
      {"ErrorMessage", Kind::kText, "", &Settings::error_message},
      {"EditFontName", Kind::kText, "", &Settings::edit_font_name},
      {"EditFontSize", Kind::kText, "", &Settings::edit_font_size},
      {"PwdMessage1", Kind::kText, "", &Settings::pwd_message1},
      {"PwdMessage2", Kind::kText, "", &Settings::pwd_message2},
      {"KeyTranslate", Kind::kFlag, "", nullptr, &Settings::key_translate},
      {"KeepLog", Kind::kFlag, "", nullptr, &Settings::keep_log},
      // Only ever set by hand in the file; never written, so the user's value survives.
      {"StopHelp", Kind::kText, "", &Settings::stop_help, nullptr, false},
      {"CheckFreq", Kind::kNumber, "250", nullptr, &Settings::check_freq},
      {"YieldToOthers", Kind::kNumber, "0", nullptr, &Settings::yield_to_others},
      {"EventSort", Kind::kNumber, "3", nullptr, &Settings::event_sort},
      {"Paused", Kind::kText, "", &Settings::paused, nullptr, true, false},
      {"RunMissed", Kind::kNumber, "0", nullptr, &Settings::run_missed},
      {"Notify", Kind::kTrueFalse, "", nullptr, &Settings::notify},
  };
  return keys;
}

bool IsDataFileKey(const Key& key) {
  return key.text == &Settings::data_file_path || key.text == &Settings::data_file_name;
}

}  // namespace

void ReadSetup(const QString& path, Settings& s,
               const std::function<void(int number, const QString& description)>& report) {
  IniFile ini;
  const FileRead read = ReadRegularFile(path, kLongestSettingsFile);
  if (read.ok()) {
    ini = IniFile::Parse(DecodeText(read.bytes));
  } else if (read.fault != ReadFault::kMissing) {
    // The defaults for this run; WriteSetup finds the same fault and leaves the file alone.
    const RunError e = ReadError(read, path);
    report(e.number, e.description);
  }

  for (const Key& key : Keys()) {
    QString value = LeftUnits(ini.Value(kSection, QString::fromLatin1(key.name))
                                  .value_or(QString::fromLatin1(key.fallback)),
                              kMaxValueLength);
    if (key.text) {
      s.*key.text = value;
    } else if (key.kind == Kind::kTrueFalse) {
      s.*key.number = value.trimmed().compare(kNotifyOn, Qt::CaseInsensitive) == 0 ? 1 : 0;
    } else if (auto number = LeadingNumber(value)) {
      s.*key.number = *number;
    } else {
      // The setting keeps what it held before the read: nothing, at start-up.
      s.*key.number = 0;
      report(kErrorOverflow, ErrorDescription(kErrorOverflow));
    }
    if (key.number == &Settings::check_freq) {
      s.check_freq = s.check_freq_ms();
    }
    if (key.number == &Settings::run_missed) s.run_missed = s.run_missed_hours();
  }
}

void GetSetup(Context& context) {
  ReadSetup(context.SettingsFile(), context.settings,
            [&context](int number, const QString& description) {
              context.ReportError(number, description, texts::kPlaceGetSetup);
            });
}

bool WriteSetup(Context& context) {
  const QString path = context.SettingsFile();
  IniFile ini;
  const FileRead read = ReadRegularFile(path, kLongestSettingsFile);
  if (read.ok()) {
    ini = IniFile::Parse(DecodeText(read.bytes));
  } else if (read.fault != ReadFault::kMissing) {
    // Writing now would drop the lines of the file we could not read.
    const RunError e = ReadError(read, path);
    context.ReportError(e.number, e.description, texts::kPlaceWriteSetup);
    return false;
  }

  const Settings& s = context.settings;
  for (const Key& key : Keys()) {
    if (!key.written) continue;
    if (IsDataFileKey(key) && !context.command_line_data_file.isEmpty()) continue;
    QString value;
    if (key.text) {
      value = s.*key.text;
      if (value.isEmpty() && !key.written_empty) continue;
    } else if (key.kind == Kind::kFlag) {
      value = s.*key.number != 0 ? QStringLiteral("-1") : QStringLiteral("0");
    } else if (key.kind == Kind::kTrueFalse) {
      value = s.*key.number != 0 ? kNotifyOn : kNotifyOff;
    } else {
      value = QString::number(s.*key.number);
    }
    ini.SetValue(kSection, QString::fromLatin1(key.name), value);
  }

  RunError error;
  if (!WriteFileAtomically(path, ini.ToText().toUtf8(), AtomicWriteOptions{}, &error)) {
    context.ReportError(error.number, error.description, texts::kPlaceWriteSetup);
    return false;
  }
  return true;
}

}  // namespace pendulix
