// Whole-or-absent output through temporary files renamed into place.
#include "patches/whole_files.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include <unistd.h>

namespace patches {

namespace fs = std::filesystem;

namespace {

fs::path temporary_for(const fs::path& path, std::size_t k) {
    return path.parent_path() / ("." + path.filename().string() + ".kestrova-" +
                                 std::to_string(::getpid()) + "-" + std::to_string(k));
}

bool write_file(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

} // namespace

Outcome<bool> write_whole(const std::vector<OutputFile>& files, const std::vector<fs::path>& gone) {
    std::vector<fs::path> temporaries;
    auto discard = [&] {
        std::error_code ec;
        for (const fs::path& t : temporaries) {
            fs::remove(t, ec);
        }
    };
    for (std::size_t k = 0; k < files.size(); ++k) {
        const fs::path t = temporary_for(files[k].path, k);
        temporaries.push_back(t);
        errno = 0;
        if (!write_file(t, files[k].bytes)) {
            const std::string why = errno ? std::strerror(errno) : "write failed";
            discard();
            return Outcome<bool>::fail(files[k].path.string() + ": cannot be written: " + why);
        }
    }
    for (std::size_t k = 0; k < files.size(); ++k) {
        std::error_code ec;
        fs::rename(temporaries[k], files[k].path, ec);
        if (ec) {
            discard();
            return Outcome<bool>::fail(files[k].path.string() +
                                       ": cannot be put in place: " + ec.message());
        }
    }
    for (const fs::path& g : gone) {
        std::error_code ec;
        fs::remove(g, ec);
    }
    return Outcome<bool>::ok(true);
}

} // namespace patches
