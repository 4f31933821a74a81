#include "fuzz/support/program_run.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "convert_dialog/shared_state.h"
#include "fuzz/support/scratch_drives.h"
#include "platform/hosts/script/script_lexer.h"
#include "platform/hosts/script/script_run.h"

namespace {

constexpr int64_t largest_client_area = 4096 * 4096;

// Keeps the transcript and calls check after every line that ends a dialog.
class CheckedTranscript : public std::streambuf {
  public:
    explicit CheckedTranscript(const std::function<void()>& check) : check_(check) {}
    const std::string& text() const { return text_; }

  protected:
    int_type overflow(int_type c) override {
        if (c == traits_type::eof()) {
            return traits_type::not_eof(c);
        }
        text_ += static_cast<char>(c);
        if (c == '\n') {
            const std::size_t start = text_.rfind('\n', text_.size() - 2);
            const std::size_t line = start == std::string::npos ? 0 : start + 1;
            if (text_.compare(line, 4, "end ") == 0) {
                check_();
            }
        }
        return c;
    }

  private:
    const std::function<void()>& check_;
    std::string text_;
};

} // namespace

bool asks_for_a_huge_window(std::string_view script) {
    std::size_t at = 0;
    while (at < script.size()) {
        const std::size_t end = std::min(script.find('\n', at), script.size());
        std::vector<ScriptToken> tokens;
        std::string why;
        if (lex_script_line(script.substr(at, end - at), &tokens, &why) && tokens.size() == 3 &&
            tokens[0].text == "resize") {
            const int64_t width = std::strtoll(tokens[1].text.c_str(), nullptr, 10);
            const int64_t height = std::strtoll(tokens[2].text.c_str(), nullptr, 10);
            // Beyond 32767 the script host refuses the line itself.
            if (width > 0 && height > 0 && width <= 32767 && height <= 32767 &&
                width * height > largest_client_area) {
                return true;
            }
        }
        at = end + 1;
    }
    return false;
}

ScriptResult run_program_fresh(std::string_view script, const std::function<void()>& check) {
    g_target_path.clear();
    g_file_type_filter = 0;
    g_selected_file_name.clear();
    const ScriptOptions options = scratch_options();
    ScriptResult result;
    std::string why;
    if (!prepare_drives(options, &why)) {
        result.exit_code = 2;
        result.error = why;
        return result;
    }
    CheckedTranscript watched(check);
    std::ostream transcript(&watched);
    result = run_session(
        script,
        [&] {
            const int code = run_program();
            check();
            return code;
        },
        options, transcript);
    result.transcript = watched.text();
    return result;
}
