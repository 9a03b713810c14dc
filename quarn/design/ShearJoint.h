#pragma once
// The joint between concrete cast at different times (DIN 1045-1, 10.3.6): the shear across the joint at every
// design point between the shear sections of a span, the reinforcement crossing it, which raises the links where it
// needs more, and the chapter "Schubfugen-Nachweis".
namespace quarn {

int TRAVSCHUBFUGE();

} // namespace quarn
