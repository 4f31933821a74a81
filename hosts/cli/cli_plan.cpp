// The planners of the command table: each FILE (or DIR, or the codes) found on the host and
// turned into a job the simulated user can run.
#include "hosts/cli/cli_plan.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "hosts/cli/cli_report.h"
#include "hosts/cli/presented_name.h"
#include "hosts/cli/run_drives.h"
#include "platform/ascii_case.h"
#include "platform/host_services.h"
#include "resources/ids.h"

namespace {

namespace fs = std::filesystem;

// The job fails before the program sees it; the reason is reported in its turn, so messages
// come in the order of the FILEs.
void refuse(Job& job, const std::string& why) {
    job.runnable = false;
    job.ok = false;
    job.refusal = why;
}

// The directory a FILE lies in, as the user wrote it ("." for a bare name).
std::string shown_parent(const std::string& file) {
    const fs::path parent = fs::path(file).parent_path();
    return parent.empty() ? "." : parent.string();
}

// A directory given on the command line: its canonical path, or "" (reported) when it is none.
std::string usable_directory(Job& job, const std::string& dir) {
    const std::string named = dir == job.label ? std::string() : dir + ": ";
    hostfs::Status st;
    if (!hostfs::status(dir, &st)) {
        refuse(job, named + std::strerror(errno));
        return "";
    }
    if (!st.directory) {
        refuse(job, named + "not a directory");
        return "";
    }
    return hostfs::canonical(dir);
}

// The FILE: where it lies, the entry the program lists it as, and where its outputs go.
void plan_file(const CliRun& run, Job& job, const std::string& file) {
    const CliOptions& request = run.options;
    const CliCommand& command = run.command();
    hostfs::Status st;
    if (!hostfs::status(file, &st)) {
        refuse(job, std::strerror(errno));
        return;
    }
    if (!st.regular) {
        refuse(job, st.directory ? "is a directory" : "not a regular file");
        return;
    }
    // info reads its ROM data on the host, whether or not the program can reach the file.
    job.identify = true;
    const std::string host_dir = hostfs::canonical(fs::path(file).parent_path().empty()
                                                       ? std::string(".")
                                                       : fs::path(file).parent_path().string());
    const std::string host_name = fs::path(file).filename().string();
    std::string dos = dos_name_in(host_dir, host_name);
    if (dos.empty() && request.name.empty()) {
        const std::string hint = command.takes_name ? " (use --name)" : "";
        refuse(job, (host_name[0] == '.' ? "the program does not see names that begin with '.'"
                                         : "the program cannot reach this name") +
                        hint);
        return;
    }
    job.source_dir = host_dir;
    if (!request.name.empty()) {
        std::string dir;
        std::string link;
        std::string why;
        if (!present_under_name(host_dir, host_name, dos, request.name, &dir, &link, &why)) {
            refuse(job, why);
            return;
        }
        job.source_dir = dir;
        dos = dos_name_in(dir, link);
    }
    job.entry = ascii_lowered(dos);
    job.sf_filter = job.entry.rfind("sf", 0) == 0;

    if (command.writes_outputs) {
        const std::string out =
            request.out_dir.empty() ? host_dir : usable_directory(job, request.out_dir);
        if (out.empty()) {
            return;
        }
        job.out_dir = out;
        std::string floppy;
        if (run_floppy_target(out, &floppy)) {
            if (floppy.empty()) {
                refuse(job, "the directory on the floppy has a path too long for the program");
                return;
            }
            job.floppy_target = floppy;
        }
        const std::string shown = request.out_dir.empty() ? shown_parent(file) : request.out_dir;
        job.watched.push_back({out, shown});
    }
    if (command.writes_beside_source) {
        job.watched.push_back({host_dir, shown_parent(file)}); // pieces patched, or outputs beside
    }
}

} // namespace

void plan_each_file(CliRun& run) {
    const int16_t button = run.command().button(run.options);
    for (const std::string& file : run.options.files) {
        Job job;
        job.label = file;
        job.button = button;
        job.codes = run.options.codes;
        plan_file(run, job, file);
        run.jobs.push_back(job);
    }
}

void plan_directory(CliRun& run) {
    Job job;
    job.label = run.options.dir.empty() ? "." : run.options.dir;
    job.button = run.command().button(run.options);
    job.sf_filter = !run.options.all;
    job.source_dir = usable_directory(job, job.label);
    if (!job.source_dir.empty()) {
        job.watched.push_back({job.source_dir, job.label});
    }
    run.jobs.push_back(job);
}

void plan_codes(CliRun& run) {
    Job job;
    job.label = run.options.command->name;
    job.entry = "[\\]"; // the root entry is always listed; Gold Finger takes it
    job.sf_filter = true;
    job.button = run.command().button(run.options);
    job.codes = run.options.codes;
    run.jobs.push_back(job);
}

void report_refusal(const Job& job) {
    if (!job.refusal.empty()) {
        report_line(job.label, job.refusal);
    }
}

bool assign_job_drives(Job& job) {
    std::string keep;
    if (!job.source_dir.empty()) {
        job.drive = run_drive_for(job.source_dir, "");
        if (job.drive == 0) {
            refuse(job, "no drive letter is left for its directory");
            report_refusal(job);
            return false;
        }
        job.dos_dir = std::string(1, ascii_upper(job.drive)) + ":\\";
        keep.push_back(job.drive);
    }
    if (!job.floppy_target.empty()) {
        job.target_path = job.floppy_target;
    } else if (!job.out_dir.empty()) {
        const char letter = run_drive_for(job.out_dir, keep);
        if (letter == 0) {
            refuse(job, "no drive letter is left for the output directory");
            report_refusal(job);
            return false;
        }
        job.target_path = std::string(1, ascii_upper(letter)) + ":\\";
    }
    return true;
}
