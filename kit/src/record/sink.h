// Where encoders write their bytes: a file, or memory in a test. A sink
// throws std::runtime_error when it cannot take the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace bgi {

using Sink = std::function<void(const std::uint8_t* data, std::size_t size)>;

} // namespace bgi
