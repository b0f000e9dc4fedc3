#pragma once
// Reads the binary form of data rows: little-endian values, ints in the 7-bit encoding (seven bits a
// byte, low bits first, the high bit set on every byte but the last; a negative int takes five bytes),
// and strings as their UTF-8 byte length in that encoding followed by the bytes. Every read checks the
// bounds and returns false on a short or malformed input, leaving the output unchanged.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace Framework {

class BinaryReader {
public:
    explicit BinaryReader(std::span<const uint8_t> bytes) : _bytes(bytes) {}

    bool Read7BitEncodedInt32(int32_t& out);
    bool ReadString(std::string& out);
    bool ReadBoolean(bool& out);  // one byte, 0 or 1
    bool ReadInt32(int32_t& out);
    bool ReadSingle(float& out);  // IEEE 754, four bytes

    // Moves past `count` bytes; false (and no move) when fewer are left.
    bool Skip(size_t count) {
        if (count > Remaining()) return false;
        _pos += count;
        return true;
    }

    size_t Position() const { return _pos; }
    size_t Remaining() const { return _bytes.size() - _pos; }
    bool AtEnd() const { return _pos == _bytes.size(); }

private:
    std::span<const uint8_t> _bytes;
    size_t _pos = 0;
};

}  // namespace Framework
