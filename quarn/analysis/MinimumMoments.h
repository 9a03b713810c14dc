#pragma once
// Minimum hogging moments at monolithic or rotation-restrained supports: 0.65 times the moment the span loads would
// give at a fully fixed end.
namespace quarn {

int MINDESTM();

} // namespace quarn
