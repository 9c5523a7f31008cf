#pragma once

#include <QString>
#include <memory>

class QSoundEffect;

namespace pendulix {

// Plays wave files (Qt Multimedia) without waiting for them, one at a time: a play while a
// sound plays is ignored, an empty name stops it. And the system's beep.
class SoundPlayer {
 public:
  SoundPlayer();
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  void Play(const QString& wave_file);
  void Stop();
  static void Beep();

 private:
  std::unique_ptr<QSoundEffect> sound_;
};

}  // namespace pendulix
