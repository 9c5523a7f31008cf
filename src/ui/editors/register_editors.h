#pragma once

namespace pendulix {

class EditorOpener;

// Registers every editor of the program with the opener: the properties editor of each item
// type and the time editor. Called once by the frame after the main window is made.
void RegisterEditors(EditorOpener& opener);

}  // namespace pendulix
