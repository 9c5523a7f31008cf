#pragma once

namespace pendulix {

// The whole life of the program: start-up, the main loop and the final save. Returns the exit
// status.
int RunPendulix(int argc, char** argv);

}  // namespace pendulix
