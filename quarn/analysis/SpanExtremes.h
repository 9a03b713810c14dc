#pragma once
// The exact largest span moment of every span, represented by a design point.
namespace quarn {

int MAXFELD();

} // namespace quarn
