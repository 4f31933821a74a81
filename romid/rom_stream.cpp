// SPDX-License-Identifier: GPL-3.0-or-later
// Reading ROM data through POSIX file descriptors, one buffer for the whole image.
#include "romid/rom_stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "romid/copier_header.h"
#include "romid/rom_data.h"

namespace romid {

namespace fs = std::filesystem;

namespace {

// A file descriptor closed when it goes out of scope.
class OpenFile {
  public:
    // A failed open does not throw: fd_ is then negative and errno holds the cause, which
    // stream_runs tests and reports.
    explicit OpenFile(const fs::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~OpenFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // Two copies would both close the same descriptor, so only moving is allowed.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    // The source is set to -1 so that its destructor does not close the descriptor now owned here.
    OpenFile(OpenFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    int fd() const { return fd_; }

  private:
    int fd_;
};

// Reads bytes.size() bytes at offset, going on after short reads and interruptions; false when
// the file ends or cannot be read first.
bool read_at(int fd, std::uint64_t offset, std::span<std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::pread(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        // An interrupted call has read nothing, so the same range is asked for again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero means the file ended before the span was filled; a negative value here is an error
        // other than an interruption.
        if (n <= 0) {
            return false;
        }
        // After 1000 of 4096 bytes, the span shrinks to the remaining 3096 and offset moves on by
        // 1000.
        bytes = bytes.subspan(static_cast<std::size_t>(n));
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

} // namespace

Outcome<std::vector<RomFile>> measure_files(const std::vector<fs::path>& paths) {
    std::vector<RomFile> files;
    for (const fs::path& path : paths) {
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(path, ec);
        if (ec) {
            return Outcome<std::vector<RomFile>>::fail(path.string() + ": " + ec.message());
        }
        if (size > MAX_FILE_BYTES) {
            return Outcome<std::vector<RomFile>>::fail(
                path.string() + ": too large for a ROM image (" + std::to_string(size) + " bytes)");
        }
        const bool headed = has_copier_header(size);
        const std::uint64_t skip = headed ? COPIER_HEADER_BYTES : 0;
        files.push_back({path, skip, size - skip, headed});
    }
    return Outcome<std::vector<RomFile>>::ok(std::move(files));
}

std::vector<RomRun> joined_runs(const std::vector<RomFile>& files) {
    std::vector<RomRun> runs;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // An empty file still gets a run, of zero bytes, for which stream_runs makes no call to
        // sink.
        runs.push_back({i, 0, files[i].bytes});
    }
    return runs;
}

std::vector<RomRun> dealt_runs(const std::vector<RomFile>& files) {
    std::vector<RomRun> runs;
    // The caller must pass at least two files, A at index 0 and B at index 1; the count is not
    // checked here.
    const std::uint64_t longest = std::max(files[0].bytes, files[1].bytes);
    for (std::uint64_t at = 0; at < longest; at += DEALT_BLOCK) {
        for (const std::size_t file : {std::size_t{1}, std::size_t{0}}) {
            if (at < files[file].bytes) {
                // For files of 0xC000 bytes the runs are B and A from 0 with 0x8000 bytes each,
                // then B and A from 0x8000 with 0x4000 each.
                runs.push_back({file, at, std::min(DEALT_BLOCK, files[file].bytes - at)});
            }
        }
    }
    return runs;
}

// offset must be below file_bytes, or the unsigned subtraction can wrap. With file 0, offset
// 0x9000 and file_bytes 0xC000, block is 1 and block_bytes 0x4000, so the result is 0x10000 +
// 0x4000 + 0x1000 = 0x15000.
std::uint64_t dealt_position(std::size_t file, std::uint64_t offset, std::uint64_t file_bytes) {
    const std::uint64_t block = offset / DEALT_BLOCK;
    const std::uint64_t block_bytes = std::min(DEALT_BLOCK, file_bytes - block * DEALT_BLOCK);
    return 2 * block * DEALT_BLOCK + (file == 0 ? block_bytes : 0) + offset % DEALT_BLOCK;
}

std::string stream_runs(const std::vector<RomFile>& files, const std::vector<RomRun>& runs,
                        const BlockSink& sink) {
    std::vector<OpenFile> open;
    open.reserve(files.size()); // no reallocation between a failed open and its errno
    for (const RomFile& file : files) {
        // Every file is opened before the first block is read, so an open failure is reported
        // before sink has received anything.
        open.emplace_back(file.path);
        if (open.back().fd() < 0) {
            return file.path.string() + ": cannot be opened: " + std::strerror(errno);
        }
    }
    // One buffer for every image a run reads: its pages are faulted in once.
    thread_local std::vector<std::uint8_t> buffer(READ_BLOCK);
    // Counts across all runs, whereas done restarts with each run.
    std::uint64_t position = 0;
    for (const RomRun& run : runs) {
        const RomFile& file = files[run.file];
        for (std::uint64_t done = 0; done < run.bytes;) {
            const std::size_t n =
                static_cast<std::size_t>(std::min<std::uint64_t>(READ_BLOCK, run.bytes - done));
            const std::span<std::uint8_t> block(buffer.data(), n);
            // run.from counts ROM data only, so file.skip is added to get past the copier header
            // in the file itself.
            if (!read_at(open[run.file].fd(), file.skip + run.from + done, block)) {
                // Earlier blocks may already have gone to sink, so on an error the caller must
                // discard what it built from them.
                return file.path.string() + ": could not be read whole";
            }
            // block views the shared buffer, which the next read overwrites; sink must copy
            // whatever it needs later.
            sink(run, run.from + done, position, block);
            done += n;
            position += n;
        }
    }
    return {};
}

} // namespace romid
