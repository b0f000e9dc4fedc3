/*
 * Decodes values one after another from a byte span it does not own. A failed read leaves the
 * position where it was, as well as the output.
 */
#include "platform/framework/BinaryReader.h"

#include <cstring>

namespace Framework {

bool BinaryReader::Read7BitEncodedInt32(int32_t& out) {
    uint32_t value = 0;
    // Works on a copy of the position, stored only once the last byte is found.
    size_t pos = _pos;
    for (int i = 0; i < 5; ++i) {
        if (pos >= _bytes.size()) return false;
        const uint8_t b = _bytes[pos++];
        // The fifth byte carries the top four bits only.
        if (i == 4 && b > 0x0F) return false;
        // For example, the bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300.
        value |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
        if (!(b & 0x80)) {
            _pos = pos;
            out = static_cast<int32_t>(value);
            return true;
        }
    }
    return false;
}

bool BinaryReader::ReadString(std::string& out) {
    const size_t start = _pos;
    int32_t length = 0;
    if (!Read7BitEncodedInt32(length)) return false;
    if (length < 0 || static_cast<size_t>(length) > Remaining()) {
        // The length has already been consumed here, so step back to before it.
        _pos = start;
        return false;
    }
    out.assign(reinterpret_cast<const char*>(_bytes.data() + _pos), static_cast<size_t>(length));
    _pos += static_cast<size_t>(length);
    return true;
}

bool BinaryReader::ReadBoolean(bool& out) {
    if (Remaining() < 1 || _bytes[_pos] > 1) return false;
    out = _bytes[_pos++] == 1;
    return true;
}

bool BinaryReader::ReadInt32(int32_t& out) {
    if (Remaining() < 4) return false;
    uint32_t v = 0;
    // Assembling by shifts makes the result independent of the host's byte order.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(_bytes[_pos + i]) << (8 * i);
    _pos += 4;
    out = static_cast<int32_t>(v);
    return true;
}

bool BinaryReader::ReadSingle(float& out) {
    int32_t bits = 0;
    if (!ReadInt32(bits)) return false;
    std::memcpy(&out, &bits, sizeof out);
    return true;
}

}  // namespace Framework
