// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program: Qt's application object, the drives, then the program itself.
#pragma once

// What the kestrova executable does: returns the program's exit code, or 1 when there is
// no display to show it on.
int qt_host_main(int argc, char** argv);

// Runs the program (WinMain) in a process that already has its QApplication and its
// drives, and clears what it leaves behind; tests and tools call this.
int qt_host_run_program();
