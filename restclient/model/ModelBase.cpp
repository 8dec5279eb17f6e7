/*
 * Implements the static conversions that wire models share: scalars to and from cpprest JSON
 * values, scalars to and from multipart parts, a file part to and from a JSON object, and base64
 * over byte streams. JSON readers return a default (empty, 0 or false) when the value has another
 * type, instead of throwing. Parts built here are form-data parts whose data is a stringstream of
 * UTF-8 text. Part readers render a part back to text through HttpContent::writeTo and parse that
 * text with stream extraction. orderedObject and withDot fix the key order and part naming that
 * the models rely on.
 */
#include "model/ModelBase.h"

#include <charconv>
#include <sstream>

namespace io {
namespace swagger {
namespace client {
namespace model {

namespace {

// Indexed by a sextet value from 0 to 63; base64Value below is its inverse.
const char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Returns -1 for every character outside the alphabet, padding included; fromBase64 handles '='
// before calling here.
int base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Builds a form-data part with no file name whose stream holds utf8Text. Every scalar
// toHttpContent overload funnels through here.
std::shared_ptr<HttpContent> scalarPart(const utility::string_t& name,
                                        const std::string& utf8Text,
                                        const utility::string_t& contentType)
{
    auto content = std::make_shared<HttpContent>();
    content->setName(name);
    content->setContentDisposition(utility::conversions::to_string_t("form-data"));
    content->setContentType(contentType);
    content->setData(std::make_shared<std::stringstream>(utf8Text));
    return content;
}

// A null part reads as empty text, so the numeric readers then return 0 and the string reader
// returns an empty string.
std::string partText(const std::shared_ptr<HttpContent>& value)
{
    if (!value)
        return std::string();
    std::ostringstream out;
    value->writeTo(out);
    return out.str();
}

} // namespace

web::json::value ModelBase::toJson(const utility::string_t& value)
{
    return web::json::value::string(value);
}

web::json::value ModelBase::toJson(const utility::datetime& value)
{
    return web::json::value::string(value.to_string(utility::datetime::ISO_8601));
}

web::json::value ModelBase::toJson(int32_t value)
{
    return web::json::value::number(value);
}

web::json::value ModelBase::toJson(int64_t value)
{
    return web::json::value::number(value);
}

web::json::value ModelBase::toJson(double value)
{
    return web::json::value::number(value);
}

web::json::value ModelBase::toJson(bool value)
{
    return web::json::value::boolean(value);
}

web::json::value ModelBase::toJson(std::shared_ptr<HttpContent> value)
{
    // A null part gives an empty object, not JSON null.
    web::json::value json = orderedObject();
    if (!value)
        return json;
    json[U("ContentDisposition")] = toJson(value->getContentDisposition());
    json[U("ContentType")] = toJson(value->getContentType());
    json[U("FileName")] = toJson(value->getFileName());
    // The data goes in as base64 text of its bytes, so binary content survives the JSON round trip
    // through fileFromJson.
    json[U("InputStream")] = toJson(toBase64(value->getData()));
    return json;
}

const web::json::value* ModelBase::findField(const web::json::value& json, const utility::char_t* key)
{
    if (!json.is_object())
        return nullptr;
    // Models have a few dozen fields at most: a scan that rejects on length first beats a
    // binary search that first has to build a string of the key.
    const std::size_t length = std::char_traits<utility::char_t>::length(key);
    for (const auto& field : json.as_object()) {
        if (field.first.size() == length && std::char_traits<utility::char_t>::compare(field.first.data(), key, length) == 0)
            return &field.second;
    }
    return nullptr;
}

utility::string_t ModelBase::stringFromJson(const web::json::value& value)
{
    return value.is_string() ? value.as_string() : utility::string_t();
}

utility::datetime ModelBase::dateFromJson(const web::json::value& value)
{
    if (!value.is_string())
        return utility::datetime();
    return utility::datetime::from_string(value.as_string(), utility::datetime::ISO_8601);
}

// Only an integral JSON number counts: 2.5 or the string "7" reads as 0.
int32_t ModelBase::int32_tFromJson(const web::json::value& value)
{
    return value.is_integer() ? value.as_integer() : 0;
}

int64_t ModelBase::int64_tFromJson(const web::json::value& value)
{
    if (!value.is_number())
        return 0;
    const web::json::number& number = value.as_number();
    if (number.is_int64())
        return number.to_int64();
    if (number.is_uint64())
        return 0;  // above the int64 range
    // A fractional or exponent number is truncated; one outside the int64 range (or NaN) has no
    // int64 value, and casting it would be undefined, so it reads as 0 like a non-number.
    const double d = value.as_double();
    // 2^63 is exactly representable as a double, so this half-open test admits -2^63 and rejects
    // 2^63 itself; a NaN fails both comparisons. For example, 1e19 gives 0 and -3.7 gives -3.
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    return (d >= -kLimit && d < kLimit) ? static_cast<int64_t>(d) : 0;
}

double ModelBase::doubleFromJson(const web::json::value& value)
{
    // Any number converts, integral or not; every other type reads as 0.0.
    return value.is_number() ? value.as_double() : 0.0;
}

bool ModelBase::boolFromJson(const web::json::value& value)
{
    return value.is_boolean() ? value.as_bool() : false;
}

std::shared_ptr<HttpContent> ModelBase::fileFromJson(const web::json::value& value)
{
    // Never returns null. A non-object, or an object without the four keys, yields a part with
    // empty properties and no data.
    auto content = std::make_shared<HttpContent>();
    if (!value.is_object())
        return content;
    if (value.has_field(U("ContentDisposition")))
        content->setContentDisposition(stringFromJson(value.at(U("ContentDisposition"))));
    if (value.has_field(U("ContentType")))
        content->setContentType(stringFromJson(value.at(U("ContentType"))));
    if (value.has_field(U("FileName")))
        content->setFileName(stringFromJson(value.at(U("FileName"))));
    // Malformed base64 here throws web::json::json_exception out of fileFromJson.
    if (value.has_field(U("InputStream")))
        content->setData(fromBase64(stringFromJson(value.at(U("InputStream")))));
    return content;
}

std::shared_ptr<HttpContent> ModelBase::toHttpContent(const utility::string_t& name,
                                                      const utility::string_t& value,
                                                      const utility::string_t& contentType)
{
    // The text goes into the part as UTF-8 bytes, whatever the width of the platform's string_t.
    return scalarPart(name, utility::conversions::to_utf8string(value), contentType);
}

std::shared_ptr<HttpContent> ModelBase::toHttpContent(const utility::string_t& name,
                                                      const utility::datetime& value,
                                                      const utility::string_t& contentType)
{
    // Dates travel as ISO 8601 text, matching dateFromHttpContent.
    return scalarPart(name, utility::conversions::to_utf8string(value.to_string(utility::datetime::ISO_8601)),
                      contentType);
}

std::shared_ptr<HttpContent> ModelBase::toHttpContent(const utility::string_t& name, std::shared_ptr<HttpContent> value)
{
    // The new part shares value's stream pointer rather than copying its bytes. A null value gives
    // a part with only the name set.
    auto content = std::make_shared<HttpContent>();
    content->setName(name);
    if (value) {
        content->setContentDisposition(value->getContentDisposition());
        content->setContentType(value->getContentType());
        content->setFileName(value->getFileName());
        content->setData(value->getData());
    }
    return content;
}

std::shared_ptr<HttpContent> ModelBase::toHttpContent(const utility::string_t& name,
                                                      const web::json::value& value,
                                                      const utility::string_t& contentType)
{
    // Arrays and objects travel as serialized JSON text, which valueFromHttpContent parses back.
    return scalarPart(name, utility::conversions::to_utf8string(value.serialize()), contentType);
}

std::shared_ptr<HttpContent> ModelBase::toHttpContent(const utility::string_t& name,
                                                      int32_t value,
                                                      const utility::string_t& contentType)
{
    return scalarPart(name, std::to_string(value), contentType);
}

std::shared_ptr<HttpContent> ModelBase::toHttpContent(const utility::string_t& name,
                                                      int64_t value,
                                                      const utility::string_t& contentType)
{
    return scalarPart(name, std::to_string(value), contentType);
}

std::shared_ptr<HttpContent> ModelBase::toHttpContent(const utility::string_t& name,
                                                      double value,
                                                      const utility::string_t& contentType)
{
    // Shortest text that reads back as the same double.
    char text[64];
    const auto written = std::to_chars(text, text + sizeof(text), value);
    // written.ptr marks the end of the digits; the buffer is not null-terminated.
    return scalarPart(name, std::string(text, written.ptr), contentType);
}

utility::string_t ModelBase::stringFromHttpContent(std::shared_ptr<HttpContent> value)
{
    return utility::conversions::to_string_t(partText(value));
}

utility::datetime ModelBase::dateFromHttpContent(std::shared_ptr<HttpContent> value)
{
    return utility::datetime::from_string(stringFromHttpContent(value), utility::datetime::ISO_8601);
}

int32_t ModelBase::int32_tFromHttpContent(std::shared_ptr<HttpContent> value)
{
    std::istringstream text(partText(value));
    int32_t result = 0;
    // Extraction skips leading whitespace and stops at the first non-digit, so "42 " and "42x"
    // both give 42. Text with no number leaves 0, and a value beyond the int32 range stores the
    // nearest limit.
    text >> result;
    return result;
}

int64_t ModelBase::int64_tFromHttpContent(std::shared_ptr<HttpContent> value)
{
    std::istringstream text(partText(value));
    int64_t result = 0;
    text >> result;
    return result;
}

double ModelBase::doubleFromHttpContent(std::shared_ptr<HttpContent> value)
{
    std::istringstream text(partText(value));
    // The classic locale keeps '.' as the decimal point whatever the global locale is, matching
    // to_chars on the write side.
    text.imbue(std::locale::classic());
    double result = 0.0;
    text >> result;
    return result;
}

bool ModelBase::boolFromHttpContent(std::shared_ptr<HttpContent> value)
{
    std::istringstream text(partText(value));
    bool result = false;
    // Reads the numeric form: "1" gives true and "0" gives false, while text such as "true" fails
    // extraction and stays false.
    text >> result;
    return result;
}

web::json::value ModelBase::valueFromHttpContent(std::shared_ptr<HttpContent> value)
{
    // Throws on text that is not valid JSON.
    return web::json::value::parse(stringFromHttpContent(value));
}

utility::string_t ModelBase::toBase64(utility::string_t value)
{
    // Encodes the UTF-8 bytes of the text, not its platform characters.
    return toBase64(std::make_shared<std::stringstream>(utility::conversions::to_utf8string(value)));
}

utility::string_t ModelBase::toBase64(std::shared_ptr<std::istream> value)
{
    utility::string_t base64;
    if (!value)
        return base64;
    // Clearing the state before seeking to the end lets the stream be measured even after an
    // earlier read hit end of file; the read then starts from the beginning.
    value->clear();
    value->seekg(0, std::ios::end);
    const std::streamoff length = value->tellg();
    value->seekg(0, std::ios::beg);
    // Also returns empty when tellg fails and reports -1.
    if (length <= 0)
        return base64;

    std::string bytes(static_cast<size_t>(length), '\0');
    value->read(&bytes[0], length);
    // After a short read, only the bytes actually delivered are kept.
    bytes.resize(static_cast<size_t>(value->gcount()));

    // Reserves four characters per started group of three bytes: for 5 bytes, (7 / 3) * 4 = 8.
    base64.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Bytes are unsigned: a high bit must not spill into the neighbouring sextets.
        const uint32_t group = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8)
                               | uint32_t(uint8_t(bytes[i + 2]));
        base64.push_back(kBase64Alphabet[(group >> 18) & 0x3F]);
        base64.push_back(kBase64Alphabet[(group >> 12) & 0x3F]);
        base64.push_back(kBase64Alphabet[(group >> 6) & 0x3F]);
        base64.push_back(kBase64Alphabet[group & 0x3F]);
    }
    // Trace for 5 bytes: the loop emits 4 characters for bytes 0 to 2, rest is 2, and the tail
    // adds 3 characters and one '=', 8 in all.
    const size_t rest = bytes.size() - i;
    if (rest == 1) {
        // One byte fills only the top 8 bits, so two sextets carry it and two '=' characters pad
        // the quantum.
        const uint32_t group = uint32_t(uint8_t(bytes[i])) << 16;
        base64.push_back(kBase64Alphabet[(group >> 18) & 0x3F]);
        base64.push_back(kBase64Alphabet[(group >> 12) & 0x3F]);
        base64.append("==");
    } else if (rest == 2) {
        const uint32_t group = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8);
        base64.push_back(kBase64Alphabet[(group >> 18) & 0x3F]);
        base64.push_back(kBase64Alphabet[(group >> 12) & 0x3F]);
        base64.push_back(kBase64Alphabet[(group >> 6) & 0x3F]);
        base64.push_back('=');
    }
    return base64;
}

std::shared_ptr<std::istream> ModelBase::fromBase64(const utility::string_t& encoded)
{
    // Decodes the UTF-8 form of the text with no whitespace skipping, so a space or newline throws
    // as a non-alphabet character.
    const std::string text = utility::conversions::to_utf8string(encoded);
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3 + 3);

