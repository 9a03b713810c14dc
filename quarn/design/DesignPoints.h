#pragma once
// Order of the design points of each span by abscissa.
namespace quarn {

// QUERMATE.IPERM(i, r): own index of the point of rank r (ascending abscissa) of span i; rows beyond NPKT(i) 0.
int SORTX();

} // namespace quarn
