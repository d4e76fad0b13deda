#include "display/Fonts.h"

// Which family, weight and style the client's face names stand for (shared by the desktop and
// browser text backends).
namespace zem {

Fonts::Face Fonts::resolve(const std::string& faceName, bool bold, bool italic) {
    if (faceName == "OpenSans" || faceName == "OpenSansLight") return {"Open Sans", bold ? 700 : 300, italic};
    if (faceName == "OpenSansRegular") return {"Open Sans", bold ? 700 : 400, italic};
    if (faceName == "OpenSansBold") return {"Open Sans", bold ? 800 : 700, italic};
    if (faceName == "OpenSansExtraBold") return {"Open Sans", 800, italic};
    return {faceName.empty() ? std::string("Open Sans") : faceName, bold ? 700 : 400, italic};
}

}  // namespace zem
