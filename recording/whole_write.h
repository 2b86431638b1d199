// Writes that either go out whole or say why not.
#pragma once

#include <string_view>

// Writes all of `bytes` to `fd`, again after an interruption or a short write.
// Returns 0, or the errno of the write that failed.
int WriteWhole(int fd, std::string_view bytes);
