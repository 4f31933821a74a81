// SPDX-License-Identifier: GPL-3.0-or-later
// The planners of the command table: each FILE (or DIR, or the codes) found on the host and
// turned into a job the simulated user can run.
#include "hosts/cli/cli_plan.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

#include "engine/names.h"
#include "hosts/cli/cli_report.h"
#include "hosts/cli/image_pieces.h"
#include "hosts/cli/job_outputs.h"
#include "hosts/cli/presented_name.h"
#include "hosts/cli/run_drives.h"
#include "platform/ascii_case.h"
#include "platform/host_services.h"
#include "resources/ids.h"

namespace {

namespace fs = std::filesystem;

// The program's file lengths are signed 32-bit numbers.
constexpr int64_t FILE_SIZE_LIMIT = int64_t{1} << 31;

// "" when the file can be opened for reading, else why not.
std::string unreadable(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::strerror(errno);
    }
    ::close(fd);
    return "";
}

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

// The canonical paths of the directories a plan names, each asked of the host once: every FILE
// of a batch names the same few directories, and the plan is made before anything runs.
using Canonicals = std::map<std::string, std::string>;

std::string canonical_once(Canonicals& canonicals, const std::string& dir) {
    const auto known = canonicals.find(dir);
    if (known != canonicals.end())
        return known->second;
    return canonicals[dir] = hostfs::canonical(dir);
}

// A directory given on the command line: its canonical path, or "" (reported) when it is none.
std::string usable_directory(Job& job, const std::string& dir, Canonicals& canonicals) {
    // "a:" names the run's drive a:, a disk image given with --drive, say.
    const std::string drive = run_drive_named(dir);
    if (!drive.empty()) {
        return drive;
    }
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
    return canonical_once(canonicals, dir);
}

// How the program takes the image of a FILE of this layout apart.
PieceRule piece_rule(const CliRun& run, SourceLayout layout) {
    const CliCommand& command = run.command();
    if (!command.groups_pieces || run.options.mode == ConvertMode::Single) {
        return PieceRule::None;
    }
    if (layout == SourceLayout::Neither) {
        // The format answer decides: a target of MGD means an SFPro source, and for gold apply
        // the answer is the source's own format.
        const std::optional<ImageFormat> answer =
            command.format_answer != nullptr ? run.options.*command.format_answer : std::nullopt;
        if (!answer) {
            return PieceRule::None;
        }
        const bool sfpro_source = command.format_names_target ? *answer == ImageFormat::Mgd
                                                              : *answer == ImageFormat::SfPro;
        return sfpro_source ? PieceRule::Digit : PieceRule::Letter;
    }
    return layout == SourceLayout::SfPro ? PieceRule::Digit : PieceRule::Letter;
}

// The layout a conversion reads the FILE as: its own, or for neither, the one the answer to
// the format question gives it.
SourceLayout conversion_source(const CliRun& run, SourceLayout layout) {
    const std::optional<ImageFormat>& to = run.options.to;
    if (layout != SourceLayout::Neither || !to) {
        return layout;
    }
    return *to == ImageFormat::Mgd ? SourceLayout::SfPro : SourceLayout::Mgd;
}

// Why --to cannot apply to a FILE of this layout, "" when it can.
std::string format_contradiction(const CliRun& run, SourceLayout layout) {
    const std::optional<ImageFormat>& to = run.options.to;
    if (!run.command().format_names_target || !to) {
        return "";
    }
    if (layout == SourceLayout::SfPro && *to == ImageFormat::SfPro) {
        return "is an SFPro image already; --to sfpro converts MGD images to SFPro";
    }
    if (layout == SourceLayout::Mgd && *to == ImageFormat::Mgd) {
        return "is an MGD image already; --to mgd converts SFPro images to MGD";
    }
    return "";
}

