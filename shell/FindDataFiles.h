// Finding a missing data file in developer mode: the user points at it with
// the open-file dialog, which also finds a web browser; and the small
// path-splitting operations they use.
#pragma once

#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"

// Lets the user choose a file of the same name, starting in the missing
// file's folder; on success the name becomes the chosen path. Nonzero when
// one was chosen.
VZCBool FindMissingFile(VZCString& fileName);
// The open-file dialog over four buffers of at least 512 bytes: the filter's
// last character separates its parts. On success fileName holds the chosen
// file's name without its extension and folder its folder.
VZCBool LocateFileDialog(char* fileName, char* folder, const char* title, char* filter);
// The open-file dialog with a proposed name; on success file is the chosen
// full path.
VZCBool OpenFileDialog(VZCString& file, const char* initialFolder, const char* title, const char* filter);

// The parts of a path ("D:\DIR\NAME.EXT"): its drive and folder with the
// trailing separator ("D:\DIR\"), its name with the extension ("NAME.EXT"),
// and the extension with its dot (".EXT").
void PathFolderPart(const char* path, VZCString& out);
void PathFileNamePart(const char* path, VZCString& out);
void PathExtensionPart(const char* path, VZCString& out);
