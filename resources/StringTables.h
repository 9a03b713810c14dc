#pragma once
// The modules' string tables, compiled from brix/strings.txt and quarn/strings.txt at build time
// (libraries kest_strings_brix and kest_strings_quarn). Read them with plat::LoadString.
#include "platform/StringTable.h"

namespace res {

const plat::StringTable &BrixStringTable();
const plat::StringTable &QuarnStringTable();

} // namespace res
