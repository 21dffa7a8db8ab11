// A fontconfig configuration of a test's own: the one the test runs with
// (its cache kept in the build), then the test's rules, with the cache of
// its own folder first.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

#include "temp_dir.h"

// Writes dir/fonts.conf and returns its path, for FONTCONFIG_FILE.
inline std::string fontconfig_with(const TempDir& dir, const std::string& rules)
{
    const char* usual = std::getenv("FONTCONFIG_FILE");
    const std::string conf = dir / "fonts.conf";
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig>\n<cachedir>" << (dir / "cache")
                        << "</cachedir>\n<include>" << (usual ? usual : "/etc/fonts/fonts.conf")
                        << "</include>\n" << rules << "\n</fontconfig>\n";
    return conf;
}

// Rules that prefer another face, present wherever DejaVu Sans is, both for
// "sans-serif" and for the name "DejaVu Sans" itself.
inline const char* const prefer_another_face =
    "<alias binding=\"strong\"><family>sans-serif</family>"
    "<prefer><family>DejaVu Serif</family></prefer></alias>\n"
    "<match target=\"pattern\"><test name=\"family\"><string>DejaVu Sans</string></test>"
    "<edit name=\"family\" mode=\"assign\" binding=\"strong\"><string>DejaVu Sans Mono</string>"
    "</edit></match>";