// A split image whose pieces' host names carry the piece letters or digits that their 8.3
// aliases lose ("longgamea.078", "longgameb.078"): the host names of its pieces, "" in why
// when it is none, else why it cannot be converted whole.
std::vector<std::string> long_named_pieces(const std::string& host_dir, const std::string& host,
                                           PieceRule rule, std::string* why) {
    const int at = rule == PieceRule::Digit    ? piece_digit_index(host)
                   : rule == PieceRule::Letter ? piece_letter_index(host)
                                               : -1;
    std::vector<std::string> pieces;
    if (at < 0) {
        return pieces;
    }
    const char first = rule == PieceRule::Digit ? '1' : 'a';
    const char last = rule == PieceRule::Digit ? '9' : 'z';
    std::string name = host;
    std::string gap;
    for (char c = first; c <= last; ++c) {
        name[static_cast<std::size_t>(at)] = c;
        hostfs::Status st;
        const bool there =
            hostfs::status(host_child(host_dir, name), &st) && st.regular && st.size > 0;
        if (!there) {
            gap = gap.empty() ? name : gap;
            continue;
        }
        if (!gap.empty()) {
            *why = "the image is not whole: its piece " + gap + " is missing (" + name +
                   " comes after it)";
            return {};
        }
        pieces.push_back(name);
    }
    return pieces.size() > 1 ? pieces : std::vector<std::string>{};
}

// The 8.3 names a long-named split image is shown to the program by: the first six letters or
// digits of the name it has without its piece character, a '~', and the piece letter or digit,
// so the program finds every piece. The same long name gives the same names in every run.
std::vector<std::string> short_piece_names(const std::vector<std::string>& hosts, PieceRule rule) {
    const std::string& first = hosts.front();
    const std::size_t dot = first.rfind('.');
    const std::string base = dot == std::string::npos || dot == 0 ? first : first.substr(0, dot);
    const std::string extension = dot == std::string::npos || dot == 0 ? "" : first.substr(dot + 1);
    const std::string stem = rule == PieceRule::Letter ? base.substr(0, base.size() - 1) : base;
    std::string prefix;
    for (const char c : stem) {
        if (prefix.size() < 6 && dos_name_char(static_cast<unsigned char>(c)) && c != '~') {
            prefix.push_back(ascii_lower(c));
        }
    }
    prefix += "~";
    std::vector<std::string> names;
    for (std::size_t i = 0; i < hosts.size(); ++i) {
        const char piece = static_cast<char>((rule == PieceRule::Letter ? 'a' : '1') + i);
        if (rule == PieceRule::Letter) {
            names.push_back(prefix + piece +
                            (extension.empty() ? "" : "." + extension.substr(0, 3)));
        } else {
            names.push_back(prefix + "." + piece + extension.substr(1, 2));
        }
    }
    return names;
}