    uint32_t group = 0;
    size_t quantumPosition = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '=') {
            // left counts this '=' and everything after it, so an '=' anywhere before the last two
            // characters, or at quantum position 0 or 1, throws.
            const size_t left = text.size() - i;
            // Padding is valid only as the last one or two characters of the final quantum.
            if (left == 1 && quantumPosition == 3) {
                // Three characters hold 18 bits. Shifting by 6 makes 24 bits, whose top two bytes
                // are the data; the 2 spare low bits are dropped.
                group <<= 6;
                bytes.push_back(char((group >> 16) & 0xFF));
                bytes.push_back(char((group >> 8) & 0xFF));
            } else if (left == 2 && quantumPosition == 2 && text[i + 1] == '=') {
                // Two characters hold 12 bits. Shifting by 12 leaves one byte in the top 8 bits,
                // and the 4 spare bits are dropped.
                group <<= 12;
                bytes.push_back(char((group >> 16) & 0xFF));
            } else {
                throw web::json::json_exception("Invalid Padding in Base 64!");
            }
            return std::make_shared<std::stringstream>(bytes);
        }
        const int sextet = base64Value(c);
        if (sextet < 0)
            throw web::json::json_exception("Non-Valid Character in Base 64!");
        // group accumulates four 6-bit values into 24 bits, which then yield three bytes, high
        // byte first.
        group = (group << 6) | uint32_t(sextet);
        if (++quantumPosition == 4) {
            bytes.push_back(char((group >> 16) & 0xFF));
            bytes.push_back(char((group >> 8) & 0xFF));
            bytes.push_back(char(group & 0xFF));
            group = 0;
            quantumPosition = 0;
        }
    }
    // An unpadded final quantum of two or three characters still carries whole bytes; one does not.
    if (quantumPosition == 1)
        throw web::json::json_exception("Invalid Padding in Base 64!");
    // An unpadded tail decodes exactly like the padded forms above, so "xx" and "xx==" give the
    // same byte.
    if (quantumPosition == 2) {
        group <<= 12;
        bytes.push_back(char((group >> 16) & 0xFF));
    } else if (quantumPosition == 3) {
        group <<= 6;
        bytes.push_back(char((group >> 16) & 0xFF));
        bytes.push_back(char((group >> 8) & 0xFF));
    }
    return std::make_shared<std::stringstream>(bytes);
}

void ModelBase::stringsFromJson(const web::json::value& json, std::vector<utility::string_t>& items)
{
    // Elements are appended to any existing items. A value that is neither null nor an array makes
    // as_array throw, and a non-string element becomes an empty string.
    if (json.is_null())
        return;
    for (const auto& element : json.as_array())
        items.push_back(stringFromJson(element));
}

// Booleans travel in parts as 0 and 1.
void ModelBase::writePart(const Parts& multipart, const utility::string_t& prefix, const utility::char_t* key,
                          bool value, bool isSet)
{
    // true is sent as "1" and false as "0", which boolFromHttpContent reads back.
    if (isSet)
        multipart->add(toHttpContent(prefix + key, static_cast<int32_t>(value)));
}

web::json::value ModelBase::orderedObject()
{
    return web::json::value::object(true);
}

utility::string_t ModelBase::withDot(const utility::string_t& prefix)
{
    // "" stays "", "info" becomes "info.", and "info." stays as it is, so a dot is never doubled.
    if (prefix.empty() || prefix.back() == U('.'))
        return prefix;
    return prefix + U(".");
}

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
