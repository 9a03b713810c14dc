#pragma once
// The developer's listing of the transfer file of design points, "Y.Y" in the run's work folder; written only in
// developer mode.
namespace quarn {

// Result 0; nothing is written unless KESTUSER names the developer.
int HZ_WIN();

} // namespace quarn
