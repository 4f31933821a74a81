#include "fuzz/support/program_run.h"

#include <ostream>
#include <streambuf>
#include <string>

#include "convert_dialog/shared_state.h"
#include "fuzz/support/scratch_drives.h"
#include "platform/hosts/script/script_run.h"

namespace {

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
