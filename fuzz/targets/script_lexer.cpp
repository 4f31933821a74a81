// SPDX-License-Identifier: GPL-3.0-or-later
// The script lexer on any line: it either refuses the line with a reason or gives tokens that,
// written back with the transcript's quoting, lex to the same texts.
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/fuzz_check.h"
#include "hosts/script/script_lexer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptToken> tokens;
    std::string why;
    if (!lex_script_line(line, &tokens, &why)) {
        fuzz_check(!why.empty(), "a refused line without a reason");
        return 0;
    }
    std::string again;
    for (const ScriptToken& token : tokens) {
        again += quote_text(token.text) + " ";
    }
    std::vector<ScriptToken> relexed;
    fuzz_check(lex_script_line(again, &relexed, &why), "quoted tokens refused: " + why);
    fuzz_check(relexed.size() == tokens.size(), "quoted tokens lex to another count");
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        fuzz_check(relexed[i].quoted && relexed[i].text == tokens[i].text,
                   "a quoted token lexes to another text");
    }
    return 0;
}
