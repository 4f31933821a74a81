// SPDX-License-Identifier: GPL-3.0-or-later
// RegisterClass and UnregisterClass. Class names are matched exactly; a name can be
// registered once, and a class that windows still use cannot be unregistered.
#include <map>

#include "platform/model/classes.h"
#include "platform/model/window.h"

namespace {

// Keeps the registered classes by name and gives each name an atom. RegisterClass copies the
// caller's structure into the table, find_class looks it up, and UnregisterClass removes it once
// no top-level window uses it. Atoms live in a map of their own that is not emptied with the
// classes, so a name registered again gets its earlier atom.
struct ClassTable {
    std::map<std::string, WindowClass> classes;
    std::map<std::string, ATOM> atoms;
    ATOM next_atom = 0xC000;
};

ClassTable& class_table() {
    static ClassTable instance;
    return instance;
}

bool class_in_use(const std::string& name) {
    for (HWND hwnd : all_windows()) {
        const Window* window = find_window(hwnd);
        if (window->kind == WindowKind::TopLevel && window->class_name == name) {
            return true;
        }
    }
    return false;
}

} // namespace

// The pointer leads into the map, so it holds until that class is erased or the table is cleared;
// adding other classes does not move it.
const WindowClass* find_class(const char* name) {
    if (name == nullptr) {
        return nullptr;
    }
    auto& classes = class_table().classes;
    auto found = classes.find(name);
    return found == classes.end() ? nullptr : &found->second;
}

void clear_classes() {
    class_table().classes.clear();
}

ATOM RegisterClass(const WNDCLASS* wc) {
    if (wc == nullptr || wc->lpszClassName == nullptr || wc->lpszClassName[0] == '\0' ||
        wc->lpfnWndProc == nullptr || find_class(wc->lpszClassName) != nullptr) {
        return 0;
    }
    WindowClass cls;
    cls.name = wc->lpszClassName;
    cls.style = wc->style;
    cls.procedure = wc->lpfnWndProc;
    cls.instance = wc->hInstance;
    cls.icon = wc->hIcon;
    cls.cursor = wc->hCursor;
    cls.background = wc->hbrBackground;
    cls.menu_name = wc->lpszMenuName == nullptr ? "" : wc->lpszMenuName;

    ClassTable& t = class_table();
    auto atom = t.atoms.find(cls.name);
    if (atom == t.atoms.end()) {
        atom = t.atoms.emplace(cls.name, t.next_atom).first;
        // Counts 0xC000, 0xC001 and so on, and starts again at 0xC000 after 0xFFFF, so an atom is
        // never 0, the result for failure.
        t.next_atom = t.next_atom == 0xFFFF ? 0xC000 : static_cast<ATOM>(t.next_atom + 1);
    }
    // The key is copied before cls is moved from, as a pair builds its first member first.
    t.classes.emplace(cls.name, std::move(cls));
    return atom->second;
}

BOOL UnregisterClass(LPCSTR class_name, HINSTANCE /*instance*/) {
    const WindowClass* cls = find_class(class_name);
    if (cls == nullptr || class_in_use(cls->name)) {
        return FALSE;
    }
    class_table().classes.erase(cls->name);
    return TRUE;
}
