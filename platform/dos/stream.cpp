// SPDX-License-Identifier: GPL-3.0-or-later
// A buffered output stream over a DOS handle. Bytes go out as they are: no line end is ever
// translated. Once a write of the buffer fails the stream stays failed.
#include <cerrno>
#include <cstring>
#include <set>
#include <string>

#include "platform/dos.h"
#include "platform/dos/handles.h"

namespace dos {

struct FILE {
    int handle = -1;
    std::string pending;
    bool failed = false;
};

} // namespace dos

namespace {

constexpr size_t stream_buffer_size = 512;

// The streams that are open, so that a stale pointer is refused rather than followed.
std::set<dos::FILE*>& streams() {
    static std::set<dos::FILE*> open;
    return open;
}

bool known(dos::FILE* stream) {
    if (stream != nullptr && streams().contains(stream))
        return true;
    errno = EBADF;
    return false;
}

bool flush(dos::FILE* stream) {
    if (stream->failed)
        return false;
    if (stream->pending.empty())
        return true;
    DosHandle* handle = handle_get(stream->handle);
    const int64_t size = static_cast<int64_t>(stream->pending.size());
    const int64_t wrote =
        handle != nullptr ? handle_write(*handle, stream->pending.data(), stream->pending.size())
                          : -1;
    stream->pending.clear();
    stream->failed = wrote != size;
    return !stream->failed;
}

bool put(dos::FILE* stream, const char* bytes, size_t count) {
    if (stream->failed)
        return false;
    stream->pending.append(bytes, count);
    return stream->pending.size() < stream_buffer_size || flush(stream);
}

} // namespace

namespace dos {

FILE* fdopen(int handle, const char* mode) {
    const DosHandle* open = handle_get(handle);
    if (open == nullptr)
        return nullptr;
    if (mode == nullptr || (mode[0] != 'w' && mode[0] != 'a') || !open->writable) {
        errno = EINVAL;
        return nullptr;
    }
    FILE* stream = new FILE;
    stream->handle = handle;
    streams().insert(stream);
    return stream;
}

int fputs(const char* text, FILE* stream) {
    if (!known(stream) || text == nullptr)
        return -1;
    return put(stream, text, std::strlen(text)) ? 0 : -1;
}

int fputc(int c, FILE* stream) {
    if (!known(stream))
        return -1;
    const char byte = static_cast<char>(static_cast<unsigned char>(c));
    return put(stream, &byte, 1) ? static_cast<unsigned char>(c) : -1;
}

int fclose(FILE* stream) {
    if (!known(stream))
        return -1;
    const bool flushed = flush(stream);
    const bool closed = handle_close(stream->handle);
    streams().erase(stream);
    delete stream;
    return flushed && closed ? 0 : -1;
}

} // namespace dos

void streams_drop_all() {
    for (dos::FILE* stream : streams())
        delete stream;
    streams().clear();
}