// The FILE: where it lies, the entry the program lists it as, the image it belongs to, and
// where its outputs go.
void plan_file(const CliRun& run, std::map<std::string, DosListing>& listings,
               Canonicals& canonicals, Job& job, const std::string& file) {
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
    if (st.size >= FILE_SIZE_LIMIT) {
        refuse(job, "is " + std::to_string(st.size) +
                        " bytes: the program opens files of less than 2 GiB only");
        return;
    }
    if (command.writes_outputs || command.stages_source) {
        if (const std::string why = unreadable(file); !why.empty()) {
            refuse(job, "cannot be read: " + why);
            return;
        }
    }
    const std::string host_dir = canonical_once(
        canonicals, fs::path(file).parent_path().empty() ? std::string(".")
                                                         : fs::path(file).parent_path().string());
    const std::string host_name = fs::path(file).filename().string();
    job.file_dir = host_dir;
    job.shown_dir = shown_parent(file);
    std::string dos = dos_name_in(host_dir, host_name);
    if (dos.empty() && request.name.empty()) {
        const std::string hint = command.takes_name ? " (use --name)" : "";
        refuse(job, (host_name[0] == '.' ? "the program does not see names that begin with '.'"
                                         : "the program cannot reach this name") +
                        hint);
        return;
    }
    const SourceLayout layout = source_layout(st.size);
    if (const std::string why = format_contradiction(run, layout); !why.empty()) {
        refuse(job, why);
        return;
    }
    // The whole image, found in the FILE's own directory.
    const PieceRule rule = dos.empty() ? PieceRule::None : piece_rule(run, layout);
    if (rule != PieceRule::None && !listings.count(host_dir)) {
        listings[host_dir] = dos_listing_of(host_dir);
    }
    const std::string entry = dos.empty() ? host_name : ascii_lowered(dos);
    const ImagePieces image = rule == PieceRule::None ? ImagePieces{entry, {host_name}, {entry}, ""}
                                                      : image_pieces(host_dir, listings[host_dir],
                                                                     host_name, entry, rule);
    if (!image.incomplete.empty()) {
        refuse(job, image.incomplete);
        return;
    }
    job.pieces = image.hosts;
    job.source_dir = host_dir;
    std::string selected = ascii_lowered(dos);
    std::string first = image.first_entry;
    // Pieces whose 8.3 aliases lose their piece letters are shown under names that keep them;
    // else the program would convert the FILE alone, half an image.
    const bool lost =
        rule != PieceRule::None && request.name.empty() &&
        (rule == PieceRule::Digit ? piece_digit_index(selected) : piece_letter_index(selected)) < 0;
    if (lost) {
        std::string why;
        const std::vector<std::string> hosts = long_named_pieces(host_dir, host_name, rule, &why);
        if (!why.empty()) {
            refuse(job, why);
            return;
        }
        if (!hosts.empty()) {
            const std::vector<std::string> names = short_piece_names(hosts, rule);
            std::string dir;
            if (!present_as(host_dir, hosts, names, &dir, &why)) {
                refuse(job, why);
                return;
            }
            job.pieces = hosts;
            job.source_dir = dir;
            const std::size_t mine = static_cast<std::size_t>(
                std::find(hosts.begin(), hosts.end(), host_name) - hosts.begin());
            selected = names[mine < names.size() ? mine : 0];
            first = names.front();
            job.note = "shown to the program as " + first +
                       ", since the 8.3 names of its pieces lose their piece " +
                       (rule == PieceRule::Letter ? "letters" : "digits");
        }
    }
    if (!request.name.empty()) {
        std::string dir;
        std::string link;
        std::string why;
        if (!present_under_name(host_dir, host_name, dos, request.name, &dir, &link, &why)) {
            refuse(job, why);
            return;
        }
        job.source_dir = dir;
        selected = ascii_lowered(dos_name_in(dir, link));
        first = image_pieces(dir, dos_listing_of(dir), link, selected, rule).first_entry;
    }
    // The program is given the image's first piece, so that every piece named is converted once.
    job.entry = rule == PieceRule::None ? selected : first;
    job.sf_filter = job.entry.rfind("sf", 0) == 0;

    if (command.writes_outputs) {
        const std::string out =
            request.out_dir.empty() ? host_dir : usable_directory(job, request.out_dir, canonicals);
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
        job.shown_out = request.out_dir.empty() ? shown_parent(file) : request.out_dir;
        job.watched.push_back({out, job.shown_out});
    }
    if (command.writes_beside_source) {
        job.watched.push_back({host_dir, shown_parent(file)}); // pieces patched, or outputs beside
    }
    if (command.stages_outputs && command.groups_pieces) {
        std::vector<int64_t> sizes;
        for (const std::string& piece : job.pieces) {
            hostfs::Status piece_st;
            if (piece == host_name) {
                sizes.push_back(st.size); // the FILE itself, looked at above
            } else {
                sizes.push_back(
                    hostfs::status(host_child(host_dir, piece), &piece_st) ? piece_st.size : 0);
            }
        }
        job.outputs = conversion_outputs(request.mode, conversion_source(run, layout), selected,
                                         first, sizes);
    } else if (command.stages_outputs) {
        job.outputs = {job.entry}; // a copy keeps the name
    }
}

// A file of the run by its directory and its 8.3 name, as the program tells files apart.
std::string file_key(const std::string& dir, const std::string& dos_lower) {
    return dir + "/" + dos_lower;
}

std::string shown_path(const std::string& shown_dir, const std::string& name) {
    return shown_dir.empty() || shown_dir == "." ? name : host_child(shown_dir, name);
}

