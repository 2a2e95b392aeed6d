#pragma once
// The program's own code page 932, the same on every platform (Windows has no
// iconv, and Qt there has no converter for it). The data is generated once
// (tools/generate_cp932_table.cpp) and kept as source.

#include <cstdint>

namespace torvan::cp932 {

// The first bytes of a pair: 0x81-0x9F and 0xE0-0xFC.
inline constexpr int kTableLeadCount = 60;
// The second bytes a pair may have: 0x40-0xFC.
inline constexpr int kTableTrailFirst = 0x40;
inline constexpr int kTableTrailCount = 0xFC - 0x40 + 1;
// The character of a single byte, of a pair, or this for none (a single
// first byte, or bytes that are no character).
inline constexpr char16_t kTableNone = 0xFFFF;

// Index of a first byte in kTablePairs, or -1.
constexpr int TableLeadIndex(int byte) {
    if (byte >= 0x81 && byte <= 0x9F)
        return byte - 0x81;
    if (byte >= 0xE0 && byte <= 0xFC)
        return byte - 0xE0 + (0x9F - 0x81 + 1);
    return -1;
}

extern const char16_t kTableSingle[256];
extern const char16_t kTablePairs[kTableLeadCount][kTableTrailCount];
// Pairs that read as a character that is written as another code (the NEC
// and IBM rows hold some characters twice): read, never written.
extern const uint16_t kTableReadOnly[];
extern const int kTableReadOnlyCount;

} // namespace torvan::cp932
