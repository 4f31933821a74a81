#include "hosts/cli/info_identify.h"

#include <string>
#include <utility>

#include "hosts/cli/cli_report.h"

namespace {

romid::PieceOrder piece_order(const std::string& pieces) {
    if (pieces == "split") {
        return romid::PieceOrder::split;
    }
    if (pieces == "protected") {
        return romid::PieceOrder::protected_pair;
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
    const CliRequest& request = run.request;
    if (request.command != CliCommand::Info || request.dat.empty()) {
        return true;
    }
    romid::Outcome<romid::Dat> dat = romid::load_dat(request.dat);
    if (!dat) {
        report_line("--dat", dat.error);
        return false;
    }
    run.dat = std::move(dat.value);
    return true;
}

void identify_job(Job& job) {
    const CliRun& run = cli_run();
    if (!job.identify) {
        return;
    }
    const romid::IdentifyOptions options{piece_order(run.request.pieces),
                                         run.dat ? &*run.dat : nullptr};
    romid::Outcome<romid::Identification> id = romid::identify(job.label, options);
    if (!id) {
        job.ok = false;
        job.identify_error = without_label(id.error, job.label);
        report_line(job.label, job.identify_error);
        return;
    }
    job.identification = std::move(id.value);
}
