// Base64 of the wire models. The first byte picks the direction: bytes that are encoded and
// decoded again must come back unchanged; text that decodes must decode the same after one more
// encoding; text that does not must be refused with the JSON library's error.

#include "FuzzSupport.h"

#include "model/ModelBase.h"

#include <iterator>
#include <sstream>

using io::swagger::client::model::ModelBase;

namespace {

std::string readAll(const std::shared_ptr<std::istream>& stream)
{
    return std::string(std::istreambuf_iterator<char>(*stream), std::istreambuf_iterator<char>());
}

void checkEncoding(const std::string& encoded, std::size_t bytes)
{
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    if (encoded.size() != (bytes + 2) / 3 * 4)
        fuzzsupport::fail("Base64 text has the wrong length", encoded);
    const std::size_t pad = bytes % 3 == 0 ? 0 : 3 - bytes % 3;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const bool padding = i >= encoded.size() - pad;
        if (padding ? encoded[i] != '=' : alphabet.find(encoded[i]) == std::string::npos)
            fuzzsupport::fail("Base64 text with a character out of place", encoded);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        const std::string encoded = ModelBase::toBase64(std::make_shared<std::stringstream>(rest));
        checkEncoding(encoded, rest.size());
        if (ModelBase::toBase64(utility::string_t(rest)) != encoded)
            fuzzsupport::fail("Base64 of a text differs from Base64 of its bytes", rest);
        if (readAll(ModelBase::fromBase64(encoded)) != rest)
            fuzzsupport::fail("Base64 does not decode to the bytes it encoded", encoded);
        return 0;
    }
    std::string decoded;
    try {
        decoded = readAll(ModelBase::fromBase64(rest));
    } catch (const web::json::json_exception&) {
        return 0;
    }
    const std::string again = ModelBase::toBase64(std::make_shared<std::stringstream>(decoded));
    checkEncoding(again, decoded.size());
    if (readAll(ModelBase::fromBase64(again)) != decoded)
        fuzzsupport::fail("decoded Base64 does not survive one more encoding", rest);
    return 0;
}
