// Formats texts that come from data (tables, which a hot update can replace) where a program would
// hand them to printf: only the conversions the caller expects are filled, anything else shows the
// text as it stands. A data text is never used as a printf format.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

class SafeFormat {
 public:
  /// One value the caller offers to the text: an integer, a floating-point number or a text.
  class Arg {
   public:
    enum class Kind { Integer, Real, Text };

    template <std::integral I>
    Arg(I value)  // NOLINT: implicit on purpose
        : kind(Kind::Integer),
          bits(static_cast<uint64_t>(value)),
          isSigned(std::is_signed_v<I>),
          size(sizeof(I)) {}
    template <std::floating_point F>
    Arg(F value) : kind(Kind::Real), real(static_cast<double>(value)) {}  // NOLINT: implicit on purpose
    Arg(const char* value) : kind(Kind::Text), text(value ? value : "") {}  // NOLINT: implicit on purpose
    Arg(const std::string& value) : kind(Kind::Text), text(value) {}  // NOLINT: implicit on purpose

    Kind kind;
    uint64_t bits = 0;
    bool isSigned = false;
    unsigned size = 0;
    double real = 0.0;
    std::string text;
  };

  /// Fills `format` with `args` when each conversion in it, in order, takes the kind of the next
  /// argument: d i u o x X c for integers, f F e E g G for floating point, s for texts, each with
  /// optional flags (-+ #0), a width and a precision of at most three digits and a length modifier
  /// (hh h l ll j z t, ignored: the argument's own size counts); "%%" is a percent sign. A text may
  /// use fewer conversions than there are arguments. Any other form (another conversion, '*', '$', a
  /// '%' at the end, more conversions than arguments, a kind that does not match) gives the text
  /// unchanged. Either way the result is cut to `maxChars` bytes.
  static std::string Format(std::string_view format, std::initializer_list<Arg> args, size_t maxChars = 255);

 private:
  /// Formats one conversion `spec` ("%-5d" without length modifier) with `arg` into `out`; false when
  /// the conversion does not take the argument's kind.
  static bool FormatOne(const std::string& spec, char conversion, const Arg& arg, std::string* out);
};
