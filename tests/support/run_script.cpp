// The process is started through the shell with its streams redirected to files in a private
// temporary directory (never the working directory, whose listing the program shows).
#include "tests/support/run_script.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/temp_dir.h"

namespace {

// A word for sh, in single quotes.
std::string shell_quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted.push_back(c);
        }
    }
    return quoted + "'";
}

std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

} // namespace

ScriptProcess run_kestrova_script(const std::filesystem::path& cwd, const std::string& script,
                                  const std::vector<std::string>& args) {
    const TempDir io;
    io.write("script", script);
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) of long chains of "..." + s.
    std::string command = "cd ";
    command += shell_quote(cwd.string());
    command += " && ";
    command += shell_quote(KESTROVA_SCRIPT_BINARY);
    for (const std::string& arg : args) {
        command += ' ';
        command += shell_quote(arg);
    }
    command += " < ";
    command += shell_quote((io / "script").string());
    command += " > ";
    command += shell_quote((io / "out").string());
    command += " 2> ";
    command += shell_quote((io / "err").string());
    command += "; echo $? > ";
    command += shell_quote((io / "rc").string());

    ScriptProcess result;
    if (std::system(command.c_str()) == -1) {
        return result;
    }
    result.out = read_file(io / "out");
    result.err = read_file(io / "err");
    const std::string rc = read_file(io / "rc");
    if (!rc.empty()) {
        result.exit_code = std::atoi(rc.c_str());
    }
    return result;
}
