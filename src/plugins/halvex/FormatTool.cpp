// Writes the shipped "format.bin" at build time: halvex_format <path>.
#include "FormatFile.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <format.bin>\n", argv[0]);
        return 2;
    }
    // The bytes come from the same table the library ships.
    const std::vector<std::uint8_t> bytes = halvex::SerializeFormat(halvex::ShippedGeometries());
    std::FILE* file = std::fopen(argv[1], "wb");
    if (!file)
        return 1;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Success needs both a full write and a clean close, since buffered data can still fail at
    // fclose.
    return std::fclose(file) == 0 && ok ? 0 : 1;
}
