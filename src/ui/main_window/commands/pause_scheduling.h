#pragma once

#include <QObject>
#include <QString>

#include "store/context.h"

namespace pendulix {

// What the title and the tray's tooltip carry while scheduling is paused.
inline const QString kPausedSuffix = QStringLiteral(" (paused)");
// Why a pause or resume is refused.
inline const QString kPauseRefused =
    QStringLiteral("Scheduling cannot be paused or resumed while protection restricts Pendulix");

// Pause Scheduling: the tray's check item and the requests of the session bus switch it. While
// paused nothing falls due (the due check drops those seconds), the termination queue still
// closes programs on time, and the setting Paused=True keeps the state over a restart. Under
// protection with any restriction in force it cannot be switched either way.
class PauseScheduling : public QObject {
  Q_OBJECT

 public:
  explicit PauseScheduling(Context& context, QObject* parent = nullptr);

  bool Paused() const { return context_.settings.scheduling_paused(); }
  // Whether protection lets the pause be switched now.
  bool Allowed() const;
  // Pauses or resumes, logs it and writes the settings. False when refused (nothing changes,
  // `why` says why); switching to the state already in force is done at once.
  bool SetPaused(bool paused, QString* why = nullptr);

 Q_SIGNALS:
  // After every change of the state.
  void Changed(bool paused);

 private:
  Context& context_;
};

}  // namespace pendulix
