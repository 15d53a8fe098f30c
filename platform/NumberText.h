#pragma once

#include "Extended.h"

#include <string>
#include <string_view>

// Number texts. Val and Str always use "."; StrToFloat, FloatToStr and FloatToStrF use the
// program-wide decimal separator, read once from the user's locale.

namespace number_text_detail {
extern char decimalSeparator;
}
// Inline: the grid asks for it at every reading of a cell.
inline char DecimalSeparator()
{
    return number_text_detail::decimalSeparator;
}
void SetDecimalSeparator(char separator);
// Reads the separator of the user's LC_NUMERIC locale into the program-wide setting.
void ReadDecimalSeparatorFromLocale();

// The value of a hexadecimal digit, either case; -1 for any other character.
int HexDigit(char c);

// The strict number test: "." only, no trailing blanks. Returns the error position, 0 when
// the text is accepted (and Value is set), else the 1-based position of the first character
// that does not fit, or the length plus one when the text ends too early or overflows.
int Val(std::string_view text, Extended& value);
// Val, and for an accepted text whether StrToFloatReadsAsVal holds for it.
int Val(std::string_view text, Extended& value, bool& strToFloatAlike);
// True when Val reads the whole text as a number.
bool ValAccepts(std::string_view text, Extended& value);
bool ValAccepts(std::string_view text, Extended& value, bool& strToFloatAlike);
bool ValAccepts(std::string_view text);

// Raise EConvertError on a refused text.
Extended StrToFloat(std::string_view text);
Integer StrToInt(const std::string& text);
// StrToFloat without the exception: false on a refused text.
bool TryStrToFloat(std::string_view text, Extended& value);
// For a text that Val accepts: true when StrToFloat reads it as the same value, without
// reading it. So it is with "." as the decimal separator, a digit or the point before the
// exponent, and at most three exponent digits, which StrToFloat reads in full.
bool StrToFloatReadsAsVal(std::string_view text);

std::string IntToStr(Int64 value);

enum TFloatFormat { ffGeneral, ffExponent, ffFixed };

std::string FloatToStrF(Extended value, TFloatFormat format, int precision, int digits);
std::string FloatToStr(Extended value);
std::string Str(Extended value, int width);

// Round to nearest with ties to even, and toward zero; EInvalidOp beyond 64 bits.
Int64 Round(Extended value);
Int64 Trunc(Extended value);
Extended Int(Extended value);
Extended Frac(Extended value);
