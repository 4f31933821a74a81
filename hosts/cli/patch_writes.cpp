// SPDX-License-Identifier: GPL-3.0-or-later
// How the commands beside the program write: as the program's outputs are, whole or absent,
// their staging directories removed on a signal, flushed to the device on removable media or
// with --fsync.
#include <map>

#include "hosts/cli/patch_commands.h"
#include "hosts/cli/signal_cleanup.h"
#include "hosts/cli/staged_outputs.h"

patches::WriteHooks patch_write_hooks(const CliOptions& options, const std::string& dir) {
    static std::map<std::string, int> slots;
    patches::WriteHooks hooks;
    hooks.sync = options.fsync || on_removable_medium(dir.empty() ? "." : dir);
    hooks.staged = [](const std::filesystem::path& stage) {
        slots[stage.string()] = cleanup_register(stage.string());
    };
    hooks.unstaged = [](const std::filesystem::path& stage) {
        const auto found = slots.find(stage.string());
        if (found != slots.end()) {
            if (found->second >= 0) {
                cleanup_forget(found->second);
            }
            slots.erase(found);
        }
    };
    hooks.held = [](const std::function<void()>& renames) {
        const SignalsHeld held;
        renames();
    };
    return hooks;
}
