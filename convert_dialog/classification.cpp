// Telling an image's layout from its length alone.
#include "convert_dialog/convert_internal.h"
#include "platform/dos.h"

ImageLayout classify_image_layout(const char* name) {
    int32_t length = -1;
    const HFILE file = _lopen(name, OF_READ);
    if (file != HFILE_ERROR) {
        length = dos::filelength(file);
        _lclose(file);
    }
    return conversion_layout(length);
}