// A job whose output would be written over a file the run reads (a FILE or a piece of an
// image) or over an output an earlier job writes is refused, naming both, before anything is
// written.
void refuse_collisions(CliRun& run) {
    std::map<std::string, std::string> read; // key: the file as the user knows it
    for (const Job& job : run.jobs) {
        for (const std::string& piece : job.pieces) {
            const std::string dos = ascii_lowered(dos_name_in(job.file_dir, piece));
            if (!dos.empty()) {
                read.emplace(file_key(job.file_dir, dos), shown_path(job.shown_dir, piece));
            }
        }
    }
    std::map<std::string, std::string> written; // key: the job that writes it
    for (Job& job : run.jobs) {
        if (!job.runnable || job.out_dir.empty()) {
            continue;
        }
        for (const std::string& output : job.outputs) {
            const std::string key = file_key(job.out_dir, output);
            const std::string shown = shown_path(job.shown_out, output);
            if (const auto hit = read.find(key); hit != read.end()) {
                refuse(job, "its output " + shown + " would be written over " + hit->second +
                                ", which this run reads");
                break;
            }
            if (const auto hit = written.find(key); hit != written.end()) {
                refuse(job, "its output " + shown + " would be written over the output of " +
                                hit->second + " made earlier in this run");
                break;
            }
        }
        if (job.runnable) {
            for (const std::string& output : job.outputs) {
                written.emplace(file_key(job.out_dir, output), job.label);
            }
        }
    }
}

} // namespace

void plan_each_file(CliRun& run) {
    const int16_t button = run.command().button(run.options);
    // The pieces taken up by a job already: a FILE among them is part of that job.
    std::map<std::string, bool> claimed;
    std::map<std::string, DosListing> listings; // read once for all the FILEs of a directory
    Canonicals canonicals;
    for (const std::string& file : run.options.files) {
        Job job;
        job.label = file;
        job.button = button;
        job.codes = run.options.codes;
        plan_file(run, listings, canonicals, job, file);
        if (job.runnable && job.pieces.size() > 1) {
            const std::string host_name = fs::path(file).filename().string();
            if (claimed.count(
                    file_key(job.file_dir, ascii_lowered(dos_name_in(job.file_dir, host_name))))) {
                continue;
            }
            for (const std::string& piece : job.pieces) {
                claimed[file_key(job.file_dir, ascii_lowered(dos_name_in(job.file_dir, piece)))] =
                    true;
            }
        }
        run.jobs.push_back(job);
    }
    refuse_collisions(run);
}

void plan_directory(CliRun& run) {
    Job job;
    job.label = run.options.dir.empty() ? "." : run.options.dir;
    job.button = run.command().button(run.options);
    job.sf_filter = !run.options.all;
    Canonicals canonicals;
    job.source_dir = usable_directory(job, job.label, canonicals);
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

bool assign_job_drives(CliRun& run, Job& job) {
    const std::string& source =
        job.program_source_dir.empty() ? job.source_dir : job.program_source_dir;
    const std::string& out = job.program_out_dir.empty() ? job.out_dir : job.program_out_dir;
    std::string keep;
    if (!source.empty()) {
        job.drive = run_drive_for(source, "");
        if (job.drive == 0) {
            refuse(job, "no drive letter is left for its directory");
            report_refusal(job);
            return false;
        }
        job.dos_dir = std::string(1, ascii_upper(job.drive)) + ":\\";
        keep.push_back(job.drive);
        run.shown_drives[job.drive] = job.shown_dir;
    }
    if (!job.floppy_target.empty()) {
        if (job.target_path.empty()) {
            job.target_path = job.floppy_target;
        }
    } else if (!out.empty()) {
        const char letter = run_drive_for(out, keep);
        if (letter == 0) {
            refuse(job, "no drive letter is left for the output directory");
            report_refusal(job);
            return false;
        }
        job.target_path = std::string(1, ascii_upper(letter)) + ":\\";
        run.shown_drives[letter] = job.shown_out;
    }
    return true;
}
