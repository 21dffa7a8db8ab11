// The busy-wait delay that paces every scene.
#pragma once

#include <cstdint>

void czekaj(std::uint32_t ile);
