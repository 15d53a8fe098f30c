/*
 * Holds one table of parameter strings with the arguments expected from splitting them, for
 * parameterised tests to share. The table and its printer are inline, so several test sources can
 * include them without duplicate definitions.
 */
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Parameters of a started program and the arguments that the system splits them into.
struct SplitCase {
    const char* name;
    // May be null, which is a case of its own beside the empty string; both give no arguments.
    const char* parameters;
    std::vector<std::string> arguments;
};

// GoogleTest finds this by the argument's type and prints the case name instead of the raw bytes.
inline void PrintTo(const SplitCase& c, std::ostream* out)
{
    *out << c.name;
}

// Before a quote, backslashes halve, and an odd one left over makes the quote literal: three and a
// quote give \". A doubled quote within quotes gives one quote and ends the quoted part.
inline const std::vector<SplitCase> CommandLineCases = {
    SplitCase{"NoParameters", nullptr, {}},
    SplitCase{"EmptyParameters", "", {}},
    SplitCase{"OnlyBlanks", " \t ", {}},
    SplitCase{"WordsBetweenBlanksAndTabs", " a \tb  c ", {"a", "b", "c"}},
    SplitCase{"QuotedPathWithBlanks", "\"D:\\Pocket Setup\\Setup.ini\"", {"D:\\Pocket Setup\\Setup.ini"}},
    SplitCase{"QuotesWithinAWord", "a\"b c\"d e", {"ab cd", "e"}},
    SplitCase{"EmptyQuotesAreAnArgument", "a \"\" b", {"a", "", "b"}},
    SplitCase{"DoubledQuoteWithinQuotes", "\"a\"\"b\" c", {"a\"b c"}},
    SplitCase{"DoubledQuoteEndsTheQuotedPart", "\"a\"\"b c\"", {"a\"b", "c"}},
    SplitCase{"TripledQuoteWithinQuotes", "\"a\"\"\"b c\" d", {"a\"b c", "d"}},
    SplitCase{"QuoteNotClosed", "\"a b", {"a b"}},
    SplitCase{"BackslashesNotBeforeAQuote", "a\\\\b\\c\\ d\\", {"a\\\\b\\c\\", "d\\"}},
    SplitCase{"BackslashBeforeAQuote", "\\\"a b", {"\"a", "b"}},
    SplitCase{"TwoBackslashesBeforeAQuote", "\\\\\"a b\"", {"\\a b"}},
    SplitCase{"ThreeBackslashesBeforeAQuote", "\\\\\\\"a b", {"\\\"a", "b"}},
    SplitCase{"FolderEndingInABackslashWithinQuotes", "\"D:\\Pocket\\\" next", {"D:\\Pocket\" next"}},
};
