// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-cli: every operation of the program from a shell, one command over many files.
#include "hosts/cli/cli_host.h"

int main(int argc, char** argv) {
    return exit_code(cli_host_main(argc, argv));
}
