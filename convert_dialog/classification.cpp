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
    if (length != 0 && (length - 512) % 0x20000 == 0) {
        return ImageLayout::SFPro;
    }
    if (length != 0 && length % 0x20000 == 0) {
        return ImageLayout::MGD;
    }
    return ImageLayout::Neither;
}
