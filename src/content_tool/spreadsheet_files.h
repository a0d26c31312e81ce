#pragma once
// Reading one sheet out of an .xlsx or .ods file: both are zip archives of XML. The archive is read with
// libzip and the XML with pugixml, under limits: every entry's size is capped before it is read, entry
// names are only looked up inside the archive (never used as paths), and the XML may hold no DOCTYPE
// (so no entity is ever expanded) and no nesting deeper than a sheet needs. A formula's last computed
// value, which both formats store, is what is read: no formula is ever evaluated.

#include <optional>
#include <string>
#include <vector>

#include "content_tool/cell_grid.h"

namespace mossle::content_tool {

constexpr int kMaxXmlDepth = 64;

std::optional<CellGrid> ReadXlsxSheet(const std::string& path, const std::string& sheet, std::string* error);
std::optional<CellGrid> ReadOdsSheet(const std::string& path, const std::string& sheet, std::string* error);

}  // namespace mossle::content_tool
