// SPDX-License-Identifier: GPL-3.0-or-later
// Staging directories put around each job of the program: made before, emptied after, the
// outputs renamed into place when whole.
#include "hosts/cli/job_staging.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "hosts/cli/cli_report.h"
#include "platform/drives.h"
#include "platform/host_services.h"

namespace {

// The program keeps at most 29 characters of a typed target path.
constexpr std::size_t TARGET_PATH_LIMIT = 29;

std::string base_of(const std::string& dos_lower) {
    const std::size_t dot = dos_lower.rfind('.');
    return dot == std::string::npos || dot == 0 ? dos_lower : dos_lower.substr(0, dot);
}

// The target files the program may write over: it names its outputs after the base of the
// entry it converts, with a piece letter added or taken away, and a copy keeps the name. The
// MULTI-GD index of a floppy lists every file there, so on a floppy every file is stood in
// for. A job that patches an image writes over nothing but the copies of its pieces.
WriteOver write_over(const CliCommand& command, const Job& job) {
    if (!command.stages_outputs) {
        return WriteOver{};
    }
    if (!job.floppy_target.empty()) {
        return WriteOver{WriteOver::Every, ""};
    }
    return WriteOver{WriteOver::Near, base_of(job.entry)};
}

bool fail(Job& job, const std::string& why) {
    job.ok = false;
    job.runnable = false;
    report_line(job.label, why);
    return false;
}

// The image's pieces copied into the staging directory, as the files the program patches.
bool copy_pieces(Staging& staging, const Job& job, std::string* why) {
    for (const std::string& piece : job.pieces) {
        std::error_code error;
        const std::string to = host_child(staging.dir, piece);
        std::filesystem::copy_file(host_child(job.file_dir, piece), to, error);
        if (error) {
            *why = "cannot copy " + piece + " to patch it: " + error.message();
            return false;
        }
        dos_host_added(staging.dir, piece);
        FileStamp stamp;
        hostfs::Status st;
        if (hostfs::status(to, &st)) {
            stamp = FileStamp{st.size, st.mtime_ns, st.inode};
        }
        staging.stand_ins[piece] = stamp;
    }
    return true;
}

bool wants_sync(const CliRun& run, const Job& job, const Staging& staging) {
    return run.options.fsync || !job.floppy_target.empty() || staging.removable;
}

} // namespace

bool begin_staged_job(CliRun& run, Job& job) {
    const CliCommand& command = run.command();
    job.program_source_dir.clear();
    job.program_out_dir.clear();
    job.target_path.clear();
    if (run.options.in_place || (!command.stages_outputs && !command.stages_source)) {
        return true;
    }
    const std::string target = command.stages_source ? job.file_dir : job.out_dir;
    // A disk image given as a drive takes each file when it is closed and has no renaming:
    // the job writes into it directly, as on a floppy.
    if (target.empty() || drives_on_image(target)) {
        return true;
    }
    Staging& staging = run.stagings[target];
    std::string why;
    // A floppy target is reached through its path, so its staging directory must be in it.
    const StagingPlace place =
        job.floppy_target.empty() ? StagingPlace::Anywhere : StagingPlace::InTarget;
    if (!staging_begin(staging, target, write_over(command, job), place, &why)) {
        return fail(job, why + " (use --in-place to write into the target directly)");
    }
    job.staged_in = target;
    if (command.stages_source) {
        if (!copy_pieces(staging, job, &why)) {
            staging_discard(staging);
            return fail(job, why + " (use --in-place to patch the files themselves)");
        }
        job.program_source_dir = staging.dir;
        return true;
    }
    if (!job.floppy_target.empty()) {
        job.target_path = job.floppy_target + staging.dos_name + "\\";
        if (job.target_path.size() > TARGET_PATH_LIMIT) {
            staging_discard(staging);
            return fail(job, "the directory on the floppy has a path too long for the new "
                             "outputs to be written beside the old ones (use --in-place)");
        }
        return true;
    }
    job.program_out_dir = staging.dir;
    return true;
}

void end_staged_job(CliRun& run, Job& job) {
    if (job.staged_in.empty()) {
        if (run.options.fsync && !job.out_dir.empty()) {
            // In place: what the job wrote is somewhere in its directory's file system.
            const int fd = ::open(job.out_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd >= 0) {
                ::syncfs(fd);
                ::close(fd);
            }
        }
        return;
    }
    Staging& staging = run.stagings[job.staged_in];
    // A declined job wrote nothing the user wanted; a failed one keeps its part on request.
    const bool keep = job.ok ? !job.skipped : run.options.keep_partial;
    if (!keep) {
        // The stand-ins the job wrote over: new outputs that would have replaced old ones.
        bool replacing = false;
        for (const std::string& name : staging_written(staging)) {
            replacing = replacing || staging.stand_ins.count(name) > 0;
        }
        staging_discard(staging);
        if (job.write_failed && replacing && !run.command().stages_source) {
            report_line(job.label, "nothing was changed; if the medium cannot hold the new "
                                   "outputs beside the old ones, --in-place writes over them");
        }
        job.staged_in.clear();
        return;
    }
    std::vector<std::string> moved;
    std::string why;
    if (!staging_commit(staging, wants_sync(run, job, staging), &moved, &why)) {
        job.ok = false;
        report_line(job.label, why);
    }
    job.staged_in.clear();
}

void remove_stagings(CliRun& run) {
    for (auto& [dir, staging] : run.stagings) {
        staging_remove(staging);
    }
    run.stagings.clear();
}
