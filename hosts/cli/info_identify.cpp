// SPDX-License-Identifier: GPL-3.0-or-later
// info's identification of each FILE's ROM data on the host, and the DAT it is matched against.
#include "hosts/cli/info_identify.h"

#include <string>
#include <utility>

#include "hosts/cli/cli_report.h"

namespace {

romid::PieceOrder piece_order(PieceJoin pieces) {
    switch (pieces) {
    case PieceJoin::Split:
        return romid::PieceOrder::split;
    case PieceJoin::Protected:
        return romid::PieceOrder::protected_pair;
    case PieceJoin::Automatic:
        break;
    }
    return romid::PieceOrder::automatic;
}

// The reason without the FILE in front: report_line puts the label there already.
std::string without_label(const std::string& why, const std::string& label) {
    const std::string prefix = label + ": ";
    return why.rfind(prefix, 0) == 0 ? why.substr(prefix.size()) : why;
}

} // namespace

bool load_info_dat(CliRun& run) {
    const CliOptions& request = run.options;
    if (request.dat.empty()) {
        return true;
    }
    romid::Outcome<romid::Dat> dat = romid::load_dat(request.dat);
    if (!dat) {
        run.error = "--dat: " + dat.error;
        report_line("", run.error);
        return false;
    }
    run.dat = std::move(dat.value);
    return true;
}

void identify_job(const CliRun& run, Job& job) {
    if (!job.identify) {
        return;
    }
    const romid::IdentifyOptions options{piece_order(run.options.pieces),
                                         run.dat ? &*run.dat : nullptr};
    romid::Outcome<romid::Identification> id = romid::identify(job.label, options);
    if (!id) {
        job.ok = false;
        job.identify_error = without_label(id.error, job.label);
        report_line(job.label, job.identify_error);
        return;
    }
    // What info promises is the identification: a FILE that Get Info could not be shown for
    // (a name the program cannot see) or that it refused (a size of no layout) still succeeds.
    job.ok = true;
    job.identification = std::move(id.value);
}
