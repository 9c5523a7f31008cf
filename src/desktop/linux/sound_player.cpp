/*
 * Keeps one QSoundEffect, created at the first Play that needs it and then reused; its playing or
 * loading state decides whether a new request is dropped.
 */
#include "desktop/linux/sound_player.h"

#include <QApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace pendulix {

SoundPlayer::SoundPlayer() = default;
SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::Play(const QString& wave_file) {
  if (wave_file.isEmpty()) {
    Stop();
    return;
  }
  if (QCoreApplication::instance() == nullptr) return;
  if (!sound_) sound_ = std::make_unique<QSoundEffect>();
  // A sound still loading has been asked to play and counts as playing.
  if (sound_->isPlaying() || sound_->status() == QSoundEffect::Loading) return;
  sound_->setSource(QUrl::fromLocalFile(QFileInfo(wave_file).absoluteFilePath()));
  sound_->play();
}

void SoundPlayer::Stop() {
  if (!sound_) return;
  sound_->stop();
  // Clearing the source also drops a sound still loading, whose Loading status would make the next
  // Play return early.
  sound_->setSource(QUrl());
}

void SoundPlayer::Beep() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) QApplication::beep();
}

}  // namespace pendulix
