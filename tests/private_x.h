// A virtual X server of one test's own, so that tests which run whole
// programs in windows do not share a screen and can run side by side.
#pragma once

#include <string>
#include <vector>

#include "child.h"

class PrivateX {
public:
    // dpi: the density the server reports through the core protocol (0:
    // Xvfb's own).
    explicit PrivateX(const std::string& screen = "800x600x24", int dpi = 0) : server_(command(screen, dpi))
    {
        // Xvfb writes its display number once it accepts connections.
        const std::string& out = server_.read_until("\n", std::chrono::seconds(20));
        if (out.empty() || out.back() != '\n')
            throw std::runtime_error("Xvfb did not start: " + server_.err());
        display_ = ":" + out.substr(0, out.size() - 1);
    }

    const std::string& display() const { return display_; }
    child::Process& process() { return server_; }

private:
    static std::vector<std::string> command(const std::string& screen, int dpi)
    {
        std::vector<std::string> c{"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp",
                                   "-noreset"};
        if (dpi > 0)
            c.insert(c.end(), {"-dpi", std::to_string(dpi)});
        return c;
    }

    child::Process server_;
    std::string display_;
};
