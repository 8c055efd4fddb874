#pragma once
// stats.asp: the hit statistics of an ASP gallery, the most viewed pictures with their thumbnails,
// counts and last hit times. The counting itself is done on the web server by the ASP functions file
// that the build copies beside the page.
#include "generator/PageText.h"
#include "generator/PageValues.h"

#include <QString>

namespace modHTML {

// The title as it goes inside the query's LIKE text, which itself lies in a VBScript string of the
// page's server script: "[", "%" and "_" each in brackets ("[[]", "[%]", "[_]") so the pattern takes
// them as they stand, the SQL quote doubled, then the VBScript quote doubled. Other titles stay as they
// are. The pattern finds the keys that the photo pages count under, the title followed by
// ".page_" and the number.
QString SqlLikeInVbText(const QString& title);

// Writes stats.asp into the gallery folder (as typed), replacing the file. thumbPattern is the
// thumbnail prefix followed by the file mask; aspFileName the functions file's name without its
// folder, included from beside the page. With the page values, reading the open gallery's index icon.
// Result: 0, or the error number (error says why): kErrInvalidCall when the pattern holds no "#",
// kErrPathNotFound / kErrFileAccess when the page cannot be written. An old page then stays whole.
int CreateStatsPage(const PageValues& values, const QString& galleryFolder, const QString& title,
                    const QString& targetFrame, const QString& thumbPattern, const QString& aspFileName,
                    PageError* error = nullptr);

} // namespace modHTML
