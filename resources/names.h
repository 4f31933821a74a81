// SPDX-License-Identifier: GPL-3.0-or-later
// Resource names are matched without regard to case, as the resource loader of the original
// platform does.
#pragma once

bool resource_name_matches(const char* wanted, const char* name);
