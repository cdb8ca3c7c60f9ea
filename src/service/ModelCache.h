#pragma once

#include "data/DrawRecord.h"
#include "payout/PopularityModel.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace sorabito {

// The popularity model fitted on a table's rounds up to `through`, kept between runs of the command-line tool:
// the fit is most of what valuing one ticket costs, and it depends only on the draws it reads. The file is named
// by a key over every field of those draws and the running program's own identity (a new build never reads an
// older build's fit). A missing, unreadable or foreign file is fitted anew and written again; nothing else
// reads it, and a failed write only costs the next run the fit. An empty folder: always fitted.
PopularityModel cachedPopularityModel(const DrawTable& table, int32_t through, const std::filesystem::path& folder);

// The user's cache folder for the program: $XDG_CACHE_HOME/sorabito-l6, else ~/.cache/sorabito-l6; empty when
// neither variable is set to an absolute path.
std::filesystem::path userCacheFolder();

// The model as the cache file holds it, and back; nullopt-like empty model (no coefficients) when the text is not
// a model of this key.
std::string modelCacheText(const PopularityModel& model, const std::string& key);
PopularityModel modelFromCacheText(const std::string& text, const std::string& key);

} // namespace sorabito
