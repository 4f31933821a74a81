// kestrova-cli: every operation of the program from a shell, one command over many files.
#include "hosts/cli/cli_run.h"

int main(int argc, char** argv) {
    return cli_host_main(argc, argv);
}
