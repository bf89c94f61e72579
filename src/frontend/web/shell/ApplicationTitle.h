#pragma once

#include <string>
#include <string_view>

namespace noruka::web {

// The title from the page's file name (a URL path, decoded, with "/"
// separators, UTF-8) by the rule every front-end shares
// (common/ApplicationTitle.h), with the C library's lower case. The document's
// title and the caption of both boxes.
std::string DeriveApplicationTitle(std::string_view pagePath);

}  // namespace noruka::web
