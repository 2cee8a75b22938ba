/*
 * Joins the pieces of a FileContent into one string, in order.
 */
#include "config/file_content.h"

namespace tw {

std::string FileContent::Joined() const {
  std::string whole;
  whole.reserve(size_);
  for (const std::string_view piece : pieces_) whole += piece;
  return whole;
}

}  // namespace tw
