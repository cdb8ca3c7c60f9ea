#pragma once

#include "data/DrawRecord.h"
#include "data/Format.h"

#include <ostream>
#include <string>

namespace sorabito::cli {

// One draw as the latest-result card shows it: heading, date with weekday, numbers and the prize rows.
void printDrawCard(std::ostream& out, const DrawRecord& draw);

} // namespace sorabito::cli
