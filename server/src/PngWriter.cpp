/*
 * Encodes a row-major buffer of 8-bit RGB triples as a PNG. Each row gets a filter-type byte, and
 * all the rows are deflated together by zlib into one IDAT chunk. That chunk is wrapped between
 * the signature, an IHDR chunk and an empty IEND chunk. putChunk frames every chunk with its
 * big-endian length and a CRC.
 */
#include "PngWriter.h"

#include <zlib.h>

#include <stdexcept>

namespace overview::server {

namespace {

// Writes the value big-endian, the byte order PNG uses for all its integers.
void putU32(std::string &out, std::uint32_t v)
{
    out += static_cast<char>((v >> 24) & 0xff);
    out += static_cast<char>((v >> 16) & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
    out += static_cast<char>(v & 0xff);
}

void putChunk(std::string &out, const char type[4], const std::string &data)
{
    putU32(out, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the chunk type and its data, but not the length field.
    const std::string body = std::string(type, 4) + data;
    out += body;
    putU32(out, static_cast<std::uint32_t>(
                    crc32(0L, reinterpret_cast<const Bytef *>(body.data()), static_cast<uInt>(body.size()))));
}

} // namespace

std::string encodePng(int width, int height, const std::vector<std::uint8_t> &rgb)
{
    // For example, a 2×1 image needs exactly 6 bytes; any other size throws before encoding.
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * height * 3)
        throw std::invalid_argument("bad image size");

    // Every row starts with filter type 0 (none).
    std::string raw;
    raw.reserve(static_cast<std::size_t>(height) * (width * 3 + 1));
    for (int y = 0; y < height; ++y) {
        raw += '\0';
        raw.append(reinterpret_cast<const char *>(rgb.data()) + static_cast<std::size_t>(y) * width * 3,
                   static_cast<std::size_t>(width) * 3);
    }
    // compressBound gives the worst-case deflated size, and the buffer is trimmed to the actual
    // size afterwards. For the 2×1 example, raw holds 1 + 6 = 7 bytes.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef *>(packed.data()), &packedSize, reinterpret_cast<const Bytef *>(raw.data()),
                  static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION)
        != Z_OK)
        throw std::runtime_error("zlib failed");
    packed.resize(packedSize);

    // IHDR data is 13 bytes: width, height and five single-byte fields.
    std::string header;
    putU32(header, static_cast<std::uint32_t>(width));
    putU32(header, static_cast<std::uint32_t>(height));
    header += '\x08'; // bit depth
    header += '\x02'; // colour type RGB
    header += '\0';   // compression
    header += '\0';   // filter
    header += '\0';   // no interlace

    std::string png("\x89PNG\r\n\x1a\n", 8);
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", std::string());
    return png;
}

} // namespace overview::server
