#pragma once

#include <QString>

namespace pendulix {

class ProcessLauncher;

// Opens documents with the desktop's own MIME associations (GIO): the default application for
// the file's content type, launched with the file. A program file is started like a launch.
class DocumentOpener {
 public:
  explicit DocumentOpener(ProcessLauncher& launcher) : launcher_(launcher) {}

  // Above 32: opened; 2: the file is missing; 3: its folder (or the working folder) is missing;
  // 31: no program is registered for it. A relative `file` is taken from `working_folder`.
  int Open(const QString& file, const QString& working_folder, int show);

 private:
  ProcessLauncher& launcher_;
};

}  // namespace pendulix
