#pragma once

#include <QTemporaryDir>

#include "support/core_world.h"

namespace pendulix::fuzz {

// The core's surroundings for one input: a program folder of its own, the fakes and a host that
// answers Yes.
struct World : testing::CoreWorld {
  World() {
    for (int i = 0; i < 8; ++i) host_.answers.push_back(Answer::kYes);
  }
  Context& context = context_;
  QString Folder() const { return context_.program_folder; }
};

}  // namespace pendulix::fuzz
