// Scripts of input for headless runs, so that a test or a person can walk the
// title without a display. One command a line; '#' starts a comment. Times
// are virtual and count from when the script is loaded, the program's start
// for --script: input due before the title shows its first page finds no
// page to take it, so a walk waits before its first click.
//
//   wait MS              let MS virtual milliseconds pass before the next command
//   move X Y             the pointer moves to (X, Y) on the screen
//   down X Y [right]     a button goes down at (X, Y)   (left unless "right")
//   up X Y [right]       a button comes up at (X, Y)
//   click X Y [right]    down and up at (X, Y)
//   key NAME [MOD]       a key is pressed and released: F1..F24, RETURN, ESCAPE, TAB,
//                        BACK, SPACE, LEFT, RIGHT, UP, DOWN, HOME, END, PRIOR, NEXT,
//                        INSERT, DELETE, or a letter or digit; with alt, shift or
//                        ctrl held
//   type TEXT            the rest of the line is typed (UTF-8 in the script); a
//                        character that code page 1253 lacks is refused with a beep
//   answer ID            the next message box is answered with ID (1 OK, 2 Cancel,
//                        3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No)
//   screenshot FILE      the screen as it is then is written to FILE as PNG
//   close                the host window's close button
#pragma once

#include <cstdint>
#include <string>

namespace platform {

class HeadlessBackend;

// Queues the script's events on the backend from its current time on.
// Answers false with a message naming the line when the script is bad. When
// end is given it receives the virtual time at which the last command is due.
bool LoadInputScript(HeadlessBackend& backend, const std::string& text, std::string& error, uint32_t* end = nullptr);
bool LoadInputScriptFile(HeadlessBackend& backend, const std::string& path, std::string& error,
                         uint32_t* end = nullptr);

} // namespace platform
