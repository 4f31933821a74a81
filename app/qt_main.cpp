// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova: the desktop program.
#include "hosts/qt/qt_host.h"

int main(int argc, char** argv) {
    return qt_host_main(argc, argv);
}
