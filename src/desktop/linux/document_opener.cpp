#include "desktop/linux/document_opener.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

#include "desktop/linux/process_launcher.h"

// GIO last, after Qt (QT_NO_KEYWORDS keeps Qt's "signals" macro out of its structs).
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

namespace pendulix {
namespace {

// A regular file that the kernel itself can start: executable, and a binary or a script.
bool IsStartableProgram(const QString& file) {
  const QByteArray path = QFile::encodeName(file);
  if (access(path.constData(), X_OK) != 0) return false;
  QFile program(file);
  if (!program.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = program.read(4);
  return head.startsWith(
             "\x7f"
             "ELF") ||
         head.startsWith("#!");
}

int OpenResultOfLaunchError(int error) {
  switch (error) {
    case kErrorFileNotFound:
      return kOpenFileNotFound;
    case kErrorPathNotFound:
      return kOpenPathNotFound;
    default:
      return kOpenAccessDenied;
  }
}

int OpenResultOfGError(const GError* error) {
  if (error == nullptr) return kOpenUnknownError;
  if (error->domain == G_SPAWN_ERROR) {
    switch (error->code) {
      case G_SPAWN_ERROR_NOENT:
        return kOpenFileNotFound;
      case G_SPAWN_ERROR_ACCES:
      case G_SPAWN_ERROR_PERM:
        return kOpenAccessDenied;
      case G_SPAWN_ERROR_NOMEM:
        return kOpenOutOfMemory;
      default:
        return kOpenUnknownError;
    }
  }
  if (error->domain == G_IO_ERROR && error->code == G_IO_ERROR_NOT_FOUND) {
    return kOpenFileNotFound;
  }
  return kOpenUnknownError;
}

// Runs in the new child process between fork and exec: sets its working folder without
// touching ours. chdir is async-signal-safe.
void EnterWorkingFolder(gpointer folder) { (void)chdir(static_cast<const char*>(folder)); }

void ApplyShowToLaunched(GDesktopAppInfo*, GPid pid, gpointer user_data) {
  const auto* launch = static_cast<const std::pair<const ShowCommandHook*, int>*>(user_data);
  if (*launch->first) (*launch->first)(pid, launch->second);
}

template <typename T>
struct GObjectDeleter {
  void operator()(T* object) const {
    if (object != nullptr) g_object_unref(object);
  }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectDeleter<T>>;

}  // namespace

int DocumentOpener::Open(const QString& document, const QString& working_folder, int show) {
  if (document.isEmpty()) return kOpenFileNotFound;
  // A folder given to open in must be there, as it must for a launch: it is not quietly
  // replaced by another one.
  if (!working_folder.isEmpty() && !QFileInfo(working_folder).isDir()) return kOpenPathNotFound;
  const QString file = InFolder(document, working_folder);
  const QFileInfo info(file);
  if (!info.exists()) return info.dir().exists() ? kOpenFileNotFound : kOpenPathNotFound;

  // Opening a program starts it, as it does on the desktop.
  if (info.isFile() && IsStartableProgram(file)) {
    const LaunchResult launched =
        launcher_.Launch(info.absoluteFilePath(), {}, working_folder, show);
    return launched.error == 0 ? kDocumentOpened : OpenResultOfLaunchError(launched.error);
  }

  const QByteArray path = QFile::encodeName(info.absoluteFilePath());
  GObjectPtr<GFile> gfile(g_file_new_for_path(path.constData()));
  GObjectPtr<GFileInfo> gfile_info(g_file_query_info(gfile.get(),
                                                     G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                                     G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
  const char* content_type = gfile_info ? g_file_info_get_content_type(gfile_info.get()) : nullptr;
  if (content_type == nullptr) return kOpenNoAssociation;
  GObjectPtr<GAppInfo> app(g_app_info_get_default_for_type(content_type, FALSE));
  if (!app) return kOpenNoAssociation;

  GObjectPtr<GAppLaunchContext> context(g_app_launch_context_new());
  GError* error = nullptr;
  gboolean launched = FALSE;
  const QByteArray folder = QFile::encodeName(working_folder);
  if (G_IS_DESKTOP_APP_INFO(app.get())) {
    char* uri = g_file_get_uri(gfile.get());
    GList uris{uri, nullptr, nullptr};
    std::pair<const ShowCommandHook*, int> launch{&launcher_.show_command_hook(), show};
    launched = g_desktop_app_info_launch_uris_as_manager(
        G_DESKTOP_APP_INFO(app.get()), &uris, context.get(), G_SPAWN_SEARCH_PATH,
        folder.isEmpty() ? nullptr : EnterWorkingFolder,
        folder.isEmpty() ? nullptr : const_cast<char*>(folder.constData()), ApplyShowToLaunched,
        &launch, &error);
    g_free(uri);
  } else {
    // Not a desktop file: GIO offers no way to set its working folder.
    GList files{gfile.get(), nullptr, nullptr};
    launched = g_app_info_launch(app.get(), &files, context.get(), &error);
  }
  const int result = launched ? kDocumentOpened : OpenResultOfGError(error);
  if (error != nullptr) g_error_free(error);
  return result;
}

}  // namespace pendulix
