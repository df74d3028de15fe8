/*
 * Walks the text once, copies plain characters and rebuilds each conversion as a small spec of its
 * own, which snprintf then fills with a single value. Format parses and takes the arguments in
 * order, FormatOne checks the kind, and the helpers widen integers and size the buffer. When a
 * conversion is refused, the output built so far is dropped and the original text is returned.
 */
#include "Base/SafeFormat.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {
// Keeps a width or precision to 999 at most, which bounds the padding one conversion can ask for.
constexpr size_t kMaxDigits = 3;

std::string cut(std::string text, size_t maxChars) {
  if (text.size() > maxChars) text.resize(maxChars);
  return text;
}

// Having no digits is a success, so "%d" and "%.f" pass; the fourth digit in a row makes it fail.
bool readDigits(std::string_view format, size_t* at, std::string* spec) {
  size_t digits = 0;
  while (*at < format.size() && format[*at] >= '0' && format[*at] <= '9') {
    spec->push_back(format[(*at)++]);
    if (++digits > kMaxDigits) return false;
  }
  return true;
}

template <class... Values>
std::string printfToString(const std::string& spec, Values... values) {
  // The first call only measures, and the second writes into a buffer with one extra byte for the
  // terminator.
  const int length = std::snprintf(nullptr, 0, spec.c_str(), values...);
  if (length <= 0) return "";
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  std::snprintf(buffer.data(), buffer.size(), spec.c_str(), values...);
  // The explicit length keeps a zero byte produced by "%c", which a plain C string would end at.
  return std::string(buffer.data(), static_cast<size_t>(length));
}

/// The integer after the default argument promotions (types narrower than int become int).
int64_t promoted(const SafeFormat::Arg& arg) {
  if (arg.size >= 8) return static_cast<int64_t>(arg.bits);
  // Moves the value's top bit to bit 63 and back. A one-byte 0xFF has shift 56 and gives -1 when
  // signed, 255 when unsigned. Eight-byte values return earlier, as they need no widening.
  const unsigned shift = 64 - arg.size * 8;
  if (arg.isSigned) return static_cast<int64_t>(arg.bits << shift) >> shift;
  return static_cast<int64_t>(arg.bits & (~uint64_t{0} >> shift));
}

/// The value as a signed, respectively unsigned, conversion reads it: an int, or the whole 64 bits.
int64_t asSigned(const SafeFormat::Arg& arg) {
  // A 32-bit unsigned 4294967295 therefore prints as -1 under "%d".
  return arg.size >= 8 ? promoted(arg) : static_cast<int32_t>(static_cast<uint32_t>(promoted(arg)));
}

uint64_t asUnsigned(const SafeFormat::Arg& arg) {
  // A signed one-byte -1 is widened to int first and so prints as 4294967295 under "%u".
  return arg.size >= 8 ? arg.bits : static_cast<uint32_t>(promoted(arg));
}
}  // namespace

bool SafeFormat::FormatOne(const std::string& spec, char conversion, const Arg& arg, std::string* out) {
  switch (conversion) {
    case 'd':
    case 'i':
      // The spec gets "ll" before its last character, so "%-5d" becomes "%-5lld" and matches the
      // long long passed.
      if (arg.kind != Arg::Kind::Integer) return false;
      *out += printfToString(spec.substr(0, spec.size() - 1) + "ll" + conversion,
                             static_cast<long long>(asSigned(arg)));
      return true;
    case 'u':
    case 'o':
    case 'x':
    case 'X':
      if (arg.kind != Arg::Kind::Integer) return false;
      *out += printfToString(spec.substr(0, spec.size() - 1) + "ll" + conversion,
                             static_cast<unsigned long long>(asUnsigned(arg)));
      return true;
    case 'c':
      // Only the low byte of the value is printed.
      if (arg.kind != Arg::Kind::Integer) return false;
      *out += printfToString(spec, static_cast<int>(static_cast<unsigned char>(arg.bits)));
      return true;
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
      if (arg.kind != Arg::Kind::Real) return false;
      *out += printfToString(spec, arg.real);
      return true;
    case 's':
      if (arg.kind != Arg::Kind::Text) return false;
      *out += printfToString(spec, arg.text.c_str());
      return true;
    default:
      return false;
  }
}

std::string SafeFormat::Format(std::string_view format, std::initializer_list<Arg> args, size_t maxChars) {
  // Kept whole for the refusals below, which return it instead of a half-filled text.
  const std::string literal(format);
  std::string out;
  const Arg* next = args.begin();
  size_t at = 0;
  while (at < format.size()) {
    const char c = format[at++];
    if (c != '%') {
      out.push_back(c);
      continue;
    }
    if (at < format.size() && format[at] == '%') {
      out.push_back('%');
      ++at;
      continue;
    }
    std::string spec = "%";
    while (at < format.size() && std::strchr("-+ #0", format[at])) spec.push_back(format[at++]);
    if (!readDigits(format, &at, &spec)) return cut(literal, maxChars);
    if (at < format.size() && format[at] == '.') {
      spec.push_back(format[at++]);
      if (!readDigits(format, &at, &spec)) return cut(literal, maxChars);
    }
    while (at < format.size() && std::strchr("hljzt", format[at])) ++at;
    // Tested before reading on, because both the conversion character and the argument must exist.
    if (at >= format.size() || next == args.end()) return cut(literal, maxChars);
    const char conversion = format[at++];
    spec.push_back(conversion);
    if (!FormatOne(spec, conversion, *next++, &out)) return cut(literal, maxChars);
    // The rest would be cut off anyway, so it is neither parsed nor checked.
    if (out.size() > maxChars) break;
  }
  return cut(std::move(out), maxChars);
}
