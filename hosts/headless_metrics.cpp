// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed screen, frame and font figures of the hosts that have no screen.
#include "hosts/headless_metrics.h"

#include <cstring>

HostMetrics headless_metrics() {
    return HostMetrics{640, 480, 20, 4, 4, 20, RECT{0, 0, 640, 480}};
}

DialogBaseUnits headless_dialog_base_units(const char* face, int16_t points) {
    if (face != nullptr && std::strcmp(face, "Helv") == 0 && points == 10) {
        return DialogBaseUnits{7, 16};
    }
    return DialogBaseUnits{8, 16};
}
