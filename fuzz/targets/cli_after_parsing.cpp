// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-cli after its arguments are parsed, over directories of split images, case twins
// and look-alike names: the pieces it gives a job are files of the FILE's directory under the
// DOS names the program lists; the drive it gives a directory has that directory as its root;
// a presentation under another name links only to files of that directory; the written-file
// tracking reports exactly the file that changed.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_check.h"
#include "fuzz/support/piece_sets.h"
#include "fuzz/support/scratch_drives.h"
#include "hosts/cli/cli_job.h"
#include "hosts/cli/image_pieces.h"
#include "hosts/cli/presented_name.h"
#include "hosts/cli/run_drives.h"
#include "hosts/cli/written_files.h"
#include "platform/ascii_case.h"
#include "platform/drives.h"
#include "platform/host_services.h"

namespace {

namespace fs = std::filesystem;

void check_pieces(const std::string& dir, const ListedName& chosen, PieceRule rule) {
    const ImagePieces pieces =
        image_pieces(dir, dos_listing_of(dir), chosen.host, ascii_lowered(chosen.dos), rule);
    fuzz_check(pieces.hosts.size() == pieces.entries.size(), "hosts and entries differ in number");
    for (std::size_t i = 0; i < pieces.hosts.size(); ++i) {
        std::error_code error;
        fuzz_check(fs::is_regular_file(fs::path(dir) / pieces.hosts[i], error),
                   "a piece that is no file: " + pieces.hosts[i]);
        fuzz_check(pieces.entries[i] == ascii_lowered(dos_name_in(dir, pieces.hosts[i])),
                   "a piece's entry is not its listed name: " + pieces.entries[i]);
    }
    fuzz_check(pieces.first_entry.empty() || pieces.entries.empty() ||
                   pieces.first_entry == pieces.entries[0],
               "the first entry is not the first piece's");
}

void check_drive(const std::string& dir) {
    const char letter = run_drive_for(dir, "");
    fuzz_check(letter != 0, "no drive for " + dir);
    fuzz_check(drives_host_dir(letter) == hostfs::canonical(dir),
               std::string("drive ") + letter + " is not " + dir);
}

void check_presentation(const std::string& dir, const ListedName& source) {
    std::string presented_dir;
    std::string host_name;
    std::string why;
    if (present_under_name(dir, source.host, source.dos, "presnt", &presented_dir, &host_name,
                           &why)) {
        std::error_code error;
        fuzz_check(fs::is_symlink(fs::path(presented_dir) / host_name, error),
                   "the presented source is no link");
        for (const auto& link : fs::directory_iterator(presented_dir, error)) {
            const fs::path target = fs::read_symlink(link.path(), error);
            fuzz_check(target.parent_path() == fs::path(dir),
                       "a presented link outside the directory: " + target.string());
        }
    } else {
        fuzz_check(!why.empty(), "a presentation refused without why");
    }
    remove_presentations();
}

void check_written(const std::string& dir, const std::vector<std::string>& made, uint8_t pick) {
    Job job;
    job.watched = {{dir, "."}, {dir, "."}};
    const std::vector<DirSnapshot> before = snapshot_watched(job);
    const std::string changed =
        made.empty() || pick % 2 == 0 ? std::string("sfnew.bin") : made[pick % made.size()];
    scratch_write(fs::path(dir) / changed, std::string(1000 + pick, 'x'));
    collect_written(before, &job);
    fuzz_check(job.files.size() == 1 && job.files[0].path == changed,
               "the tracking did not report exactly " + changed);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path dir_path = scratch_d() / "cli";
    const std::vector<std::string> made = make_piece_set(dir_path, data, size);
    const std::string dir = hostfs::canonical(dir_path.string());
    // The run's drive table, once per process as in kestrova-cli: letters handed out since are
    // taken back least recently used first.
    static const bool drives_ready = [] {
        std::ostringstream ignored;
        run_drives_setup(ignored);
        return true;
    }();
    (void)drives_ready;
    std::vector<ListedName> listing;
    if (dos_listing(dir, &listing) && !listing.empty()) {
        const ListedName& chosen = listing[take_byte(data, size) % listing.size()];
        const auto rule = static_cast<PieceRule>(take_byte(data, size) % 3);
        check_pieces(dir, chosen, rule);
        check_presentation(dir, chosen);
    }
    check_drive(dir);
    check_written(dir, made, take_byte(data, size));
    model_reset();
    return 0;
}
