#include "tests/cli/cli_process.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/temp_dir.h"

namespace {

std::string shell_quote(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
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

CliProcess run_cli(const std::filesystem::path& cwd, const std::vector<std::string>& args,
                   const std::filesystem::path& config_home) {
    const TempDir io;
    const std::filesystem::path config = config_home.empty() ? io.make_dir("config") : config_home;
    std::string command = "cd " + shell_quote(cwd.string()) +
                          " && XDG_CONFIG_HOME=" + shell_quote(config.string()) + " " +
                          shell_quote(KESTROVA_CLI_BINARY);
    for (const std::string& arg : args) {
        command += " " + shell_quote(arg);
    }
    command += " < /dev/null > " + shell_quote((io / "out").string()) + " 2> " +
               shell_quote((io / "err").string()) + "; echo $? > " +
               shell_quote((io / "rc").string());
    CliProcess result;
    if (std::system(command.c_str()) == -1) {
        return result;
    }
    result.out = read_file(io / "out");
    result.err = read_file(io / "err");
    const std::string rc = read_file(io / "rc");
    if (!rc.empty()) {
        result.exit_code = std::atoi(rc.c_str());
    }
    // Under the sanitizers a fault in the child shows only on its standard error.
    if (result.err.find("Sanitizer") != std::string::npos ||
        result.err.find("runtime error:") != std::string::npos) {
        ADD_FAILURE() << "kestrova-cli reported a fault:\n" << result.err;
    }
    return result;
}

CliProcess run_cli_on_terminal(const std::filesystem::path& cwd,
                               const std::vector<std::string>& args, const std::string& typed) {
    const TempDir io;
    io.write("typed", typed);
    std::string inner = shell_quote(KESTROVA_CLI_BINARY);
    for (const std::string& arg : args) {
        inner += " " + shell_quote(arg);
    }
    const std::string command =
        "cd " + shell_quote(cwd.string()) +
        " && XDG_CONFIG_HOME=" + shell_quote(io.make_dir("config").string()) + " script -qec " +
        shell_quote(inner + "; echo \"rc=$?\"") + " /dev/null < " +
        shell_quote((io / "typed").string()) + " > " + shell_quote((io / "out").string()) + " 2>&1";
    CliProcess result;
    if (std::system(command.c_str()) == -1) {
        return result;
    }
    result.out = read_file(io / "out");
    const std::size_t rc = result.out.rfind("rc=");
    if (rc != std::string::npos) {
        result.exit_code = std::atoi(result.out.c_str() + rc + 3);
    }
    return result;
}

bool have_script_command() {
    return std::system("command -v script > /dev/null 2>&1") == 0;
}

std::string sha256_hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

std::string box_text(const std::string& transcript, const std::string& caption) {
    std::istringstream lines(transcript);
    std::string line;
    const std::string tail = "\" \"" + caption + "\" ";
    while (std::getline(lines, line)) {
        const std::size_t end = line.find(tail);
        if (line.rfind("box \"", 0) != 0 || end == std::string::npos) {
            continue;
        }
        std::string text;
        for (std::size_t i = 5; i < end; ++i) {
            if (line[i] == '\\' && i + 1 < end) {
                const char e = line[++i];
                text.push_back(e == 'n' ? '\n' : e == 't' ? '\t' : e);
            } else {
                text.push_back(line[i]);
            }
        }
        return text;
    }
    return "";
}
