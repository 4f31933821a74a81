// SPDX-License-Identifier: GPL-3.0-or-later
// Showing a file or a folder in the Convert dialog by walking its file list, as a user would.
#include "hosts/qt/open_in_convert.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/drives.h"
#include "platform/host_services.h"
#include "platform/input.h"
#include "platform/view.h"
#include "resources/ids.h"

namespace {

struct Request {
    std::string path;
    bool menu_picked = false; // File, Convert has been asked for once
};

std::optional<Request>& pending() {
    static std::optional<Request> request;
    return request;
}

bool is_convert_dialog(HWND window) {
    return view_kind(window) == WindowKind::Dialog && view_id(window) == DLG_CONVERT;
}

HWND control(HWND dialog, int id) {
    for (HWND child : view_children(dialog)) {
        if (view_id(child) == id) {
            return child;
        }
    }
    return 0;
}

int entry_index(HWND list, const std::string& text) {
    const std::vector<std::string> entries = view_entries(list);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] == text) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A double-click on the entry, as the user enters a drive or a directory; false when the list
// has no such entry.
bool enter(HWND dialog, const std::string& entry) {
    const HWND list = control(dialog, CONVERT_FILE_LIST);
    const int index = entry_index(list, entry);
    if (index < 0 || !view_enabled(dialog)) {
        return false;
    }
    input_select(list, index);
    input_double_click(list);
    return view_front_window() == dialog; // nothing asked in between
}

// The drive whose directory holds host_dir (the longest such), with the rest of the path.
struct Place {
    char drive = 0;
    std::filesystem::path root;
    std::vector<std::string> directories; // host names, from the root down
};

std::optional<Place> place_of(const std::filesystem::path& host_dir) {
    std::optional<Place> best;
    std::size_t best_length = 0;
    for (char letter : drives_letters()) {
        const std::filesystem::path root = drives_host_dir(letter);
        const std::filesystem::path rest = host_dir.lexically_relative(root);
        if (root.empty() || rest.empty() || *rest.begin() == "..") {
            continue;
        }
        const std::size_t length = root.native().size();
        if (best && length <= best_length) {
            continue;
        }
        Place place{letter, root, {}};
        for (const std::filesystem::path& part : rest) {
            if (part != ".") {
                place.directories.push_back(part.string());
            }
        }
        best = place;
        best_length = length;
    }
    return best;
}

// Walks the Convert dialog's list to path's folder and selects path's file there.
void show_in(HWND dialog, const std::string& host_path) {
    std::error_code error;
    std::filesystem::path path = std::filesystem::weakly_canonical(host_path, error);
    if (error) {
        path = std::filesystem::path(host_path).lexically_normal();
    }
    const bool folder = std::filesystem::is_directory(path, error);
    const std::filesystem::path dir = folder ? path : path.parent_path();
    const std::optional<Place> place = place_of(dir);
    if (!place) {
        return; // on no drive: the list cannot reach it
    }
    const std::string drive(1, ascii_lower(place->drive));
    if (!enter(dialog, "[-" + drive + "-]") || !enter(dialog, "[\\]")) {
        return;
    }
    std::filesystem::path at = place->root;
    for (const std::string& name : place->directories) {
        const std::string dos = dos_name_in(at.string(), name);
        if (dos.empty() || !enter(dialog, "[" + ascii_lowered(dos) + "]")) {
            return;
        }
        at /= name;
    }
    if (folder) {
        return;
    }
    const std::string entry = ascii_lowered(dos_name_in(dir.string(), path.filename().string()));
    if (entry.empty()) {
        return; // a name the program does not list (a hidden file)
    }
    const HWND list = control(dialog, CONVERT_FILE_LIST);
    if (entry_index(list, entry) < 0) {
        const HWND all_files = control(dialog, CONVERT_ALL_FILES);
        if (all_files == 0 || view_checked(all_files)) {
            return;
        }
        input_click(all_files); // "SF*.*" hides it
    }
    const int index = entry_index(list, entry);
    if (index >= 0 && view_front_window() == dialog) {
        input_select(list, index);
    }
}

} // namespace

bool can_open_in_convert_dialog() {
    const HWND front = view_front_window();
    if (front == 0 || !view_enabled(front)) {
        return false;
    }
    return front == view_main_window() || is_convert_dialog(front);
}

bool request_open_in_convert_dialog(const std::string& host_path) {
    if (!can_open_in_convert_dialog()) {
        return false;
    }
    pending() = Request{host_path};
    return true;
}

void open_in_convert_dialog_at_start(const std::string& host_path) {
    pending() = Request{host_path};
}

bool run_open_request() {
    if (!pending()) {
        return false;
    }
    const HWND front = view_front_window();
    if (front != 0 && front == view_main_window() && view_enabled(front) &&
        !pending()->menu_picked) {
        pending()->menu_picked = true;
        input_menu(front, CMD_CONVERT); // the dialog opens; the rest when it waits
        return true;
    }
    const std::string path = pending()->path;
    pending().reset();
    if (!is_convert_dialog(front) || !view_enabled(front)) {
        return false; // something else came first: the request lapses
    }
    show_in(front, path);
    return true;
}
