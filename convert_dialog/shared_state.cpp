#include "convert_dialog/shared_state.h"

std::string g_target_path;
int16_t g_file_type_filter = 0;
std::string g_selected_file_name;
