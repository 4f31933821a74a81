// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-script: the program with a scripted user, printing a transcript of what it showed.
#include "hosts/script/script_host.h"

int main(int argc, char** argv) {
    return script_host_main(argc, argv);
}
