#pragma once

#include <string_view>

namespace vmz::text {

// leadingNumber (number_text.h) over UTF-8 text as it is, for the SQL functions that read
// every row of a condition.
double leadingNumberOfUtf8(std::string_view utf8);

}  // namespace vmz::text
